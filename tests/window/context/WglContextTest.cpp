// WGL contexts themselves: their surfaces, their release, vertical sync, and the
// failures of pixel formats and context creation, some reached through stand-ins for
// the driver's WGL extension functions.
#include "window/context/ContextTestSupport.hpp"
#include "context/GlDriverSettings.hpp"
#include "gl/WglFunctions.hpp"
#include "context/win32/WglContext.hpp"
#include "win32/SystemErrorText.hpp"
#include "context/win32/WglPixelFormat.hpp"

#include "support/ErrCapture.hpp"
#include "support/ThreadTurns.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using zk::ContextSettings;
using zk::priv::GlContext;
using zk::priv::WglContext;
using zk::test::TestResource;
using zk::test::TestWindow;

// Gives an empty string when the call fails, because the buffer starts out zeroed.
std::string className(HWND window)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof(name));
    return name;
}

TEST(WglContext, WithoutPixelBuffersAnOffscreenContextDrawsIntoAHiddenWindowOfItsOwn)
{
    const int pbuffers = zk::priv::WGLFLAG_ARB_pbuffer;
    // Switches pixel buffers off for the constructor only, to force the path through a hidden
    // window.
    zk::priv::WGLFLAG_ARB_pbuffer = 0;
    HWND window = nullptr;
    {
        WglContext context(nullptr, ContextSettings(), 40, 30);
        // Put back at once: a failed ASSERT below leaves the test early and would otherwise leave
        // the flag at 0 for the tests that follow.
        zk::priv::WGLFLAG_ARB_pbuffer = pbuffers;
        window = context.window();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(context.ownsWindow());
        EXPECT_FALSE(context.usesPbuffer());
        EXPECT_EQ(className(window), "Static");
        const LONG style = GetWindowLongA(window, GWL_STYLE);
        // WS_VISIBLE is part of the mask but not of the expected value, so this also proves that
        // the window is not shown.
        EXPECT_EQ(style & (WS_POPUP | WS_DISABLED | WS_VISIBLE), WS_POPUP | WS_DISABLED);
        RECT rect{};
        GetWindowRect(window, &rect);
        EXPECT_EQ(rect.right - rect.left, 40);
        EXPECT_EQ(rect.bottom - rect.top, 30);
        EXPECT_NE(GetPixelFormat(context.deviceContext()), 0);
        EXPECT_NE(context.renderingContext(), nullptr);
    }
    // The handle was copied out of the scope, so it can still be asked about after the context has
    // gone.
    EXPECT_FALSE(IsWindow(window)) << "the hidden window goes with its context";
}

// The shared context starts in a hidden window and moves into a pixel buffer; the
// offscreen contexts beside it take pixel buffers of their own. None keeps a window.
TEST(WglContext, OffscreenContextsUsePixelBuffersAndNoWindow)
{
    ASSERT_EQ(zk::priv::WGLFLAG_ARB_pbuffer, 1) << "this driver has no pixel buffers";
    {
        // A null first argument means there is no context to share with, as when the shared
        // context itself is made.
        const WglContext shared(nullptr, ContextSettings(), 1, 1);
        EXPECT_TRUE(shared.usesPbuffer());
        EXPECT_FALSE(shared.ownsWindow());
        EXPECT_EQ(shared.window(), nullptr);
        EXPECT_NE(shared.renderingContext(), nullptr);
    }
    TestResource resource;
    const std::unique_ptr<GlContext> context = GlContext::createOffscreen();
    // The factory returns the base type. The cast relies on every context being a WglContext on
    // this platform.
    const WglContext& wgl = static_cast<const WglContext&>(*context);
    EXPECT_TRUE(wgl.usesPbuffer());
    EXPECT_FALSE(wgl.ownsWindow());
    EXPECT_EQ(wgl.window(), nullptr);
    // createOffscreen leaves the new context current on the calling thread, in the registry as
    // well as in WGL.
    EXPECT_EQ(GlContext::currentContextId(), context->id());
    EXPECT_EQ(wglGetCurrentContext(), wgl.renderingContext());
}

