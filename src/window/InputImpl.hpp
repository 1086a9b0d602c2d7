#pragma once

#include <zk/Keyboard.hpp>
#include <zk/Mouse.hpp>
#include <zk/Vector2.hpp>
#include <zk/WindowHandle.hpp>

namespace zk::priv
{
/// The system's own view of the keyboard and the mouse, as the public Keyboard and Mouse
/// read it. Implemented per platform (win32/InputImpl.cpp).
class InputImpl
{
public:
    static bool isKeyPressed(Key key);
    static bool isKeyPressed(Scancode code);
    static bool isMouseButtonPressed(MouseButton button);
    /// Desktop coordinates, or those of the client area of `relativeTo` when it is set.
    static Vector2i getMousePosition(WindowHandle relativeTo);
    static void setMousePosition(const Vector2i& position, WindowHandle relativeTo);
};
} // namespace zk::priv
