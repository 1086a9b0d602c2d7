#pragma once
// What the windowing tests read of the Windows joystick backend's shared state: whether
// the library windows have it listen for devices through its hidden window, and how
// many censuses it has taken.

#include "joystick/win32/JoystickBackendState.hpp"

namespace zk::test
{
inline bool joystickLazyUpdatesOn()
{
    return priv::joystickBackend().lazyUpdates;
}

inline unsigned int joystickCensusCount()
{
    return priv::joystickBackend().connectionUpdates;
}
} // namespace zk::test
