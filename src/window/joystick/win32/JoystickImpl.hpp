#pragma once

#include <zk/Joystick.hpp>
#include <zk/NonCopyable.hpp>
#include <zk/Time.hpp>

#ifndef DIRECTINPUT_VERSION
#define DIRECTINPUT_VERSION 0x0800
#endif
#include <windows.h>
#include <mmsystem.h>
#include <dinput.h>
#include <xinput.h>

namespace zk::priv
{
/// The winmm joystick functions the backend calls; tests put their own in place.
struct WinmmJoystickFunctions
{
    MMRESULT(WINAPI* getPosEx)(UINT joystickId, LPJOYINFOEX info);
    MMRESULT(WINAPI* getDevCaps)(UINT_PTR joystickId, LPJOYCAPSW caps, UINT capsSize);
};

using DirectInput8CreateFunction = HRESULT(WINAPI*)(HINSTANCE, DWORD, REFIID, LPVOID*, LPUNKNOWN);

/// Where DirectInput comes from: the loaded module (freed at clean-up; may be null) and
/// its creation function (null when DirectInput is not available).
struct DirectInputEntry
{
    HMODULE module = nullptr;
    DirectInput8CreateFunction create = nullptr;
};

using DirectInputLoader = DirectInputEntry (*)();

using XInputGetStateFunction = DWORD(WINAPI*)(DWORD userIndex, XINPUT_STATE* state);

/// Where XInput comes from: the loaded module (freed at clean-up; may be null) and its
/// state function (null when XInput is not available).
struct XInputEntry
{
    HMODULE module = nullptr;
    XInputGetStateFunction getState = nullptr;
};

using XInputLoader = XInputEntry (*)();

/// The current time on a monotonic clock, as the winmm connection cache reads it.
using TimeSource = Time (*)();

/// One joystick slot on Windows, read through DirectInput 8 when the system offers it
/// and through winmm otherwise. The choice is made once by initialize() and shared by
/// every slot, as are the census of attached devices and the winmm connection cache.
/// Beside DirectInput, the XInput controllers are read through XInput when the system
/// has it (DirectInput sees their two triggers as one axis): the census gives them
/// slots of their own and leaves their DirectInput side out.
class JoystickImpl : NonCopyable
{
public:
    JoystickImpl();
    ~JoystickImpl();

    /// Chooses the service (DirectInput, else winmm) and takes a first census.
    static void initialize();
    static void cleanup();

    /// Whether a device occupies the slot. On winmm this may probe the slot, at most
    /// once per connectionRecheckDelay and never in lazy mode.
    static bool isConnected(unsigned int index);

    /// On while the process has library windows: a hidden window then hears of devices
    /// arriving and leaving and takes a census for each, and the winmm path trusts its
    /// cache instead of probing on its own. Stays off when that window cannot listen.
    /// Call it on the thread that runs the windows' message loop.
    static void setLazyUpdates(bool status);

    /// A fresh census of every slot; to be run when devices arrive or leave.
    static void updateConnections();

    bool open(unsigned int index);
    void close();
    JoystickCaps getCapabilities() const;
    JoystickIdentification getIdentification() const;
    JoystickState update();

    /// True while the DirectInput path is in use.
    static bool usesDirectInput();
    /// True while XInput controllers are read through XInput.
    static bool usesXInput();

    /// Test seams; each takes effect at the next initialize(). Null restores the system's.
    static void setWinmmFunctions(const WinmmJoystickFunctions* functions);
    static void setDirectInputLoader(DirectInputLoader loader);
    static void setXInputLoader(XInputLoader loader);
    static void setTimeSource(TimeSource source);

private:
    // winmm path
    static bool probeWinmm(unsigned int index);
    bool openWinmm(unsigned int index);
    JoystickCaps getCapabilitiesWinmm() const;
    JoystickState updateWinmm();

    // XInput controllers, beside DirectInput
    static void loadXInput();
    static void censusXInput();
    static bool isXInputDevice(const GUID& instance);
    bool openXInput(unsigned int user);
    JoystickState updateXInput() const;
    static JoystickCaps xinputCapabilities();

    // DirectInput path
    static void updateConnectionsDirectInput();
    static BOOL CALLBACK enumerateDeviceCallback(LPCDIDEVICEINSTANCEW instance, LPVOID context);
    static BOOL CALLBACK enumerateObjectCallback(LPCDIDEVICEOBJECTINSTANCEW object, LPVOID context);
    bool openDirectInput(unsigned int index);
    void resetDirectInput();
    void readVendorProduct();
    void readProductName();
    bool describeDevice();
    bool makeAxesAbsolute();
    bool askForBuffer();
    bool isRejected() const;
    void reject() const;
    void releaseDevice();
    void mapAxis(const DIDEVICEOBJECTINSTANCEW& object);
    void mapHat(const DIDEVICEOBJECTINSTANCEW& object);
    void mapButton();
    JoystickCaps getCapabilitiesDirectInput() const;
    JoystickState updateDirectInputBuffered();
    HRESULT readBufferedEvents(bool& eventsLost);
    bool readWholeState(JoystickState& state);
    bool checkRead(HRESULT result, const char* failure);
    void decodeState(const DIJOYSTATE2& data, JoystickState& state) const;
    JoystickState updateDirectInputPolled();
    void applyEvent(const DIDEVICEOBJECTDATA& event);

    unsigned int m_index = 0;
    JOYCAPSW m_caps{};
    IDirectInputDevice8W* m_device = nullptr;
    DIDEVCAPS m_deviceCaps{};
    int m_axisOffsets[Joystick::AxisCount];
    int m_buttonOffsets[Joystick::ButtonCount];
    JoystickIdentification m_identification;
    JoystickState m_bufferedState;
    /// m_bufferedState has been read whole since the device was opened.
    bool m_bufferedStateKnown = false;
    bool m_buffered = false;
    /// The XInput user index of the controller open in this slot; -1 for none.
    int m_xinputUser = -1;
};
} // namespace zk::priv
