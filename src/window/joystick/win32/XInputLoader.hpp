#pragma once

#include "joystick/win32/JoystickImpl.hpp"

namespace zk::priv
{
/// Loads the XInput of the system folder only (see loadSystemLibrary): "xinput1_4.dll",
/// else "xinput9_1_0.dll", which every Windows since Vista has, and looks up its state
/// function. Both members are null when neither gives it.
XInputEntry loadSystemXInput();
} // namespace zk::priv
