#pragma once

#include "joystick/win32/JoystickImpl.hpp"

namespace zk::test
{
/// A winmm joystick driver with eight scripted slots and a clock the test moves. While
/// installed, DirectInput is unavailable (so the backend takes the winmm path), unless
/// the system's own DirectInput is asked for.
class FakeWinmm
{
public:
    struct Slot
    {
        bool plugged = false;
        MMRESULT capsResult = JOYERR_NOERROR;
        JOYCAPSW caps{};
        JOYINFOEX position{};
        int probes = 0; ///< connection probes (joyGetPosEx asked for nothing)
        int reads = 0;  ///< position reads
        int capsReads = 0;
        DWORD lastReadFlags = 0;
    };

    explicit FakeWinmm(bool systemDirectInput = false);
    ~FakeWinmm();
    FakeWinmm(const FakeWinmm&) = delete;
    FakeWinmm& operator=(const FakeWinmm&) = delete;

    static Slot& slot(unsigned int index);
    static void advance(Time elapsed);
    static int totalProbes();
};

/// A DirectInput loader that finds no DirectInput.
priv::DirectInputEntry loadNoDirectInput();
} // namespace zk::test
