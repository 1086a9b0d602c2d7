// The loaders against the real driver: a WGL context made with the raw Win32 API on a
// hidden window, current while each test runs.
#include "gl/GlLoader.hpp"
#include "gl/WglLoader.hpp"

#include "window/gl/LoaderState.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace zk::priv;

// Standard OpenGL values: the first two serve the driver's extension query, the others the blend
// test. As typed constants they would not compile next to a header that defines the same names as
// macros.
constexpr GLenum GL_EXTENSIONS = 0x1F03;
constexpr GLenum GL_NUM_EXTENSIONS = 0x821D;
constexpr GLenum GL_SRC_ALPHA = 0x0302;
constexpr GLenum GL_ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr GLenum GL_ONE = 1;
constexpr GLenum GL_ZERO = 0;
constexpr GLenum GL_BLEND_DST_RGB = 0x80C8;
constexpr GLenum GL_BLEND_SRC_RGB = 0x80C9;
constexpr GLenum GL_BLEND_DST_ALPHA = 0x80CA;
constexpr GLenum GL_BLEND_SRC_ALPHA = 0x80CB;

// A hidden window with a pixel format and a context on it, current on this thread.
class RawWglContext
{
public:
    // Each step needs the one before it. On a failure the later handles stay null and m_current
    // stays false, so callers must ask isCurrent(); nothing is thrown.
    RawWglContext()
    {
        // STATIC is a window class that Windows registers itself, so none has to be registered
        // here. Without WS_VISIBLE the window stays hidden.
        m_window = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_DISABLED, 0, 0, 64, 64, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
        m_deviceContext = m_window ? GetDC(m_window) : nullptr;
        if (!m_deviceContext || !setPixelFormat())
            return;
        // The pixel format has to be set by now: wglCreateContext fails on a device context
        // without one.
        m_renderingContext = wglCreateContext(m_deviceContext);
        m_current = m_renderingContext && wglMakeCurrent(m_deviceContext, m_renderingContext);
    }

    ~RawWglContext()
    {
        // Teardown runs in reverse order: the context leaves the thread before it is deleted, and
        // the device context goes back while its window still exists. The checks let a half-built
        // object be destroyed too.
        if (m_current)
            wglMakeCurrent(nullptr, nullptr);
        if (m_renderingContext)
            wglDeleteContext(m_renderingContext);
        if (m_deviceContext)
            ReleaseDC(m_window, m_deviceContext);
        if (m_window)
            DestroyWindow(m_window);
    }

    // A copy would release the same handles a second time.
    RawWglContext(const RawWglContext&) = delete;
    RawWglContext& operator=(const RawWglContext&) = delete;

    bool isCurrent() const { return m_current; }
    HDC deviceContext() const { return m_deviceContext; }

private:
    // ChoosePixelFormat picks the closest format the device offers, not necessarily the one
    // described, and returns 0 on failure. Windows lets a window's format be set only once, which
    // a new window for each object respects.
    bool setPixelFormat()
    {
        PIXELFORMATDESCRIPTOR descriptor{};
        descriptor.nSize = sizeof(descriptor);
        descriptor.nVersion = 1;
        descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        descriptor.iPixelType = PFD_TYPE_RGBA;
        descriptor.cColorBits = 32;
        descriptor.cDepthBits = 24;
        descriptor.cStencilBits = 8;
        descriptor.iLayerType = PFD_MAIN_PLANE;
        const int format = ChoosePixelFormat(m_deviceContext, &descriptor);
        return format != 0 && SetPixelFormat(m_deviceContext, format, &descriptor);
    }

    HWND m_window = nullptr;
    HDC m_deviceContext = nullptr;
    HGLRC m_renderingContext = nullptr;
    bool m_current = false;
};

// Returns names instead of a count, so a comparison with an empty vector prints which commands are
// null.
std::vector<std::string> missingEntryPoints(const EntryPointList& list)
{
    std::vector<std::string> missing;
    for (std::size_t i = 0; i < list.count; ++i)
    {
        if (!readEntryPoint(list.entries[i]))
            missing.push_back(list.entries[i].name);
    }
    return missing;
}

