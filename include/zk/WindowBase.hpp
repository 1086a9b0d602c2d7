#pragma once

#include <zk/Config.hpp>
#include <zk/ContextSettings.hpp>
#include <zk/Event.hpp>
#include <zk/NonCopyable.hpp>
#include <zk/String.hpp>
#include <zk/Vector2.hpp>
#include <zk/VideoMode.hpp>
#include <zk/WindowHandle.hpp>
#include <zk/WindowStyle.hpp>

#include <memory>

namespace zk
{
namespace priv
{
class WindowImpl;
}

class Cursor;

/// A window without a drawing context: either one the library creates, or an existing
/// native window it attaches to until close. At most one window holds the display in
/// fullscreen mode at a time.
///
/// A derived class that draws adds its context in its own create and close: it builds
/// the context after createPlatformWindow or attachPlatformWindow (on getPlatformWindow)
/// and before initialize, and deletes it before calling WindowBase::close, so that the
/// context never outlives the window it draws on.
///
/// The controls below act on the native window whether the library created it or
/// attached to it: a host that asks for a new title, size, position or visibility of its
/// own panel through them gets it, and stays free to change it back with Win32. What the
/// host owns and did not ask about is left alone: its cursor, until the program chooses
/// one; its confinement of the cursor; its focus, unless requestFocus asks for it. Every
/// control does nothing (or reads as nothing) while the window is closed.
class ZK_WINDOW_API WindowBase : NonCopyable
{
public:
    /// A closed window: no native window exists until create.
    WindowBase();
    /// Closes the window.
    virtual ~WindowBase();

    /// Attaches to a native window that the program created; close gives it back as it
    /// was. A handle that is not a window, or a window of another process, writes one
    /// line to err and leaves the window closed.
    ///
    /// While attached, the native window takes the mouse over its client area even if
    /// it would let it through to the window below (as a STATIC control without
    /// SS_NOTIFY does): this window then gets the mouse events there, and the window
    /// below no longer gets the clicks over it. Every message still reaches the native
    /// window's own procedure after this window has seen it.
    virtual void create(WindowHandle handle);

    /// A new window whose client area has the mode's size. Resize or Close implies
    /// Titlebar; Fullscreen falls back to a windowed or a valid mode when it cannot be
    /// had as asked (each fallback writes a line to err).
    virtual void create(VideoMode mode, const String& title, Uint32 style);

    /// Destroys a created window or detaches from an attached one.
    virtual void close();

    /// Whether a native window is created or attached. False as well once somebody else
    /// destroyed the native window: its last event is then Closed, and the window's
    /// other operations do nothing until it is closed or created again.
    bool isOpen() const;

    /// The size of the client area, following it as it changes; while the area is empty
    /// (the window minimised, a panel sized to nothing), the last size it had.
    Vector2u getSize() const;

    /// The native window, or null while closed.
    WindowHandle getSystemHandle() const;

    /// Sets the text of the title bar (the native window's text, as Win32 reads it with
    /// GetWindowTextW), characters outside the basic plane included.
    void setTitle(const String& title);
    /// The screen position of the window's outer top-left corner; for an attached child
    /// window (a host's panel), its place within its parent's client area.
    Vector2i getPosition() const;
    /// Moves the window's outer top-left corner there (for an attached child window,
    /// within its parent's client area). A grabbed cursor's confinement moves with it.
    void setPosition(const Vector2i& position);
    /// Gives the client area this size, the frame growing round it. A size without
    /// pixels is refused with a line on err(); when the system gives another size (it
    /// keeps a window with a title bar wide enough for its buttons), a line on err() says
    /// which, and getSize tells it.
    void setSize(const Vector2u& size);
    /// Shows or hides the window; every creation shows it.
    void setVisible(bool visible);
    /// Whether the window has the keyboard focus: it is the foreground window, or (an
    /// attached child) holds the focus within the foreground window.
    bool hasFocus() const;
    /// Asks for the focus: the window (an attached child with its top-level window) is
    /// brought to the front when the program already has the foreground; otherwise the
    /// system lets no program take it, and the window's taskbar button flashes instead.
    void requestFocus();
    /// Whether a held key gives a KeyPressed and TextEntered event for each repeat (the
    /// default after every creation) or only for the first press. Only the library's
    /// events change: an attached window's own procedure still gets every message.
    void setKeyRepeatEnabled(bool enabled);
    /// Shows or hides the cursor over the client area (shown after every creation).
    /// Over an attached window, the host's procedure still sees the system's question
    /// for the cursor; a hidden cursor or one chosen with setMouseCursor then wins.
    void setMouseCursorVisible(bool visible);
    /// Confines the cursor to the client area (or frees it). The confinement is lifted
    /// while the window loses the focus or is moved or resized by the user, and comes
    /// back when that ends. A confinement that somebody else set, the host say, is never
    /// lifted or replaced: the grab waits until it is gone.
    void setMouseCursorGrabbed(bool grabbed);
    /// Shows this cursor over the client area, for as long as the window shows it (the
    /// Cursor object may go). A cursor that holds nothing yet changes nothing.
    void setMouseCursor(const Cursor& cursor);

    /// Takes the oldest pending event out of the window's queue; when the queue is empty,
    /// first reads the joysticks and, for a window the library created, handles the
    /// pending messages of the windows the library created (the owner of an attached
    /// window runs its own message loop; the thread's own messages, WM_QUIT among them,
    /// and those of the program's other windows stay for it). False when there is none.
    /// The queue keeps only the newest events of a window nobody polls.
    bool pollEvent(Event& event);

    /// Joystick axes that moved less than this (in the -100 to 100 range) since their
    /// last event give none; 0.1 by default.
    void setJoystickThreshold(float threshold);

    /// The window that holds the display in fullscreen mode; null when none does.
    static const WindowBase* getFullscreenWindow();
    /// Records which window holds the display in fullscreen mode (null for none).
    static void setFullscreenWindow(const WindowBase* window);

protected:
    /// Called at the end of every creation.
    virtual void onCreate();
    /// Called as soon as the client area has a new size, which getSize already gives:
    /// from inside the window's message handling, so for an attached window while the
    /// host's loop dispatches its messages. The Resized event comes with the new size
    /// too, once an interactive resize is over.
    virtual void onResize();

    /// Applies the style and fullscreen rules and creates the platform window; returns
    /// the mode really used (another one when the requested mode is not available).
    VideoMode createPlatformWindow(VideoMode mode, const String& title, Uint32 style,
                                   const ContextSettings& settings);
    /// Attaches the platform window to an existing native window.
    void attachPlatformWindow(WindowHandle handle);
    /// Shows the window, caches its size and calls onCreate.
    void initialize();
    /// Deletes the platform window and gives up the fullscreen display if this held it.
    void destroyPlatformWindow();
    /// The platform window; null while closed.
    priv::WindowImpl* getPlatformWindow() const;

private:
    void adoptPlatformWindow(std::unique_ptr<priv::WindowImpl> impl);
    void takeSize(Vector2u size);

    std::unique_ptr<priv::WindowImpl> m_impl;
    Vector2u m_size;
};
} // namespace zk
