#pragma once
// What the tests of real contexts share: a window of their own to put a context on,
// a GlResource to keep the shared context alive, and small GL probes.

#include "context/GlContext.hpp"
#include "support/HandleOnlyWindowImpl.hpp"

#include <zk/ContextGuard.hpp>
#include <zk/GlResource.hpp>

#include <windows.h>

#include <GL/gl.h>

namespace zk::test
{
/// A plain top-level window created with the raw API, seen through the platform-window
/// base as the library's windows are.
class TestWindow : public HandleOnlyWindowImpl
{
public:
    explicit TestWindow(int width = 64, int height = 48)
        : m_handle(CreateWindowExA(0, "STATIC", "zk context test", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr))
    {
    }
    ~TestWindow() override
    {
        if (m_handle)
            DestroyWindow(m_handle);
    }

    WindowHandle getSystemHandle() const override { return m_handle; }

private:
    HWND m_handle;
};

/// Any object that needs the shared context alive.
class TestResource : public GlResource
{
};

/// The id of the context that a guard on this thread ends up with.
inline Uint64 idInsideGuard()
{
    ContextGuard guard;
    return priv::GlContext::currentContextId();
}

/// A texture name made and bound in the current context, so that other contexts can
/// recognise it when they share objects with this one.
inline GLuint makeTexture()
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFinish();
    return name;
}

inline bool isTexture(GLuint name)
{
    return glIsTexture(name) == GL_TRUE;
}
} // namespace zk::test
