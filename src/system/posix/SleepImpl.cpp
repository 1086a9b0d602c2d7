#include "SleepImpl.hpp"

#include <cerrno>
#include <ctime>

#include <sched.h>

namespace zk::priv
{
namespace
{
// The POSIX timers already have a fine resolution: there is no period to raise, so the
// table's period calls do nothing and only the sleep reaches the system.
unsigned int noPeriod()
{
    return 1;
}
void keepPeriod(unsigned int) {}

void systemSleep(unsigned long milliseconds)
{
    if (milliseconds == 0)
    {
        // Like Sleep(0) on Windows: give the rest of the time slice away.
        sched_yield();
        return;
    }
    timespec remaining{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    // A signal cuts the sleep short; sleep again for what is left.
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR)
    {
    }
}
} // namespace

const TimerApi& systemTimerApi()
{
    static const TimerApi api{&noPeriod, &keepPeriod, &systemSleep, &keepPeriod};
    return api;
}
} // namespace zk::priv
