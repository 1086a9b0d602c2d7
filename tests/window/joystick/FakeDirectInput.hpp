#pragma once

#include "joystick/win32/JoystickImpl.hpp"

#include <deque>
#include <string>
#include <vector>

namespace zk::test
{
/// What one scripted game controller reports and how it answers; the counters show what
/// the backend asked of it.
struct ScriptedDevice
{
    explicit ScriptedDevice(unsigned long id);

    GUID instance;
    std::wstring name = L"Scripted Pad";
    std::wstring path = L"\\\\?\\hid#vid_045e&pid_0001#7&1&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}";
    HRESULT createResult = DI_OK;
    HRESULT vidPidResult = DI_OK;
    DWORD vidPid = 0; ///< product in the high word, vendor in the low word
    HRESULT dataFormatResult = DI_OK;
    HRESULT capabilitiesResult = DI_OK;
    HRESULT enumObjectsResult = DI_OK;
    HRESULT rangeResult = DI_OK;
    std::vector<DIDEVICEOBJECTINSTANCEW> objects;
    DWORD axisMode = DIPROPAXISMODE_ABS;
    bool axisModeFixed = false; ///< ignores requests to change the axis mode
    HRESULT axisModeResult = DI_OK;
    HRESULT bufferSizeResult = DI_OK;

    std::deque<HRESULT> readResults;        ///< one per read call; DI_OK once used up
    std::vector<DIDEVICEOBJECTDATA> events; ///< handed out by the next successful buffered read
    DIJOYSTATE2 polled{};

    int creations = 0;
    int liveDevices = 0;
    int dataFormatsSet = 0;
    int acquires = 0;
    int rangesSet = 0;
    const DIDATAFORMAT* dataFormat = nullptr;
};

/// Device objects as a driver enumerates them.
DIDEVICEOBJECTINSTANCEW axisObject(const GUID& type, DWORD instance);
DIDEVICEOBJECTINSTANCEW hatObject(DWORD instance);
DIDEVICEOBJECTINSTANCEW buttonObject(DWORD instance);

DIDEVICEOBJECTDATA deviceEvent(DWORD offset, DWORD data);

/// A DirectInput 8 that lists the scripted devices in `attached`, in that order.
class FakeDirectInput
{
public:
    std::vector<ScriptedDevice*> attached;
    HRESULT enumResult = DI_OK;
    HRESULT createResult = DI_OK;

    /// References the backend holds on the interface.
    int references() const;

    /// Installs this fake as the process's DirectInput until the next install(), beside
    /// no XInput (a stand-in XInput installed after it takes that place).
    void install();
    static void uninstall();
};
} // namespace zk::test