// The driver's extension names, read with the driver's own functions, not the loader's.
std::vector<std::string> driverExtensions()
{
    using GetIntegerv = void(WINAPI*)(GLenum, GLint*);
    using GetStringi = const GLubyte*(WINAPI*)(GLenum, GLuint);
    // Through the one type that every function type may be cast from without a warning.
    const auto getIntegerv = reinterpret_cast<GetIntegerv>(
        reinterpret_cast<GlFunctionPointer>(GetProcAddress(GetModuleHandleA("opengl32.dll"), "glGetIntegerv")));
    // glGetStringi is newer than the OpenGL 1.1 functions that opengl32.dll exports, so it must
    // come from wglGetProcAddress, which needs a current context. glGetIntegerv is the opposite
    // case and comes from the DLL's exports.
    const auto getStringi =
        reinterpret_cast<GetStringi>(reinterpret_cast<GlFunctionPointer>(wglGetProcAddress("glGetStringi")));
    std::vector<std::string> names;
    // The empty result also stands for a failed lookup, so a caller has to check for it before
    // comparing anything.
    if (!getIntegerv || !getStringi)
        return names;
    // Starts at 0 so that a query the driver rejects, which writes nothing, leads to an empty
    // list.
    GLint count = 0;
    getIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i)
        names.push_back(reinterpret_cast<const char*>(getStringi(GL_EXTENSIONS, static_cast<GLuint>(i))));
    return names;
}

bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// GoogleTest builds a new fixture for each test, so each gets a new window and context. The
// loaders' pointers are process-wide and would outlive that context, hence the clearing both
// before and after a test.
class RealContextLoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zk::test::clearGlLoaderState();
        zk::test::clearWglLoaderState();
        // A fatal failure in SetUp keeps the test body from running, so no test calls the driver
        // without a context.
        ASSERT_TRUE(context.isCurrent()) << "no WGL context could be made current";
    }

    void TearDown() override
    {
        zk::test::clearGlLoaderState();
        zk::test::clearWglLoaderState();
    }

    // The lookup function travels as the address of a local variable, which is good only until
    // this call returns.
    int loadGl()
    {
        GlLookupFunction lookup = &lookupGlEntryPoint;
        return loadGlEntryPoints(&loadThroughLookup, &lookup);
    }

    int loadWgl(HDC deviceContext)
    {
        GlLookupFunction lookup = &lookupGlEntryPoint;
        return loadWglEntryPoints(deviceContext, &loadThroughLookup, &lookup);
    }

    RawWglContext context;
};

TEST_F(RealContextLoad, FindsVersion45OrLaterWithEveryCoreCommand)
{
    const int code = loadGl();
    // The code is major * 10000 + minor, so 40005 means 4.5. With that result the 4.5 row needs
    // its flag at 1, while a 4.6 row, 40006, would need 0.
    EXPECT_GE(code, 40005);
    for (const GlVersionEntryPoints& version : glVersionTable)
    {
        const bool present = code >= version.major * 10000 + version.minor;
        EXPECT_EQ(*version.flag, present ? 1 : 0) << version.major << "." << version.minor;
        if (present)
        {
            EXPECT_EQ(missingEntryPoints(version.entryPoints), std::vector<std::string>{})
                << "missing in " << version.major << "." << version.minor;
        }
    }
}

TEST_F(RealContextLoad, ExtensionFlagsFollowTheDriverListWithTheirCommands)
{
    // 30000 is version 3.0, the first with the indexed extension query that driverExtensions uses.
    ASSERT_GE(loadGl(), 30000);
    const std::vector<std::string> listed = driverExtensions();
    ASSERT_FALSE(listed.empty());
    for (const ExtensionEntryPoints& extension : glExtensionTable)
    {
        // Checks both directions: a listed extension without its flag fails, and so does a flag
        // without a listing.
        EXPECT_EQ(*extension.flag, contains(listed, extension.name) ? 1 : 0) << extension.name;
        if (*extension.flag)
        {
            EXPECT_EQ(missingEntryPoints(extension.entryPoints), std::vector<std::string>{}) << extension.name;
        }
    }
    // Extensions the graphics layer depends on.
    EXPECT_EQ(GLFLAG_ARB_multitexture, 1);
    EXPECT_EQ(GLFLAG_EXT_framebuffer_object, 1);
}

