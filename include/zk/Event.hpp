#pragma once

#include <zk/Config.hpp>
#include <zk/Keyboard.hpp>
#include <zk/Mouse.hpp>

namespace zk
{
/// What happened to a window.
enum class EventType : Uint32
{
    Closed = 0,                  ///< no payload
    Resized = 1,                 ///< size
    LostFocus = 2,               ///< no payload
    GainedFocus = 3,             ///< no payload
    TextEntered = 4,             ///< text
    KeyPressed = 5,              ///< key
    KeyReleased = 6,             ///< key
    MouseWheelMoved = 7,         ///< mouseWheel
    MouseWheelScrolled = 8,      ///< mouseWheelScroll
    MouseButtonPressed = 9,      ///< mouseButton
    MouseButtonReleased = 10,    ///< mouseButton
    MouseMoved = 11,             ///< mouseMove
    MouseEntered = 12,           ///< no payload
    MouseLeft = 13,              ///< no payload
    JoystickButtonPressed = 14,  ///< joystickButton
    JoystickButtonReleased = 15, ///< joystickButton
    JoystickMoved = 16,          ///< joystickMove
    JoystickConnected = 17,      ///< joystickConnect
    JoystickDisconnected = 18    ///< joystickConnect
};

/// The new size of the client area, in pixels.
struct SizeEvent
{
    Uint32 width;  ///< client width
    Uint32 height; ///< client height
};

/// A key and the modifier keys held when its message was handled.
struct KeyEvent
{
    Key code;          ///< meaning under the current layout; Key::Unknown when none
    Scancode scancode; ///< physical position; Scancode::Unknown when none
    bool alt;          ///< an Alt key was held
    bool control;      ///< a Control key was held
    bool shift;        ///< a Shift key was held
    bool system;       ///< a Windows key was held
};

/// A character typed, as the keyboard layout produced it.
struct TextEvent
{
    Uint32 unicode; ///< UTF-32 code point
};

/// The mouse moved over the window; positions are relative to the top-left corner of
/// the client area.
struct MouseMoveEvent
{
    Int32 x; ///< from the left edge of the client area
    Int32 y; ///< from the top edge of the client area
};

/// A mouse button pressed or released, at a position relative to the top-left corner
/// of the client area.
struct MouseButtonEvent
{
    MouseButton button; ///< which button
    Int32 x;            ///< from the left edge of the client area
    Int32 y;            ///< from the top edge of the client area
};

/// Whole notches of the vertical wheel, positive away from the user.
struct MouseWheelEvent
{
    Int32 delta; ///< notches turned
    Int32 x;     ///< from the left edge of the client area
    Int32 y;     ///< from the top edge of the client area
};

/// Notches including fractions, of either wheel.
struct MouseWheelScrollEvent
{
    MouseWheel wheel; ///< which wheel
    float delta;      ///< positive away from the user (vertical) or to the left (horizontal)
    Int32 x;          ///< from the left edge of the client area
    Int32 y;          ///< from the top edge of the client area
};

/// A joystick slot (0 to Joystick::Count - 1) that gained or lost its device.
struct JoystickConnectEvent
{
    Uint32 joystickId; ///< the slot, 0 to Joystick::Count - 1
};

/// A joystick button pressed or released.
struct JoystickButtonEvent
{
    Uint32 joystickId; ///< the slot, 0 to Joystick::Count - 1
    Uint32 button;     ///< 0 to Joystick::ButtonCount - 1
};

/// An axis that moved by at least the window's joystick threshold since its last event.
struct JoystickMoveEvent
{
    Uint32 joystickId; ///< the slot, 0 to Joystick::Count - 1
    Uint32 axis;       ///< a Joystick::Axis
    float position;    ///< -100 to 100
};

/// A plain value: only the payload member named beside its type is meaningful, and
/// payload-less types leave the union's bytes unset.
struct Event
{
    EventType type; ///< what happened; it names the payload member to read

    union
    {
        SizeEvent size;                         ///< for Resized
        KeyEvent key;                           ///< for KeyPressed, KeyReleased
        TextEvent text;                         ///< for TextEntered
        MouseMoveEvent mouseMove;               ///< for MouseMoved
        MouseButtonEvent mouseButton;           ///< for MouseButtonPressed, MouseButtonReleased
        MouseWheelEvent mouseWheel;             ///< for MouseWheelMoved
        MouseWheelScrollEvent mouseWheelScroll; ///< for MouseWheelScrolled
        JoystickConnectEvent joystickConnect;   ///< for JoystickConnected, JoystickDisconnected
        JoystickButtonEvent joystickButton;     ///< for JoystickButtonPressed, JoystickButtonReleased
        JoystickMoveEvent joystickMove;         ///< for JoystickMoved
    };
};
} // namespace zk
