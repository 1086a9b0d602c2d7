/*
 * Sets up a bare OpenGL context on a window and fills textures for it, so that hand-written draws
 * need only vertex pointers and a draw call. The constructor leaves its context current, and
 * uploads and the vsync switch act on whichever context is current at the time of the call.
 */
#include "Baseline.hpp"

namespace zk::bench
{
namespace
{
// WGL_EXT_swap_control, looked up at run time like any extension.
using SwapIntervalFunction = BOOL(WINAPI*)(int);

// Not in the Windows SDK's OpenGL 1.1 header.
constexpr GLenum clampToEdge = 0x812F;
} // namespace

BaselineContext::BaselineContext(HWND window, int width, int height, int pixelFormat)
    : m_window(window), m_deviceContext(GetDC(window))
{
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof(format);
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 32;
    format.cAlphaBits = 8;
    // An index given by the caller skips the choice; DescribePixelFormat then overwrites the
    // request with what that index really offers.
    const int index = pixelFormat != 0 ? pixelFormat : ChoosePixelFormat(m_deviceContext, &format);
    DescribePixelFormat(m_deviceContext, index, sizeof(format), &format);
    // Returning here leaves m_context null, which valid() reports; the destructor still releases
    // the device context.
    if (index == 0 || !SetPixelFormat(m_deviceContext, index, &format))
        return;
    m_context = wglCreateContext(m_deviceContext);
    if (!m_context)
        return;
    // Must come before the calls below: wglGetProcAddress and every gl call need a current
    // context.
    makeCurrent();
    disableVsync();
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is height and top is 0, so y grows downwards: y = 0 maps to +1, the top edge, and y =
    // height to -1.
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glClearColor(0, 0, 0, 1);
}

BaselineContext::~BaselineContext()
{
    if (m_context)
    {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(m_context);
    }
    ReleaseDC(m_window, m_deviceContext);
}

void BaselineContext::makeCurrent() const
{
    wglMakeCurrent(m_deviceContext, m_context);
}

void BaselineContext::swapBuffers() const
{
    SwapBuffers(m_deviceContext);
}

// The new texture stays bound on return, and the benchmarks draw with it without binding again.
// Rows are width * 4 bytes, so the default 4-byte unpack alignment adds no padding.
GLuint uploadTexture(const unsigned char* rgba, int width, int height)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, clampToEdge);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, clampToEdge);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return name;
}

void disableVsync()
{
    const auto setInterval =
        reinterpret_cast<SwapIntervalFunction>(reinterpret_cast<void*>(wglGetProcAddress("wglSwapIntervalEXT")));
    // Null when the driver lacks the extension; the swap interval then stays as it was.
    if (setInterval)
        setInterval(0);
}
} // namespace zk::bench
