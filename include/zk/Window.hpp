#pragma once

#include <zk/Clock.hpp>
#include <zk/GlResource.hpp>
#include <zk/Time.hpp>
#include <zk/WindowBase.hpp>

#include <memory>

namespace zk
{
namespace priv
{
class GlContext;
}

/// A window with an OpenGL context of its own, which shares its objects with every other
/// context of the library. The context is always deleted before the native window.
class ZK_WINDOW_API Window : public WindowBase, GlResource
{
public:
    /// A closed window, without a context.
    Window();
    /// Closes the window.
    ~Window() override;

    /// Attaches to a native window with the default context settings (OpenGL 1.1).
    void create(WindowHandle handle) override;
    /// A new window (see WindowBase::create) with the default context settings.
    void create(VideoMode mode, const String& title, Uint32 style) override;
    /// Attaches to a native window and gives it a context made from `settings`; what the
    /// driver cannot give is reported on err() (getSettings tells what it gave).
    virtual void create(WindowHandle handle, const ContextSettings& settings);
    /// A new window (see WindowBase::create) with a context made from `settings`.
    virtual void create(VideoMode mode, const String& title, Uint32 style, const ContextSettings& settings);

    /// Deletes the context, then destroys or detaches the native window.
    void close() override;

    /// Makes the window's context current on this thread (or not). False, without a
    /// message, when the window is closed or its native window was destroyed; false with
    /// a line on err when the driver refuses. The library keeps its own record of each
    /// thread's current context: code that calls wglMakeCurrent itself should first call
    /// setActive(false), or the library takes its context for still current and draws
    /// into the other one.
    bool setActive(bool active = true);

    /// What the context really got; for a closed window, the defaults.
    const ContextSettings& getSettings() const;

    /// Presents the back buffer, then sleeps out the rest of the frame-time limit.
    void display();

    /// The least time between two presentations; Time::Zero (the default after every
    /// creation) means no limit.
    void setFrameTimeLimit(Time limit);

    /// At most this many presentations a second: the frame-time limit of 1/limit
    /// seconds (cut to whole microseconds); 0 means no limit, as after every creation.
    void setFramerateLimit(unsigned int limit);

    /// Waits for the display's vertical retrace at each presentation (the WGL swap
    /// interval 1), or not (0, the default after every creation). A driver that cannot
    /// switch it says so once on err(). An attached window's context is the library's
    /// own, so this is the same for both kinds.
    void setVerticalSyncEnabled(bool enabled);

private:
    void initializeContext();

    std::unique_ptr<priv::GlContext> m_context;
    Clock m_clock;
    Time m_frameTimeLimit;
};
} // namespace zk
