#pragma once

#include "context/GlContext.hpp"
#include "gl/WglFunctions.hpp"

#include <windows.h>

#include <vector>

namespace zk::priv
{
class WindowImpl;

/// An OpenGL context on WGL: on a window, or offscreen in a pixel buffer (when the
/// driver has them and there is a context to borrow a device context from) or else in
/// a hidden window of its own. Every context shares its objects with `shared`, which is
/// null only for the shared context itself; that one starts in a hidden window and
/// moves into a pixel buffer when the driver has them, so that it does not depend on
/// the thread that made it (a window goes with its thread). Construction never fails
/// outright: what fails is reported on err and leaves the later handles null.
class WglContext : public GlContext
{
public:
    /// Offscreen, 1 x 1, default settings.
    explicit WglContext(WglContext* shared);
    /// Offscreen, `width` x `height`.
    WglContext(WglContext* shared, const ContextSettings& settings, unsigned int width, unsigned int height);
    /// On the owner's window, with a pixel format chosen for `bitsPerPixel`.
    WglContext(WglContext* shared, const ContextSettings& settings, const WindowImpl& owner,
               unsigned int bitsPerPixel);
    ~WglContext() override;

    void swapBuffers() override;
    void setVsync(bool enabled) override;

    HWND window() const { return m_window; }
    HDC deviceContext() const { return m_deviceContext; }
    HGLRC renderingContext() const { return m_renderingContext; }
    bool usesPbuffer() const { return m_pbuffer != nullptr; }
    bool ownsWindow() const { return m_ownsWindow; }

protected:
    bool makeThreadCurrent(bool current) override;
    std::unique_ptr<Leftover> leaveBehind() override;

private:
    void createOffscreenSurface(const WglContext* shared, unsigned int width, unsigned int height,
                                unsigned int bitsPerPixel);
    bool createPbuffer(const WglContext& shared, unsigned int width, unsigned int height,
                       unsigned int bitsPerPixel);
    void createHiddenWindow(unsigned int width, unsigned int height, unsigned int bitsPerPixel);
    void createRenderingContext(const WglContext* shared);
    bool createWithAttributes(HGLRC sharedHandle, const WglContext* shared);
    void createClassic(HGLRC sharedHandle, const WglContext* shared);
    void moveIntoPbuffer(unsigned int width, unsigned int height);

    HWND m_window = nullptr;
    HPBUFFERARB m_pbuffer = nullptr;
    HDC m_deviceContext = nullptr;
    HGLRC m_renderingContext = nullptr;
    bool m_ownsWindow = false;
};

/// wglMakeCurrent as every binding change of a context calls it, so that tests can stand
/// in for a driver that refuses one, as they do through the extension pointers.
extern BOOL(WINAPI* wglMakeCurrentCall)(HDC deviceContext, HGLRC renderingContext);

/// The attribute list asking wglCreateContextAttribsARB for `settings`: the version
/// unless it is 1.0 or 1.1, then profile and flags when the driver knows profiles.
/// Without profiles, Core and Debug are dropped from `settings` (with a notice on err).
std::vector<int> contextAttributes(ContextSettings& settings, bool profilesSupported);

/// After a refused attempt: drop the flags first, then one minor version at a time
/// (each with the flags of `request` again), 1.0 stepping to 0.9. False once the major
/// version reaches 0: nothing is left to try.
bool stepDownRequest(ContextSettings& settings, const ContextSettings& request);
} // namespace zk::priv
