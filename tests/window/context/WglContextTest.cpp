// WGL contexts themselves: their surfaces, their release, vertical sync, and the
// failures of pixel formats and context creation, some reached through stand-ins for
// the driver's WGL extension functions.
#include "window/context/ContextTestSupport.hpp"
#include "gl/WglFunctions.hpp"
#include "context/win32/WglContext.hpp"
#include "win32/SystemErrorText.hpp"
#include "context/win32/WglPixelFormat.hpp"

#include "support/ErrCapture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
using zk::ContextSettings;
using zk::priv::GlContext;
using zk::priv::WglContext;
using zk::test::TestResource;
using zk::test::TestWindow;

std::string className(HWND window)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof(name));
    return name;
}

TEST(WglContext, WithoutAContextToShareWithDrawsIntoAHiddenWindowOfItsOwn)
{
    HWND window = nullptr;
    {
        WglContext context(nullptr, ContextSettings(), 40, 30);
        window = context.window();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(context.ownsWindow());
        EXPECT_FALSE(context.usesPbuffer());
        EXPECT_EQ(className(window), "Static");
        const LONG style = GetWindowLongA(window, GWL_STYLE);
        EXPECT_EQ(style & (WS_POPUP | WS_DISABLED | WS_VISIBLE), WS_POPUP | WS_DISABLED);
        RECT rect{};
        GetWindowRect(window, &rect);
        EXPECT_EQ(rect.right - rect.left, 40);
        EXPECT_EQ(rect.bottom - rect.top, 30);
        EXPECT_NE(GetPixelFormat(context.deviceContext()), 0);
        EXPECT_NE(context.renderingContext(), nullptr);
    }
    EXPECT_FALSE(IsWindow(window)) << "the hidden window goes with its context";
}

