#pragma once

#include <zk/Config.hpp>
#include <zk/Vector2.hpp>

namespace zk
{
/// The mouse buttons a window reports.
enum class MouseButton : Uint32
{
    Left = 0,     ///< left button
    Right = 1,    ///< right button
    Middle = 2,   ///< middle button (wheel press)
    XButton1 = 3, ///< first extra button
    XButton2 = 4  ///< second extra button
};

/// The wheels a window reports.
enum class MouseWheel : Uint32
{
    VerticalWheel = 0,  ///< the usual wheel
    HorizontalWheel = 1 ///< a tilting wheel or a horizontal one
};

class WindowBase;

/// The mouse as it is right now, whichever window has the focus: its buttons and the
/// cursor's position, read and set through the system.
class ZK_WINDOW_API Mouse
{
public:
    /// Whether the button is held (the physical one that the system's swapped-buttons
    /// setting makes this one).
    static bool isButtonPressed(MouseButton button);
    /// The cursor's position on the desktop, in screen pixels.
    static Vector2i getPosition();
    /// The cursor's position relative to the top-left corner of the window's client area
    /// (negative or past its size when outside). For an attached window that is the
    /// native window's own client area, a host's panel say; a closed window reads as the
    /// desktop.
    static Vector2i getPosition(const WindowBase& relativeTo);
    /// Moves the cursor to a position on the desktop; the system keeps it within any
    /// confinement in force.
    static void setPosition(const Vector2i& position);
    /// Moves the cursor to a position relative to the window's client area (as
    /// getPosition reads it); a closed window takes it as a desktop position.
    static void setPosition(const Vector2i& position, const WindowBase& relativeTo);
};
} // namespace zk
