#pragma once
// The platform's own limit: Win32, WGL and OpenGL 1.1 client arrays written by hand,
// doing the least work that gives the library's pixels.

#include <windows.h>

#include <GL/gl.h>

namespace zk::bench
{
/// A context of its own on a window, with the fixed state a 2D draw needs set once:
/// a top-left origin in pixels, textures on, alpha blending, vertex and texture arrays.
class BaselineContext
{
public:
    /// `pixelFormat` 0 lets ChoosePixelFormat pick one; else that format's index.
    BaselineContext(HWND window, int width, int height, int pixelFormat = 0);
    ~BaselineContext();
    BaselineContext(const BaselineContext&) = delete;
    BaselineContext& operator=(const BaselineContext&) = delete;

    bool valid() const { return m_context != nullptr; }
    void makeCurrent() const;
    void swapBuffers() const;

private:
    HWND m_window;
    HDC m_deviceContext;
    HGLRC m_context = nullptr;
};

/// Uploads RGBA pixels as a texture with nearest sampling and edge clamping, like the
/// library's default; returns its name.
GLuint uploadTexture(const unsigned char* rgba, int width, int height);

/// Turns vertical sync off for the current context's window when the driver can.
void disableVsync();
} // namespace zk::bench