TEST(WglContext, OffscreenBesideTheSharedContextUsesAPixelBuffer)
{
    TestResource resource;
    ASSERT_EQ(zk::priv::WGLFLAG_ARB_pbuffer, 1) << "this driver has no pixel buffers";
    HWND sharedWindow = nullptr;
    {
        const std::unique_ptr<GlContext> context = GlContext::createOffscreen();
        const WglContext& wgl = static_cast<const WglContext&>(*context);
        EXPECT_TRUE(wgl.usesPbuffer());
        EXPECT_FALSE(wgl.ownsWindow());
        sharedWindow = wgl.window();
        EXPECT_NE(sharedWindow, nullptr);
        EXPECT_EQ(GlContext::currentContextId(), context->id());
        EXPECT_EQ(wglGetCurrentContext(), wgl.renderingContext());
    }
    EXPECT_TRUE(IsWindow(sharedWindow)) << "the shared context's window is not the pixel buffer's to destroy";
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

TEST(WglContext, OnAWindowTakesAFormatWithTheRequestedBuffers)
{
    TestResource resource;
    TestWindow window;
    const ContextSettings requested(24, 8);
    const std::unique_ptr<GlContext> context = GlContext::createForWindow(requested, window, 32);
    const WglContext& wgl = static_cast<const WglContext&>(*context);
    EXPECT_EQ(wgl.window(), window.getSystemHandle());
    EXPECT_FALSE(wgl.ownsWindow());
    PIXELFORMATDESCRIPTOR descriptor{};
    DescribePixelFormat(wgl.deviceContext(), GetPixelFormat(wgl.deviceContext()), sizeof(descriptor), &descriptor);
    EXPECT_EQ(descriptor.cDepthBits, 24);
    EXPECT_EQ(descriptor.cStencilBits, 8);
    EXPECT_TRUE(descriptor.dwFlags & PFD_DOUBLEBUFFER);
}

TEST(WglContext, PresentsWhatWasDrawn)
{
    TestResource resource;
    TestWindow window;
    const std::unique_ptr<GlContext> context = GlContext::createForWindow(ContextSettings(), window, 32);
    ASSERT_TRUE(context->setCurrent(true));
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    context->swapBuffers();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(WglContext, VsyncNoticeWithoutSwapControlIsWrittenOnce)
{
    TestResource resource;
    TestWindow window;
    const std::unique_ptr<GlContext> context = GlContext::createForWindow(ContextSettings(), window, 32);
    {
        zk::test::ErrCapture err;
        context->setVsync(true);
        context->setVsync(false);
        EXPECT_EQ(err.text(), "") << "this driver has swap control";
    }
    const int swapControl = zk::priv::WGLFLAG_EXT_swap_control;
    zk::priv::WGLFLAG_EXT_swap_control = 0;
    zk::test::ErrCapture err;
    context->setVsync(true);
    context->setVsync(true);
    zk::priv::WGLFLAG_EXT_swap_control = swapControl;
    EXPECT_EQ(err.text(), "Setting vertical sync not supported\n");
}

// A context whose window could give no device context.
class GoneWindow : public zk::test::HandleOnlyWindowImpl
{
public:
    GoneWindow()
    {
        TestWindow window;
        m_handle = window.getSystemHandle();
    }
    zk::WindowHandle getSystemHandle() const override { return m_handle; }

private:
    HWND m_handle;
};

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start))
    {
        result.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

TEST(WglContext, WithoutAnyPixelFormatReportsAndCannotBeActivated)
{
    TestResource resource;
    GoneWindow window;
    zk::test::ErrCapture err;
    const std::unique_ptr<GlContext> context = GlContext::createForWindow(ContextSettings(), window, 32);
    const std::vector<std::string> written = lines(err.text());
    ASSERT_GE(written.size(), 3u) << err.text();
    EXPECT_TRUE(startsWith(written[0], "Failed to enumerate pixel formats: ")) << written[0];
    EXPECT_TRUE(startsWith(written[1], "Failed to find a suitable pixel format for device context: "))
        << written[1];
    EXPECT_EQ(written[2], "Cannot create OpenGL context");
    EXPECT_FALSE(context->setCurrent(true));
    EXPECT_EQ(GlContext::currentContextId(), 0u);
    context->swapBuffers();
}

// Stand-ins for the driver's pixel-format listing: they offer one format that does not
// exist, so that setting it fails.
BOOL WINAPI offerMissingFormat(HDC, const int*, const FLOAT*, UINT, int* formats, UINT* count)
{
    formats[0] = 9999;
    *count = 1;
    return TRUE;
}

BOOL WINAPI describeAnything(HDC, int, int, UINT count, const int*, int* values)
{
    for (UINT i = 0; i < count; ++i)
        values[i] = 8;
    return TRUE;
}

BOOL WINAPI refuseToList(HDC, const int*, const FLOAT*, UINT, int*, UINT*)
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

class FakePixelFormats : public ::testing::Test
{
protected:
    ~FakePixelFormats() override
    {
        zk::priv::wglChoosePixelFormatARB = m_choose;
        zk::priv::wglGetPixelFormatAttribivARB = m_attributes;
    }

    TestResource m_resource;
    decltype(zk::priv::wglChoosePixelFormatARB) m_choose = zk::priv::wglChoosePixelFormatARB;
    decltype(zk::priv::wglGetPixelFormatAttribivARB) m_attributes = zk::priv::wglGetPixelFormatAttribivARB;
};

TEST_F(FakePixelFormats, AFormatThatCannotBeSetEndsInARefusedContext)
{
    zk::priv::wglChoosePixelFormatARB = &offerMissingFormat;
    zk::priv::wglGetPixelFormatAttribivARB = &describeAnything;
    TestWindow window;
    zk::test::ErrCapture err;
    const std::unique_ptr<GlContext> context = GlContext::createForWindow(ContextSettings(), window, 32);
    const std::vector<std::string> written = lines(err.text());
    ASSERT_GE(written.size(), 4u) << err.text();
    EXPECT_TRUE(startsWith(written[0], "Failed to set pixel format for device context: ")) << written[0];
    EXPECT_EQ(written[1], "Cannot create OpenGL context");
    EXPECT_TRUE(startsWith(written[2], "Failed to get selected pixel format: ")) << written[2];
    EXPECT_TRUE(startsWith(written[3], "Failed to create an OpenGL context for this window: ")) << written[3];
    EXPECT_EQ(static_cast<const WglContext&>(*context).renderingContext(), nullptr);
    zk::test::ErrCapture quiet;
    EXPECT_FALSE(context->setCurrent(true));
    context->swapBuffers();
    EXPECT_EQ(quiet.text(), "") << "a context without a rendering context fails its activation silently";
}

TEST_F(FakePixelFormats, AFailedListingFallsBackToTheClassicChoice)
{
    zk::priv::wglChoosePixelFormatARB = &refuseToList;
    TestWindow window;
    zk::test::ErrCapture err;
    const std::unique_ptr<GlContext> context = GlContext::createForWindow(ContextSettings(24, 8), window, 32);
    const std::vector<std::string> written = lines(err.text());
    ASSERT_GE(written.size(), 1u);
    EXPECT_EQ(written[0], "Failed to enumerate pixel formats: " +
                              zk::priv::systemErrorText(ERROR_INVALID_PARAMETER).toAnsiString());
    EXPECT_TRUE(context->setCurrent(true));
    EXPECT_EQ(context->contextSettings().depthBits, 24u);
}

TEST_F(FakePixelFormats, APixelBufferSearchNeverFallsBack)
{
    zk::priv::wglChoosePixelFormatARB = &refuseToList;
    TestWindow window;
    HDC deviceContext = GetDC(window.getSystemHandle());
    zk::test::ErrCapture err;
    EXPECT_EQ(zk::priv::findBestPixelFormat(deviceContext, 32, ContextSettings(), true), 0);
    EXPECT_NE(zk::priv::findBestPixelFormat(deviceContext, 32, ContextSettings(), false), 0);
    ReleaseDC(window.getSystemHandle(), deviceContext);
}

TEST_F(FakePixelFormats, WithoutPixelBufferFormatsAnOffscreenContextMakesItsOwnWindow)
{
    zk::priv::wglChoosePixelFormatARB = &refuseToList;
    zk::test::ErrCapture err;
    const std::unique_ptr<GlContext> context = GlContext::createOffscreen();
    const WglContext& wgl = static_cast<const WglContext&>(*context);
    EXPECT_FALSE(wgl.usesPbuffer());
    EXPECT_TRUE(wgl.ownsWindow());
    EXPECT_EQ(GlContext::currentContextId(), context->id());
}
} // namespace

