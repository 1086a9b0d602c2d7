#include "window/InputImpl.hpp"

#include "window/win32/KeyMapping.hpp"

#include <windows.h>

#include <cstddef>

namespace zk::priv
{
namespace
{
struct FixedPosition
{
    UINT code;
    int virtualKey;
};

// NOTE: the keypad and the keys sent with the 0xE0 prefix mean the same under every
// layout, and the system's scan-code mapping gets several of them wrong for key state:
// it gives the keypad's digits their Num Lock off meaning (the navigation keys', which
// the dedicated keys share), takes plain 0x45 for Num Lock where key messages report
// Pause, and many systems ignore the prefix altogether.
constexpr FixedPosition plainPositions[] = {
    {0x37, VK_MULTIPLY}, {0x45, VK_PAUSE},   {0x47, VK_NUMPAD7}, {0x48, VK_NUMPAD8}, {0x49, VK_NUMPAD9},
    {0x4A, VK_SUBTRACT}, {0x4B, VK_NUMPAD4}, {0x4C, VK_NUMPAD5}, {0x4D, VK_NUMPAD6}, {0x4E, VK_ADD},
    {0x4F, VK_NUMPAD1},  {0x50, VK_NUMPAD2}, {0x51, VK_NUMPAD3}, {0x52, VK_NUMPAD0}, {0x53, VK_DECIMAL},
};

constexpr FixedPosition extendedPositions[] = {
    {0x10, VK_MEDIA_PREV_TRACK},
    {0x19, VK_MEDIA_NEXT_TRACK},
    {0x1C, VK_RETURN},
    {0x1D, VK_RCONTROL},
    {0x20, VK_VOLUME_MUTE},
    {0x21, VK_LAUNCH_APP1},
    {0x22, VK_MEDIA_PLAY_PAUSE},
    {0x24, VK_MEDIA_STOP},
    {0x2E, VK_VOLUME_DOWN},
    {0x30, VK_VOLUME_UP},
    {0x32, VK_BROWSER_HOME},
    {0x35, VK_DIVIDE},
    {0x37, VK_SNAPSHOT},
    {0x38, VK_RMENU},
    {0x45, VK_NUMLOCK},
    {0x47, VK_HOME},
    {0x48, VK_UP},
    {0x49, VK_PRIOR},
    {0x4B, VK_LEFT},
    {0x4D, VK_RIGHT},
    {0x4F, VK_END},
    {0x50, VK_DOWN},
    {0x51, VK_NEXT},
    {0x52, VK_INSERT},
    {0x53, VK_DELETE},
    {0x5B, VK_LWIN},
    {0x5C, VK_RWIN},
    {0x5D, VK_APPS},
    {0x65, VK_BROWSER_SEARCH},
    {0x66, VK_BROWSER_FAVORITES},
    {0x67, VK_BROWSER_REFRESH},
    {0x68, VK_BROWSER_STOP},
    {0x69, VK_BROWSER_FORWARD},
    {0x6A, VK_BROWSER_BACK},
    {0x6B, VK_LAUNCH_APP1},
    {0x6C, VK_LAUNCH_MAIL},
    {0x6D, VK_LAUNCH_MEDIA_SELECT},
};

template <std::size_t count>
int fixedVirtualKey(const FixedPosition (&table)[count], UINT code)
{
    for (const FixedPosition& position : table)
    {
        if (position.code == code)
            return position.virtualKey;
    }
    return 0;
}

// The virtual-key code at a key position under the current layout.
int positionVirtualKey(Scancode position)
{
    const ScanCode scanCode = scancodeToScanCode(position);
    if (scanCode.code == 0)
        return 0;
    if (scanCode.extended)
        return fixedVirtualKey(extendedPositions, scanCode.code);
    if (const int fixed = fixedVirtualKey(plainPositions, scanCode.code))
        return fixed;
    // The layout decides the rest: on a French keyboard the position of Q holds A.
    return static_cast<int>(MapVirtualKeyW(scanCode.code, MAPVK_VSC_TO_VK_EX));
}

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
    return isHeld(positionVirtualKey(code));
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
