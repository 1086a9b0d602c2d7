#pragma once

#include "joystick/win32/JoystickImpl.hpp"

namespace zk::test
{
/// The stand-in XInput DLL of the build (tests/joystick/XInputStandIn.c), loaded by
/// its full path: the backend reads its scripted pads through the DLL's own
/// XInputGetState, handed in as the process's XInput until the next install().
class StandInXInput
{
public:
    StandInXInput();
    ~StandInXInput();
    StandInXInput(const StandInXInput&) = delete;
    StandInXInput& operator=(const StandInXInput&) = delete;

    /// Whether the DLL loaded, with all its functions.
    bool isLoaded() const { return m_getState != nullptr; }

    /// Plugs in (with that state) or unplugs the pad of one XInput user index.
    void plug(DWORD user, const XINPUT_GAMEPAD& pad = XINPUT_GAMEPAD{});
    void unplug(DWORD user);
    /// How many times the pad's state was read.
    DWORD reads(DWORD user) const;

    /// The DLL's XInputGetState becomes the backend's XInput at its next initialize().
    void install();
    /// The backend finds no XInput at its next initialize().
    static void installNone();
    /// The system's XInput again.
    static void uninstall();

    /// The DLL's file beside the test programs.
    static const char* fileName();

private:
    using Script = void(WINAPI*)(DWORD, BOOL, const XINPUT_GAMEPAD*);
    using Reads = DWORD(WINAPI*)(DWORD);

    HMODULE m_module = nullptr;
    priv::XInputGetStateFunction m_getState = nullptr;
    Script m_script = nullptr;
    Reads m_reads = nullptr;
};
} // namespace zk::test