namespace
{
// A driver that refuses every attribute list, keeping each one it was offered.
std::vector<std::vector<int>> offeredLists;

HGLRC WINAPI refuseAttributes(HDC, HGLRC, const int* attributes)
{
    std::vector<int> list;
    for (; attributes[0] != 0 || attributes[1] != 0; attributes += 2)
        list.insert(list.end(), {attributes[0], attributes[1]});
    offeredLists.push_back(list);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

zk::priv::HPBUFFERARB WINAPI refusePbuffer(HDC, int, int, int, const int*)
{
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
}

BOOL WINAPI refuseInterval(int)
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// Restores every WGL entry point and flag that a test stands in for.
class FakeWglCalls : public ::testing::Test
{
protected:
    FakeWglCalls() { offeredLists.clear(); }
    ~FakeWglCalls() override
    {
        zk::priv::wglCreateContextAttribsARB = m_createAttribs;
        zk::priv::wglCreatePbufferARB = m_createPbuffer;
        zk::priv::wglSwapIntervalEXT = m_swapInterval;
        zk::priv::WGLFLAG_ARB_create_context_profile = m_profiles;
    }

    TestResource m_resource;
    TestWindow m_window;
    decltype(zk::priv::wglCreateContextAttribsARB) m_createAttribs = zk::priv::wglCreateContextAttribsARB;
    decltype(zk::priv::wglCreatePbufferARB) m_createPbuffer = zk::priv::wglCreatePbufferARB;
    decltype(zk::priv::wglSwapIntervalEXT) m_swapInterval = zk::priv::wglSwapIntervalEXT;
    int m_profiles = zk::priv::WGLFLAG_ARB_create_context_profile;
};

constexpr int majorAttribute = 0x2091;

TEST_F(FakeWglCalls, RefusedAttributeListsEndOnTheClassicPathStillSharing)
{
    zk::priv::wglCreateContextAttribsARB = &refuseAttributes;
    // A second resource keeps the shared context from being re-created as core first.
    const TestResource textureOwner;
    const GLuint texture = [] {
        zk::ContextGuard guard;
        return zk::test::makeTexture();
    }();
    const ContextSettings requested(0, 0, 0, 3, 3, ContextSettings::Core | ContextSettings::Debug);
    zk::test::ErrCapture err;
    const std::unique_ptr<GlContext> context = GlContext::createForWindow(requested, m_window, 32);

    ASSERT_EQ(offeredLists.size(), 48u) << "3.3 to 1.0, each with and without flags";
    EXPECT_EQ(offeredLists.front(), (std::vector<int>{majorAttribute, 3, 0x2092, 3, 0x9126, 1, 0x2094, 1}));
    EXPECT_EQ(offeredLists.back(), (std::vector<int>{0x9126, 2, 0x2094, 0}));
    ASSERT_NE(static_cast<const WglContext&>(*context).renderingContext(), nullptr);
    EXPECT_TRUE(context->setCurrent(true));
    EXPECT_TRUE(zk::test::isTexture(texture)) << "a classic context must still share with the shared context";
    // The driver gave a compatibility context for a core request: that is reported.
    EXPECT_NE(err.text().find("Warning: The created OpenGL context does not fully meet"), std::string::npos);
}

TEST_F(FakeWglCalls, WithoutProfilesEveryVersionTriedWritesTheNotice)
{
    zk::priv::wglCreateContextAttribsARB = &refuseAttributes;
    zk::priv::WGLFLAG_ARB_create_context_profile = 0;
    zk::test::ErrCapture err;
    const std::unique_ptr<GlContext> context =
        GlContext::createForWindow(ContextSettings(0, 0, 0, 1, 2, ContextSettings::Debug), m_window, 32);
    EXPECT_EQ(offeredLists.size(), 3u) << "1.2, 1.1 and 1.0, once each";
    const std::string notice =
        "Selecting a profile during context creation is not supported,disabling comptibility and debug\n";
    const std::vector<std::string> written = lines(err.text());
    EXPECT_EQ(std::count(written.begin(), written.end(), notice.substr(0, notice.size() - 1)), 3);
}

TEST_F(FakeWglCalls, ARefusedPixelBufferFallsBackToAHiddenWindow)
{
    zk::priv::wglCreatePbufferARB = &refusePbuffer;
    zk::test::ErrCapture err;
    const std::unique_ptr<GlContext> context = GlContext::createOffscreen();
    EXPECT_EQ(err.text(), "Failed to create pixel buffer: " +
                              zk::priv::systemErrorText(ERROR_NOT_ENOUGH_MEMORY).toAnsiString() + "\n");
    const WglContext& wgl = static_cast<const WglContext&>(*context);
    EXPECT_FALSE(wgl.usesPbuffer());
    EXPECT_TRUE(wgl.ownsWindow());
    EXPECT_EQ(GlContext::currentContextId(), context->id());
}

TEST_F(FakeWglCalls, ARefusedSwapIntervalIsReported)
{
    ASSERT_EQ(zk::priv::WGLFLAG_EXT_swap_control, 1);
    zk::priv::wglSwapIntervalEXT = &refuseInterval;
    const std::unique_ptr<GlContext> context = GlContext::createForWindow(ContextSettings(), m_window, 32);
    zk::test::ErrCapture err;
    context->setVsync(true);
    EXPECT_EQ(err.text(), "Setting vertical sync failed: " +
                              zk::priv::systemErrorText(ERROR_INVALID_PARAMETER).toAnsiString() + "\n");
}
} // namespace
