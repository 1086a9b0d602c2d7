#pragma once

#include "joystick/win32/JoystickImpl.hpp"

namespace zk::priv
{
/// Loads "dinput8.dll" from the system folder only, never through the default search
/// order (which would run a DLL of that name planted beside the program or in the
/// working directory), and looks up its creation function. Both members are null when
/// either step fails.
DirectInputEntry loadSystemDirectInput();
} // namespace zk::priv
