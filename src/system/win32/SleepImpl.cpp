#include "system/win32/SleepImpl.hpp"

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

void systemBeginPeriod(unsigned int period) { timeBeginPeriod(period); }
void systemSleep(unsigned long milliseconds) { Sleep(milliseconds); }
void systemEndPeriod(unsigned int period) { timeEndPeriod(period); }
} // namespace

const TimerApi& systemTimerApi()
{
    static const TimerApi api{&systemFinestPeriod, &systemBeginPeriod, &systemSleep, &systemEndPeriod};
    return api;
}

void sleepWith(Time duration, const TimerApi& api)
{
    if (duration < Time::Zero)
        return;
    // The default timer ticks every 15.6 ms; without the raise a 1 ms sleep takes a tick.
    const unsigned int period = api.finestPeriod();
    api.beginPeriod(period);
    api.sleep(static_cast<unsigned long>(duration.asMilliseconds()));
    api.endPeriod(period);
}
} // namespace zk::priv