TEST_F(RealContextLoad, BlendFuncSeparateWorksUnderItsCoreName)
{
    loadGl();
    // Fatal checks, because both pointers are called below; the two aliases are only compared with
    // null.
    ASSERT_NE(glBlendFuncSeparate, nullptr);
    ASSERT_NE(glGetIntegerv, nullptr);
    EXPECT_NE(glBlendFuncSeparateEXT, nullptr);
    EXPECT_NE(glBlendFuncSeparateINGR, nullptr);

    // Four different factors, so that arguments passed on in the wrong order would be noticed.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO);
    GLint factors[4] = {};
    glGetIntegerv(GL_BLEND_SRC_RGB, &factors[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &factors[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &factors[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &factors[3]);
    EXPECT_EQ(factors[0], static_cast<GLint>(GL_SRC_ALPHA));
    EXPECT_EQ(factors[1], static_cast<GLint>(GL_ONE_MINUS_SRC_ALPHA));
    EXPECT_EQ(factors[2], static_cast<GLint>(GL_ONE));
    EXPECT_EQ(factors[3], static_cast<GLint>(GL_ZERO));
}

// After a load every name of an alias group is callable as soon as one of them is.
TEST_F(RealContextLoad, AliasGroupsAreFilledWholeOrNotAtAll)
{
    loadGl();
    for (std::size_t g = 0; g < glAliasGroupCount; ++g)
    {
        const EntryPointList& group = glAliasGroups[g];
        const std::vector<std::string> missing = missingEntryPoints(group);
        // In a group of three, three missing names pass as "not at all" and none missing passes as
        // "whole"; one or two missing fail.
        if (missing.size() != group.count)
        {
            EXPECT_EQ(missing, std::vector<std::string>{}) << "group of " << group.entries[0].name;
        }
    }
}

TEST_F(RealContextLoad, AliasReachesANameOfAnExtensionTheDriverDoesNotList)
{
    loadGl();
    // With the NV extension unlisted and the ARB one present, the NV pointer can only have been
    // filled through its alias. A driver that differs in either point fails here, before the
    // comparison.
    ASSERT_EQ(GLFLAG_NV_vertex_program, 0);
    ASSERT_EQ(GLFLAG_ARB_vertex_program, 1);
    EXPECT_NE(glBindProgramARB, nullptr);
    EXPECT_EQ(reinterpret_cast<GlFunctionPointer>(glBindProgramNV),
              reinterpret_cast<GlFunctionPointer>(glBindProgramARB));
}

// The names cover both sources: glGenBuffers is newer than what opengl32.dll exports, while
// glGetString is one of its exports. A made-up name has to give null.
TEST_F(RealContextLoad, LooksUpDriverAndSystemCommands)
{
    EXPECT_NE(lookupGlEntryPoint("glGenBuffers"), nullptr);
    EXPECT_NE(lookupGlEntryPoint("glGetString"), nullptr);
    EXPECT_NE(lookupGlEntryPoint("wglGetExtensionsStringARB"), nullptr);
    EXPECT_EQ(lookupGlEntryPoint("glNoSuchCommandZK"), nullptr);
}

TEST_F(RealContextLoad, WglFlagsFollowTheDriverStringWithTheirEntryPoints)
{
    // The same coding as for OpenGL versions: 1 * 10000 + 0 is WGL 1.0.
    EXPECT_EQ(loadWgl(context.deviceContext()), 10000);
    EXPECT_EQ(WGLFLAG_VERSION_1_0, 1);
    // Fatal, since the next line calls through this pointer.
    ASSERT_NE(wglGetExtensionsStringARB, nullptr);
    const char* listed = wglGetExtensionsStringARB(context.deviceContext());
    for (const ExtensionEntryPoints& extension : wglExtensionTable)
    {
        EXPECT_EQ(*extension.flag, hasExtensionToken(listed, extension.name) ? 1 : 0) << extension.name;
        if (*extension.flag)
        {
            EXPECT_EQ(missingEntryPoints(extension.entryPoints), std::vector<std::string>{}) << extension.name;
        }
    }
    // Context creation depends on these two.
    EXPECT_EQ(WGLFLAG_ARB_pixel_format, 1);
    EXPECT_EQ(WGLFLAG_ARB_create_context, 1);
}

// The only calls of the once-loaders in this process are these two tests': the first
// call loads, a later one does nothing.
TEST_F(RealContextLoad, DeviceLoadRunsOncePerProcess)
{
    initWglExtensionsForDevice(context.deviceContext());
    EXPECT_EQ(WGLFLAG_ARB_pixel_format, 1);
    EXPECT_NE(wglChoosePixelFormatARB, nullptr);
    zk::test::clearWglLoaderState();

    // The clearing above makes a second load visible: had this call loaded again, the flags would
    // be 1 and the pointer set. Zeros and null show that it did nothing.
    initWglExtensionsForDevice(context.deviceContext());
    EXPECT_EQ(WGLFLAG_VERSION_1_0, 0);
    EXPECT_EQ(WGLFLAG_ARB_pixel_format, 0);
    EXPECT_EQ(wglChoosePixelFormatARB, nullptr);
}

// This test also expects its own first call to load, so the two functions must each remember
// separately that they have run. Neither test can pass twice in one process.
TEST_F(RealContextLoad, DevicelessLoadRunsOncePerProcess)
{
    initWglExtensions();
    EXPECT_EQ(WGLFLAG_VERSION_1_0, 1);
    EXPECT_NE(wglGetExtensionsStringARB, nullptr);
    zk::test::clearWglLoaderState();

    initWglExtensions();
    EXPECT_EQ(WGLFLAG_VERSION_1_0, 0);
    EXPECT_EQ(wglGetExtensionsStringARB, nullptr);
}
} // namespace
