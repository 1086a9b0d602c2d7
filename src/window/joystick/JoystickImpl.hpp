#pragma once
// The platform's joystick backend behind each slot of the joystick manager.

#if defined(_WIN32)
#include "joystick/win32/JoystickImpl.hpp"
#else
#error "zk has a joystick backend only for Windows so far"
#endif