TEST(WglContext, OnAWindowTakesAFormatWithTheRequestedBuffers)
{
    TestResource resource;
    TestWindow window;
    const ContextSettings requested(24, 8);
    const std::unique_ptr<GlContext> context = GlContext::createForWindow(requested, window, 32);
    const WglContext& wgl = static_cast<const WglContext&>(*context);
    // The context borrows the window: it uses the caller's handle and does not own it.
    EXPECT_EQ(wgl.window(), window.getSystemHandle());
    EXPECT_FALSE(wgl.ownsWindow());
    PIXELFORMATDESCRIPTOR descriptor{};
    // Asks the system which format the window really got, independently of what the context
    // reports about itself.
    DescribePixelFormat(wgl.deviceContext(), GetPixelFormat(wgl.deviceContext()), sizeof(descriptor), &descriptor);
    EXPECT_EQ(descriptor.cDepthBits, 24);
    EXPECT_EQ(descriptor.cStencilBits, 8);
    EXPECT_TRUE(descriptor.dwFlags & PFD_DOUBLEBUFFER);
}

// The window shows each frame once it is presented, and not before: what a window's
// device context reads is what the screen holds.
TEST(WglContext, PresentsWhatWasDrawn)
{
    TestResource resource;
    TestWindow window;
    const std::unique_ptr<GlContext> context = GlContext::createForWindow(ContextSettings(), window, 32);
    // Shown without taking the focus, which other test programs rely on.
    ShowWindow(window.getSystemHandle(), SW_SHOWNOACTIVATE);
    ASSERT_TRUE(context->setCurrent(true));
    HDC screen = GetDC(window.getSystemHandle());
    // Two colours, so that the second round starts from a window that shows the first frame and
    // the check before presenting means something each time.
    const COLORREF frames[] = {RGB(255, 0, 0), RGB(0, 0, 255)};
    for (const COLORREF frame : frames)
    {
        glClearColor(GetRValue(frame) / 255.f, GetGValue(frame) / 255.f, GetBValue(frame) / 255.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        // The frame has been drawn, but into the back buffer only. If the format were
        // single-buffered, the colour would show up here already.
        EXPECT_NE(GetPixel(screen, 1, 1), frame) << "shown before it was presented";
        context->swapBuffers();
        EXPECT_EQ(GetPixel(screen, 1, 1), frame);
    }
    ReleaseDC(window.getSystemHandle(), screen);
    // One check at the end covers the drawing calls of both rounds.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(WglContext, VsyncNoticeWithoutSwapControlIsWrittenOnce)
{
    TestResource resource;
    TestWindow window;
    const std::unique_ptr<GlContext> context = GlContext::createForWindow(ContextSettings(), window, 32);
    {
        zk::test::ErrCapture err;
        // While the driver has swap control, switching it on and off must write nothing.
        context->setVsync(true);
        context->setVsync(false);
        EXPECT_EQ(err.text(), "") << "this driver has swap control";
    }
    const int swapControl = zk::priv::WGLFLAG_EXT_swap_control;
    // The flag is what decides whether swap control is used, so clearing it plays a driver without
    // the extension.
    zk::priv::WGLFLAG_EXT_swap_control = 0;
    zk::test::ErrCapture err;
    context->setVsync(true);
    // The second call must stay silent: the expected text holds the notice once only.
    context->setVsync(true);
    zk::priv::WGLFLAG_EXT_swap_control = swapControl;
    EXPECT_EQ(err.text(), "Setting vertical sync not supported\n");
}

// A context whose window could give no device context.
class GoneWindow : public zk::test::HandleOnlyWindowImpl
{
public:
    // The local window is destroyed when this constructor ends, so the handle kept is one that no
    // longer names a window. Device context calls on it fail as they would for a window closed by
    // its host.
    GoneWindow()
    {
        TestWindow window;
        m_handle = window.getSystemHandle();
    }
    zk::WindowHandle getSystemHandle() const override { return m_handle; }

private:
    HWND m_handle;
};

// A text shorter than the prefix compares unequal and gives false, without reading past its end.
bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Splits at line ends and leaves them out: "a\nb\n" gives "a" and "b". Text after the last line
// end is dropped, so only finished lines count.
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
    // An ASSERT, because the indexing below needs three lines. More may follow, as later steps can
    // fail too.
    ASSERT_GE(written.size(), 3u) << err.text();
    // Only the beginning is compared; the rest of the line is the system's error text, which
    // depends on its language.
    EXPECT_TRUE(startsWith(written[0], "Failed to enumerate pixel formats: ")) << written[0];
    EXPECT_TRUE(startsWith(written[1], "Failed to find a suitable pixel format for device context: "))
        << written[1];
    EXPECT_EQ(written[2], "Cannot create OpenGL context");
    EXPECT_FALSE(context->setCurrent(true));
    EXPECT_EQ(GlContext::currentContextId(), 0u);
    // Must simply return: there is nothing to present and no device context to do it with.
    context->swapBuffers();
}

// Stand-ins for the driver's pixel-format listing: they offer one format that does not
// exist, so that setting it fails.
BOOL WINAPI offerMissingFormat(HDC, const int*, const FLOAT*, UINT, int* formats, UINT* count)
{
    // An index beyond the formats of the device, so the later SetPixelFormat call is the one that
    // fails, not the search.
    formats[0] = 9999;
    *count = 1;
    return TRUE;
}

// Says 8 for every attribute whatever is asked, which is enough for the search to accept the
// missing format.
BOOL WINAPI describeAnything(HDC, int, int, UINT count, const int*, int* values)
{
    for (UINT i = 0; i < count; ++i)
        values[i] = 8;
    return TRUE;
}

BOOL WINAPI refuseToList(HDC, const int*, const FLOAT*, UINT, int*, UINT*)
{
    // The last error is set explicitly because the tests compare the message made from it.
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

class FakePixelFormats : public ::testing::Test
{
protected:
    // The entry points are globals shared by the whole program, so they are restored even after a
    // failed ASSERT. The body runs before m_resource is destroyed, so any clean-up there meets the
    // real functions again.
    ~FakePixelFormats() override
    {
        zk::priv::wglChoosePixelFormatARB = m_choose;
        zk::priv::wglGetPixelFormatAttribivARB = m_attributes;
    }

    // Declared first, so the shared context is already alive when the two members below save the
    // driver's functions.
    TestResource m_resource;
    decltype(zk::priv::wglChoosePixelFormatARB) m_choose = zk::priv::wglChoosePixelFormatARB;
    decltype(zk::priv::wglGetPixelFormatAttribivARB) m_attributes = zk::priv::wglGetPixelFormatAttribivARB;
};

// Stand-ins that list real formats of the tests' choosing, in their order, and that can
// fail the description of one of them; every other description is the driver's own.
std::vector<int> listedFormats;
// The one format that describeAllButOne refuses; 0 is no valid pixel format, so by default none is
// refused.
int undescribedFormat = 0;
// The real description function. A test must set it before it installs describeAllButOne, which
// calls through it.
decltype(zk::priv::wglGetPixelFormatAttribivARB) driverDescription = nullptr;

BOOL WINAPI listChosenFormats(HDC, const int*, const FLOAT*, UINT, int* formats, UINT* count)
{
    // Copies the whole list without looking at the size of the caller's array, so the tests keep
    // their lists to two entries.
    std::copy(listedFormats.begin(), listedFormats.end(), formats);
    *count = static_cast<UINT>(listedFormats.size());
    return TRUE;
}

BOOL WINAPI describeAllButOne(HDC deviceContext, int format, int layer, UINT count, const int* names, int* values)
{
    if (format == undescribedFormat)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return driverDescription(deviceContext, format, layer, count, names, values);
}

// What the search scores of a format, as the driver describes it.
struct Description
{
    // The values stand in the order of the names array in driverFormats, and the indices below
    // depend on it: entry 4 is the answer to 0x2022, entry 9 the one to 0x20A9. Reordering that
    // array would quietly change what the accessors mean.
    int format;
    std::vector<int> values;
    int depthBits() const { return values[4]; }
    int stencilBits() const { return values[5]; }
    bool multisampled() const { return values[7] != 0; }
    bool srgb() const { return values[9] == 1; }
};

// The driver's formats for double-buffered RGBA window drawing, as the search lists them.
std::vector<Description> driverFormats(HDC deviceContext)
{
    // Pairs of attribute and required value, closed by the zeros at the end.
    static const int required[] = {0x2001, 1, 0x2010, 1, 0x2011, 1, 0x2013, 0x202B, 0, 0};
    static const int names[] = {0x2015, 0x2017, 0x2019, 0x201B, 0x2022, 0x2023, 0x2003, 0x2041, 0x2042, 0x20A9};
    int formats[512] = {};
    UINT count = 0;
    zk::priv::wglChoosePixelFormatARB(deviceContext, required, nullptr, 512, formats, &count);
    std::vector<Description> described;
    // The count may exceed the array, since the driver can report more matches than it was given
    // room for. The second condition keeps the loop inside the 512 entries.
    for (UINT i = 0; i < count && i < 512; ++i)
    {
        Description description{formats[i], std::vector<int>(std::size(names))};
        zk::priv::wglGetPixelFormatAttribivARB(deviceContext, formats[i], 0, std::size(names), names,
                                               description.values.data());
        described.push_back(description);
    }
    return described;
}

// A window of the tests and the driver's formats for it.
class FormatWindow : public TestWindow
{
public:
    // Members are initialised in the order of their declaration, so the device context exists when
    // the formats are listed with it. The window comes from the base class and is there before
    // both.
    FormatWindow() : m_deviceContext(GetDC(getSystemHandle())), m_formats(driverFormats(m_deviceContext)) {}
    // Runs before the base class destroys the window, so the device context is released while the
    // window still exists.
    ~FormatWindow() override { ReleaseDC(getSystemHandle(), m_deviceContext); }

    HDC deviceContext() const { return m_deviceContext; }
    // Gives 0 as long as no format has been set on the window.
    int format() const { return GetPixelFormat(m_deviceContext); }

    /// The first format that `wanted` accepts; 0 when none does.
    template <typename Predicate>
    int find(Predicate wanted) const
    {
        const auto found = std::find_if(m_formats.begin(), m_formats.end(), wanted);
        return found == m_formats.end() ? 0 : found->format;
    }

    /// Two formats that the search cannot tell apart, in the driver's order.
    std::pair<int, int> twins() const
    {
        // Compares each format with the later ones only. Equal values in all ten attributes mean
        // an equal score, so nothing but the listing order can decide between the two.
        for (auto first = m_formats.begin(); first != m_formats.end(); ++first)
            for (auto second = first + 1; second != m_formats.end(); ++second)
                if (first->values == second->values)
                    return {first->format, second->format};
        return {0, 0};
    }

    /// What the host of a window does: sets a format before the library comes.
    bool setFormat(int format) const
    {
        // SetPixelFormat wants a descriptor along with the index, so the format's own description
        // is fetched for it. Windows lets a window's format be set only once, so this one is
        // final.
        PIXELFORMATDESCRIPTOR descriptor{};
        DescribePixelFormat(m_deviceContext, format, sizeof(descriptor), &descriptor);
        return SetPixelFormat(m_deviceContext, format, &descriptor) == TRUE;
    }

private:
    HDC m_deviceContext;
    std::vector<Description> m_formats;
};

TEST_F(FakePixelFormats, OfTwoEqualFormatsTheFirstListedIsTaken)
{
    FormatWindow window;
    const auto [first, second] = window.twins();
    ASSERT_NE(first, 0) << "the driver lists no two formats alike";
    // Listed the other way round, so that the driver's own order cannot decide.
    listedFormats = {second, first};
    zk::priv::wglChoosePixelFormatARB = &listChosenFormats;
    const std::unique_ptr<GlContext> context = GlContext::createForWindow(ContextSettings(), window, 32);
    EXPECT_EQ(window.format(), second);
    EXPECT_TRUE(context->setCurrent(true));
}

TEST_F(FakePixelFormats, AFailedDescriptionEndsTheSearchInTheClassicChoice)
{
    FormatWindow window;
    // A format the search could well choose: it has the requested depth, and it is listed right
    // after the one whose description fails.
    const int described = window.find([](const Description& d) { return d.depthBits() == 24 && d.multisampled(); });
    const int undescribed =
        window.find([](const Description& d) { return d.depthBits() == 24 && !d.multisampled(); });
    ASSERT_NE(described, 0);
    listedFormats = {undescribed, described};
    undescribedFormat = undescribed;
    driverDescription = m_attributes;
    zk::priv::wglChoosePixelFormatARB = &listChosenFormats;
    zk::priv::wglGetPixelFormatAttribivARB = &describeAllButOne;
    zk::test::ErrCapture err;
    const std::unique_ptr<GlContext> context = GlContext::createForWindow(ContextSettings(24), window, 32);
    // at(0) throws when nothing was written, which fails the test instead of reading past the end.
    EXPECT_EQ(lines(err.text()).at(0), "Failed to retrieve pixel format information: " +
                                           zk::priv::systemErrorText(ERROR_INVALID_PARAMETER).toAnsiString());
    EXPECT_NE(window.format(), described) << "the search went on past the failed description";
    EXPECT_TRUE(context->setCurrent(true));
    // The classic choice may give more depth than requested, so only the lower bound is checked.
    EXPECT_GE(context->contextSettings().depthBits, 24u);
}

// A host that set a pixel format of its own before the library made its context: the
// window keeps it, the context works with it, and what is said is only what is true.
TEST_F(FakePixelFormats, AWindowWithAFormatAlreadyKeepsItAndSaysOnlyWhatItLacks)
{
    FormatWindow window;
    // Chosen to be worse than the request in every respect checked below: 16 depth bits for 24, no
    // stencil for 8, and no sRGB.
    const int hostFormat = window.find([](const Description& d) {
        return d.depthBits() == 16 && d.stencilBits() == 0 && !d.multisampled() && !d.srgb();
    });
    ASSERT_NE(hostFormat, 0);
    ASSERT_TRUE(window.setFormat(hostFormat));
    const ContextSettings requested(24, 8, 0, 1, 1, ContextSettings::None, true);
    zk::test::ErrCapture err;
    const std::unique_ptr<GlContext> context = GlContext::createForWindow(requested, window, 32);
    const ContextSettings& created = context->contextSettings();
    // The library's own search would have preferred a better format, but one that is already set
    // cannot be replaced.
    EXPECT_EQ(window.format(), hostFormat);
    EXPECT_TRUE(context->setCurrent(true));
    EXPECT_EQ(created.depthBits, 16u);
    EXPECT_EQ(created.stencilBits, 0u);
    EXPECT_FALSE(created.srgb) << "the host's format is not sRGB-capable";
    // Only the report of what the format lacks: no failure to set or to create.
    EXPECT_EQ(err.text(),
              "Warning: The created OpenGL context does not fully meet the settings that were requested\n" +
                  zk::priv::describeSettings("Requested: version = ", requested) + "\n" +
                  zk::priv::describeSettings("Created: version = ", created) + "\n");
}

TEST_F(FakePixelFormats, AFormatThatCannotBeSetEndsInARefusedContext)
{
    // The listing succeeds and offers 9999, so the failure comes only when the format is set. The
    // steps after it then fail in turn, each with its own line, in the order checked below.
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
    // The factory still returns an object, one without a rendering context. Callers learn of the
    // failure from setCurrent.
    EXPECT_EQ(static_cast<const WglContext&>(*context).renderingContext(), nullptr);
    // Opened after the creation, so it holds only what the activation and the swap write.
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
    // The error line is not the end of the matter: the classic search finds a format and the
    // context works.
    EXPECT_TRUE(context->setCurrent(true));
    EXPECT_EQ(context->contextSettings().depthBits, 24u);
}

TEST_F(FakePixelFormats, APixelBufferSearchNeverFallsBack)
{
    zk::priv::wglChoosePixelFormatARB = &refuseToList;
    TestWindow window;
    HDC deviceContext = GetDC(window.getSystemHandle());
    zk::test::ErrCapture err;
    // The last argument asks for formats that can serve a pixel buffer. With the listing refused,
    // that search gives 0, while the same call for a window falls back and finds one.
    EXPECT_EQ(zk::priv::findBestPixelFormat(deviceContext, 32, ContextSettings(), true), 0);
    EXPECT_NE(zk::priv::findBestPixelFormat(deviceContext, 32, ContextSettings(), false), 0);
    ReleaseDC(window.getSystemHandle(), deviceContext);
}

TEST_F(FakePixelFormats, WithoutPixelBufferFormatsAnOffscreenContextMakesItsOwnWindow)
{
    zk::priv::wglChoosePixelFormatARB = &refuseToList;
    zk::test::ErrCapture err;
    // A pixel-buffer search that finds nothing is no failure of the creation: the context takes a
    // hidden window and still ends up current.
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

// Records what was asked and then fails, so the creation code goes on to its next attempt and the
// test can look at the whole sequence.
HGLRC WINAPI refuseAttributes(HDC, HGLRC, const int* attributes)
{
    std::vector<int> list;
    // The list is read pair by pair up to a pair of two zeros. A zero value next to a real
    // attribute, such as 0x2094 with 0, does not end it.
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

// Refuses both on and off; the error set here reappears in the text that setVsync writes.
BOOL WINAPI refuseInterval(int)
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// A driver that refuses to share with a context that is current (as some do), and one
// that refuses the next release of a context.
decltype(zk::priv::wglCreateContextAttribsARB) driverCreateAttribs = nullptr;
// How many release calls are still to fail. It counts down to 0, after which refuseARelease passes
// everything on.
int releasesToRefuse = 0;

HGLRC WINAPI refuseToShareWithACurrentContext(HDC deviceContext, HGLRC shared, const int* attributes)
{
    // Refuses only when the context to share with is current on the calling thread. An unshared
    // request, or one made after letting go, reaches the driver.
    if (shared && wglGetCurrentContext() == shared)
    {
        SetLastError(ERROR_BUSY);
        return nullptr;
    }
    return driverCreateAttribs(deviceContext, shared, attributes);
}

BOOL WINAPI refuseARelease(HDC deviceContext, HGLRC renderingContext)
{
    // A null rendering context is what marks a release. Activations always go through to WGL.
    if (!renderingContext && releasesToRefuse > 0)
    {
        --releasesToRefuse;
        SetLastError(ERROR_BUSY);
        return FALSE;
    }
    return wglMakeCurrent(deviceContext, renderingContext);
}

// Restores every WGL entry point and flag that a test stands in for.
class FakeWglCalls : public ::testing::Test
{
protected:
    // The list is global and would otherwise still hold the attempts of an earlier test, spoiling
    // the counts.
    FakeWglCalls() { offeredLists.clear(); }
    ~FakeWglCalls() override
    {
        zk::priv::wglCreateContextAttribsARB = m_createAttribs;
        zk::priv::wglCreatePbufferARB = m_createPbuffer;
        zk::priv::wglSwapIntervalEXT = m_swapInterval;
        zk::priv::WGLFLAG_ARB_create_context_profile = m_profiles;
        // Assigned directly and not from a saved value, since the real wglMakeCurrent can be named
        // here.
        zk::priv::wglMakeCurrentCall = &wglMakeCurrent;
    }

    TestResource m_resource;
    TestWindow m_window;
    decltype(zk::priv::wglCreateContextAttribsARB) m_createAttribs = zk::priv::wglCreateContextAttribsARB;
    decltype(zk::priv::wglCreatePbufferARB) m_createPbuffer = zk::priv::wglCreatePbufferARB;
    decltype(zk::priv::wglSwapIntervalEXT) m_swapInterval = zk::priv::wglSwapIntervalEXT;
    int m_profiles = zk::priv::WGLFLAG_ARB_create_context_profile;
};

// The attribute whose value is the major version in the lists below.
constexpr int majorAttribute = 0x2091;

TEST_F(FakeWglCalls, RefusedAttributeListsEndOnTheClassicPathStillSharing)
{
    zk::priv::wglCreateContextAttribsARB = &refuseAttributes;
    // A second resource keeps the shared context from being re-created as core first.
    const TestResource textureOwner;
    // Made inside a guard, and so in the shared context. A context that shares objects with it
    // will recognise the name.
    const GLuint texture = [] {
        zk::ContextGuard guard;
        return zk::test::makeTexture();
    }();
    const ContextSettings requested(0, 0, 0, 3, 3, ContextSettings::Core | ContextSettings::Debug);
    zk::test::ErrCapture err;
    const std::unique_ptr<GlContext> context = GlContext::createForWindow(requested, m_window, 32);

    // Every minor number from 9 down is tried below the first major one: 3.3 to 3.0 are 4
    // versions, 2.9 to 2.0 and 1.9 to 1.0 are 10 each. That makes 24, and two attempts for each
    // give 48.
    ASSERT_EQ(offeredLists.size(), 48u) << "3.3 to 1.0, each with and without flags";
    EXPECT_EQ(offeredLists.front(), (std::vector<int>{majorAttribute, 3, 0x2092, 3, 0x9126, 1, 0x2094, 1}));
    // The last attempt, for 1.0, carries no version attributes at all, and its flags have come
    // down to 0.
    EXPECT_EQ(offeredLists.back(), (std::vector<int>{0x9126, 2, 0x2094, 0}));
    ASSERT_NE(static_cast<const WglContext&>(*context).renderingContext(), nullptr);
    // With all 48 attempts refused, the classic creation call still gives a context that can be
    // made current.
    EXPECT_TRUE(context->setCurrent(true));
    EXPECT_TRUE(zk::test::isTexture(texture)) << "a classic context must still share with the shared context";
    // The driver gave a compatibility context for a core request: that is reported.
    EXPECT_NE(err.text().find("Warning: The created OpenGL context does not fully meet"), std::string::npos);
}

TEST_F(FakeWglCalls, TheSharedContextIsLetGoOfBeforeSharing)
{
    driverCreateAttribs = m_createAttribs;
    zk::priv::wglCreateContextAttribsARB = &refuseToShareWithACurrentContext;
    const TestResource textureOwner;
    const GLuint texture = [] {
        zk::ContextGuard guard;
        return zk::test::makeTexture();
    }();
    // A debug context only the attribute path gives.
    const ContextSettings requested(0, 0, 0, 3, 3, ContextSettings::Debug);
    zk::test::ErrCapture err;
    const std::unique_ptr<GlContext> context = GlContext::createForWindow(requested, m_window, 32);
    EXPECT_EQ(err.text(), "");
    EXPECT_EQ(context->contextSettings().profileFlags, static_cast<zk::Uint32>(ContextSettings::Debug));
    EXPECT_TRUE(zk::test::isTexture(texture));
}

// An unshared context from the classic path would not see the other contexts' objects.
TEST_F(FakeWglCalls, ASharedContextThatCannotBeLetGoOfEndsTheCreation)
{
    // One refusal is enough to hit the release that comes before sharing. Clean-up calls after it
    // work normally.
    releasesToRefuse = 1;
    zk::priv::wglMakeCurrentCall = &refuseARelease;
    zk::test::ErrCapture err;
    const std::unique_ptr<GlContext> context = GlContext::createForWindow(ContextSettings(), m_window, 32);
    // Restored before the checks, so they run with the real function even when one of them fails.
    zk::priv::wglMakeCurrentCall = &wglMakeCurrent;
    EXPECT_EQ(static_cast<const WglContext&>(*context).renderingContext(), nullptr);
    // This is the entire output: the creation stops here and adds no second complaint about a
    // missing context.
    EXPECT_EQ(err.text(), "Failed to deactivate shared context before sharing: " +
                              zk::priv::systemErrorText(ERROR_BUSY).toAnsiString() + "\n");
    // Although the release was refused once, the shared context must not stay current on this
    // thread afterwards.
    EXPECT_EQ(GlContext::currentContextId(), 0u);
}

TEST_F(FakeWglCalls, WithoutProfilesEveryVersionTriedWritesTheNotice)
{
    zk::priv::wglCreateContextAttribsARB = &refuseAttributes;
    zk::priv::WGLFLAG_ARB_create_context_profile = 0;
    zk::test::ErrCapture err;
    const std::unique_ptr<GlContext> context =
        GlContext::createForWindow(ContextSettings(0, 0, 0, 1, 2, ContextSettings::Debug), m_window, 32);
    // Without profile support there is no second attempt with other flags, so each version is
    // offered once: three lists from 1.2 down to 1.0.
    EXPECT_EQ(offeredLists.size(), 3u) << "1.2, 1.1 and 1.0, once each";
    const std::string notice =
        "Selecting a profile during context creation is not supported,disabling comptibility and debug\n";
    const std::vector<std::string> written = lines(err.text());
    // The notice is written for each version tried, hence 3. The comparison drops the line end
    // because lines() has removed it from what was written.
    EXPECT_EQ(std::count(written.begin(), written.end(), notice.substr(0, notice.size() - 1)), 3);
}

TEST_F(FakeWglCalls, ARefusedPixelBufferFallsBackToAHiddenWindow)
{
    // Formats for pixel buffers are still found here; only the creation of the buffer fails. That
    // is a later step than in the test with the refused listing.
    zk::priv::wglCreatePbufferARB = &refusePbuffer;
    zk::test::ErrCapture err;
    const std::unique_ptr<GlContext> context = GlContext::createOffscreen();
    EXPECT_EQ(err.text(), "Failed to create pixel buffer: " +
                              zk::priv::systemErrorText(ERROR_NOT_ENOUGH_MEMORY).toAnsiString() + "\n");
    const WglContext& wgl = static_cast<const WglContext&>(*context);
    EXPECT_FALSE(wgl.usesPbuffer());
    EXPECT_TRUE(wgl.ownsWindow());
    // The fallback must finish the job like the normal path does, with the new context current.
    EXPECT_EQ(GlContext::currentContextId(), context->id());
}

TEST_F(FakeWglCalls, ARefusedSwapIntervalIsReported)
{
    ASSERT_EQ(zk::priv::WGLFLAG_EXT_swap_control, 1);
    zk::priv::wglSwapIntervalEXT = &refuseInterval;
    const std::unique_ptr<GlContext> context = GlContext::createForWindow(ContextSettings(), m_window, 32);
    // Opened after the context was made, so only the output of setVsync is compared.
    zk::test::ErrCapture err;
    context->setVsync(true);
    EXPECT_EQ(err.text(), "Setting vertical sync failed: " +
                              zk::priv::systemErrorText(ERROR_INVALID_PARAMETER).toAnsiString() + "\n");
}
} // namespace

namespace
{
// A context that another thread made current behind the registry's back cannot be
// deleted: the failure is said, not passed over.
TEST(WglContext, ADeleteThatFailsIsReported)
{
    TestResource resource;
    std::unique_ptr<GlContext> context = GlContext::createOffscreen();
    // Lets go of the context on this thread. WGL would not let the other thread make it current
    // while it is still current here.
    ASSERT_TRUE(context->setCurrent(false));
    const WglContext& wgl = static_cast<const WglContext&>(*context);
    // Both handles are copied now, since wgl refers to an object that is destroyed by the reset
    // below.
    const HDC deviceContext = wgl.deviceContext();
    const HGLRC handle = wgl.renderingContext();
    zk::test::Turns turns;
    std::thread other([&] {
        // Called directly and not through GlContext, so the registry does not know that the
        // context is in use on this thread.
        wglMakeCurrent(deviceContext, handle);
        turns.reach(1);
        turns.await(2);
        // Releasing it before the thread ends is what allows the delete at the end of the test to
        // succeed.
        wglMakeCurrent(nullptr, nullptr);
    });
    turns.await(1);
    zk::test::ErrCapture err;
    // The registry sees no user and tries to delete the context at once. WGL refuses with
    // ERROR_BUSY because it is current on the other thread.
    context.reset();
    turns.reach(2);
    other.join();
    const std::string line =
        "Failed to delete OpenGL context: " + zk::priv::systemErrorText(ERROR_BUSY).toAnsiString() + "\n";
    // Searched for within the text and not compared with all of it, so other lines written during
    // the destruction do not matter.
    EXPECT_NE(err.text().find(line), std::string::npos) << err.text();
    // A successful delete proves that the handle was still valid, and it also cleans up after the
    // test.
    EXPECT_TRUE(wglDeleteContext(handle)) << "the context should have been left, undeleted";
}
} // namespace
