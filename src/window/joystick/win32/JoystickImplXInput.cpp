// The XInput side of JoystickImpl: the controllers that XInput reads (up to four, by
// user index) take part in the DirectInput census with slots of their own, and their
// DirectInput side is left out so that no controller is reported twice.

#include "joystick/win32/JoystickBackendState.hpp"
#include "joystick/win32/JoystickHat.hpp"
#include "joystick/win32/JoystickImpl.hpp"

#include <cmath>
#include <cwctype>
#include <string>

namespace zk::priv
{
namespace
{
constexpr DWORD xinputUsers = 4;
constexpr unsigned int xinputButtonCount = 10;

// Button numbers in the order the library reports them.
constexpr WORD xinputButtons[xinputButtonCount] = {
    XINPUT_GAMEPAD_A,
    XINPUT_GAMEPAD_B,
    XINPUT_GAMEPAD_X,
    XINPUT_GAMEPAD_Y,
    XINPUT_GAMEPAD_LEFT_SHOULDER,
    XINPUT_GAMEPAD_RIGHT_SHOULDER,
    XINPUT_GAMEPAD_BACK,
    XINPUT_GAMEPAD_START,
    XINPUT_GAMEPAD_LEFT_THUMB,
    XINPUT_GAMEPAD_RIGHT_THUMB,
};

float scaleStick(SHORT value)
{
    return (static_cast<float>(value) + 0.5f) * 100.f / 32767.5f;
}

float scaleTrigger(BYTE value)
{
    return static_cast<float>(value) * 100.f / 255.f;
}

int pressedDifference(WORD buttons, WORD positive, WORD negative)
{
    return ((buttons & positive) ? 1 : 0) - ((buttons & negative) ? 1 : 0);
}

// The D-pad as a hat: opposite directions held together cancel out.
void setDpad(JoystickState& state, WORD buttons)
{
    const int right = pressedDifference(buttons, XINPUT_GAMEPAD_DPAD_RIGHT, XINPUT_GAMEPAD_DPAD_LEFT);
    const int up = pressedDifference(buttons, XINPUT_GAMEPAD_DPAD_UP, XINPUT_GAMEPAD_DPAD_DOWN);
    if (right == 0 && up == 0)
        setHatCentred(state);
    else
        setHatAngle(state, static_cast<float>(std::atan2(static_cast<double>(right), static_cast<double>(up))));
}

// NOTE: the path of a device that XInput reads holds "IG_" (its interface number), in
// whatever case the driver wrote it.
bool pathNamesXInputDevice(const wchar_t* path)
{
    std::wstring upper(path);
    for (wchar_t& unit : upper)
        unit = static_cast<wchar_t>(std::towupper(unit));
    return upper.find(L"IG_") != std::wstring::npos;
}
} // namespace

void JoystickImpl::loadXInput()
{
    JoystickBackendState& backend = joystickBackend();
    const XInputEntry entry = backend.loadXInput();
    backend.xinputModule = entry.module;
    backend.xinputGetState = entry.getState;
    if (!entry.getState && entry.module)
    {
        FreeLibrary(entry.module);
        backend.xinputModule = nullptr;
    }
}

void JoystickImpl::censusXInput()
{
    JoystickBackendState& backend = joystickBackend();
    if (!backend.xinputGetState)
        return;
    for (DWORD user = 0; user < xinputUsers; ++user)
    {
        XINPUT_STATE state{};
        if (backend.xinputGetState(user, &state) != ERROR_SUCCESS)
            continue;
        bool known = false;
        for (DeviceRecord& record : backend.deviceList)
        {
            if (record.xinputUser == static_cast<int>(user))
                known = record.plugged = true;
        }
        if (!known)
        {
            DeviceRecord record{GUID_NULL, static_cast<int>(Joystick::Count), true};
            record.xinputUser = static_cast<int>(user);
            backend.deviceList.push_back(record);
        }
    }
}

bool JoystickImpl::isXInputDevice(const GUID& instance)
{
    IDirectInputDevice8W* device = nullptr;
    if (FAILED(joystickBackend().directInput->CreateDevice(instance, &device, nullptr)) || !device)
        return false;
    DIPROPGUIDANDPATH property{};
    property.diph.dwSize = sizeof(DIPROPGUIDANDPATH);
    property.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    property.diph.dwObj = 0;
    property.diph.dwHow = DIPH_DEVICE;
    const bool described = SUCCEEDED(device->GetProperty(DIPROP_GUIDANDPATH, &property.diph));
    device->Release();
    if (!described)
        return false;
    // A driver's text need not be terminated within the record.
    property.wszPath[MAX_PATH - 1] = L'\0';
    return pathNamesXInputDevice(property.wszPath);
}

bool JoystickImpl::openXInput(unsigned int user)
{
    XINPUT_STATE state{};
    if (joystickBackend().xinputGetState(user, &state) != ERROR_SUCCESS)
        return false;
    m_xinputUser = static_cast<int>(user);
    // XInput tells neither the maker nor the product; the user index is what the
    // controller's light shows.
    m_identification = JoystickIdentification();
    m_identification.name = String("XInput Controller " + std::to_string(user + 1));
    return true;
}

JoystickCaps JoystickImpl::xinputCapabilities()
{
    JoystickCaps caps;
    caps.buttonCount = xinputButtonCount;
    for (bool& axis : caps.axes)
        axis = true;
    return caps;
}

JoystickState JoystickImpl::updateXInput() const
{
    JoystickState state;
    XINPUT_STATE input{};
    if (joystickBackend().xinputGetState(static_cast<DWORD>(m_xinputUser), &input) != ERROR_SUCCESS)
        return state;
    const XINPUT_GAMEPAD& pad = input.Gamepad;
    state.connected = true;
    // XInput's sticks point up for positive values; the library's Y axes point down.
    state.axes[Joystick::X] = scaleStick(pad.sThumbLX);
    state.axes[Joystick::Y] = -scaleStick(pad.sThumbLY);
    state.axes[Joystick::Z] = scaleTrigger(pad.bLeftTrigger);
    state.axes[Joystick::R] = scaleTrigger(pad.bRightTrigger);
    state.axes[Joystick::U] = scaleStick(pad.sThumbRX);
    state.axes[Joystick::V] = -scaleStick(pad.sThumbRY);
    setDpad(state, pad.wButtons);
    for (unsigned int button = 0; button < xinputButtonCount; ++button)
        state.buttons[button] = (pad.wButtons & xinputButtons[button]) != 0;
    return state;
}
} // namespace zk::priv
