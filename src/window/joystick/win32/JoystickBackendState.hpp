#pragma once

#include "joystick/win32/DeviceNotifierWin32.hpp"
#include "joystick/win32/JoystickImpl.hpp"

#include <memory>
#include <utility>
#include <vector>

namespace zk::priv
{
/// A game controller found by the DirectInput census.
struct DeviceRecord
{
    GUID instance;
    int index;           ///< its slot; Joystick::Count while it waits for one
    bool plugged;        ///< seen by the census under way
    int xinputUser = -1; ///< an XInput controller's user index; -1 for a DirectInput device
    /// A DirectInput device that is an XInput controller read through XInput: it never
    /// takes a slot, so that the controller is not reported twice.
    bool readThroughXInput = false;
};

/// The winmm path's last probe of one slot.
struct ConnectionCacheEntry
{
    bool connected = false;
    Time probed; ///< when the slot was last probed, on the backend's time source
};

/// What every slot of the Windows joystick backend shares.
struct JoystickBackendState
{
    HMODULE dinput8Module = nullptr;
    IDirectInput8W* directInput = nullptr;
    HMODULE xinputModule = nullptr;
    XInputGetStateFunction xinputGetState = nullptr; ///< non-null exactly while XInput is in use
    bool lazyUpdates = false;
    std::unique_ptr<DeviceNotifierWin32> notifier; ///< exists exactly while lazyUpdates is on
    unsigned int connectionUpdates = 0;            ///< censuses taken so far
    ConnectionCacheEntry connectionCache[Joystick::Count];
    std::vector<DeviceRecord> deviceList;
    std::vector<std::pair<Uint32, Uint32>> rejectedDevices; ///< (vendor, product), never reopened

    WinmmJoystickFunctions winmm;
    DirectInputLoader loadDirectInput;
    XInputLoader loadXInput;
    TimeSource now;
};

JoystickBackendState& joystickBackend();

/// The minimum age of a winmm cache entry before the slot is probed again.
constexpr Time connectionRecheckDelay = milliseconds(500);
} // namespace zk::priv
