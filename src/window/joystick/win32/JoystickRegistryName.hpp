#pragma once

#include <zk/String.hpp>

#include <windows.h>

namespace zk::priv
{
/// The display name that the joystick settings in the registry give the winmm joystick
/// in this slot, found through the driver's registry key name (at most 32 characters,
/// as in JOYCAPSW). Read only. Each failure writes one line to err() and gives
/// "Unknown Joystick".
String joystickRegistryName(unsigned int index, const WCHAR (&registryKey)[32]);
} // namespace zk::priv
