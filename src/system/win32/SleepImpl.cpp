#include "SleepImpl.hpp"

#include <windows.h>
#include <mmsystem.h>

namespace zk::priv
{
namespace
{
unsigned int systemFinestPeriod()
{
    TIMECAPS caps{};
    timeGetDevCaps(&caps, sizeof(caps));
    return caps.wPeriodMin;
}

void systemBeginPeriod(unsigned int period)
{
    timeBeginPeriod(period);
}
void systemSleep(unsigned long milliseconds)
{
    Sleep(milliseconds);
}
void systemEndPeriod(unsigned int period)
{
    // Windows wants the same value here as in the matching timeBeginPeriod call.
    timeEndPeriod(period);
}
} // namespace

const TimerApi& systemTimerApi()
{
    static const TimerApi api{&systemFinestPeriod, &systemBeginPeriod, &systemSleep, &systemEndPeriod};
    return api;
}
} // namespace zk::priv
