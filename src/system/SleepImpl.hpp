#pragma once

#include <zk/Time.hpp>

namespace zk::priv
{
/// The system calls a sleep makes. Tests substitute a recording table to see the calls
/// without sleeping.
struct TimerApi
{
    // Returns the finest timer period the system supports, in milliseconds.
    unsigned int (*finestPeriod)();
    void (*beginPeriod)(unsigned int milliseconds);
    void (*sleep)(unsigned long milliseconds);
    void (*endPeriod)(unsigned int milliseconds);
};

/// Timer calls of the running system (winmm and kernel32 on Windows; elsewhere the
/// timer has no period to raise and only the sleep does anything). Implemented per
/// platform (win32/SleepImpl.cpp, posix/SleepImpl.cpp).
const TimerApi& systemTimerApi();

/// Sleeps for duration's whole milliseconds with the system timer raised to its finest
/// period just for the call. A negative duration returns at once, touching nothing.
void sleepWith(Time duration, const TimerApi& api);
} // namespace zk::priv
