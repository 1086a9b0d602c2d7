#include "InputImpl.hpp"

#include "win32/KeyMapping.hpp"

#include <windows.h>

namespace zk::priv
{
namespace
{
bool isHeld(int virtualKey)
{
    // The asynchronous state follows the keyboard itself, not the messages that the
    // calling thread has handled so far: it is right without the focus too.
    return virtualKey != 0 && (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

int buttonVirtualKey(MouseButton button)
{
    // NOTE: the key state of the mouse buttons is that of the physical ones; with the
    // buttons swapped, the primary (left) button is the physical right one.
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    switch (button)
    {
        case MouseButton::Left: return swapped ? VK_RBUTTON : VK_LBUTTON;
        case MouseButton::Right: return swapped ? VK_LBUTTON : VK_RBUTTON;
        case MouseButton::Middle: return VK_MBUTTON;
        case MouseButton::XButton1: return VK_XBUTTON1;
        case MouseButton::XButton2: return VK_XBUTTON2;
    }
    return 0;
}
} // namespace

bool InputImpl::isKeyPressed(Key key)
{
    return isHeld(keyToVirtualKey(key));
}

bool InputImpl::isKeyPressed(Scancode code)
{
    return isHeld(positionToVirtualKey(code, &MapVirtualKeyW));
}

bool InputImpl::isMouseButtonPressed(MouseButton button)
{
    return isHeld(buttonVirtualKey(button));
}

Vector2i InputImpl::getMousePosition(WindowHandle relativeTo)
{
    POINT point{};
    GetCursorPos(&point);
    if (relativeTo)
        ScreenToClient(relativeTo, &point);
    return Vector2i(point.x, point.y);
}

void InputImpl::setMousePosition(const Vector2i& position, WindowHandle relativeTo)
{
    POINT point = {position.x, position.y};
    if (relativeTo)
        ClientToScreen(relativeTo, &point);
    SetCursorPos(point.x, point.y);
}
} // namespace zk::priv
