#pragma once
// The records the joystick manager keeps per slot, shared by every platform backend, and
// the platform's JoystickImpl.

#include <zk/Joystick.hpp>
#include <zk/String.hpp>

namespace zk::priv
{
/// Last state read from a joystick. The default is a disconnected device at rest.
struct JoystickState
{
    bool connected = false;
    float axes[Joystick::AxisCount] = {}; ///< -100 to 100, indexed by Joystick::Axis
    bool buttons[Joystick::ButtonCount] = {};
};

/// What a device offers, read when it is opened.
struct JoystickCaps
{
    Uint32 buttonCount = 0; ///< at most Joystick::ButtonCount
    bool axes[Joystick::AxisCount] = {};
};

/// Who a device is, read when it is opened.
struct JoystickIdentification
{
    String name = String("No Joystick");
    Uint32 vendorId = 0;  ///< 0 when the device does not report it
    Uint32 productId = 0; ///< 0 when the device does not report it
};
} // namespace zk::priv

#if defined(_WIN32)
#include "window/win32/JoystickImpl.hpp"
#endif
