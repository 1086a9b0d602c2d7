#include <zk/Sleep.hpp>

#include "SleepImpl.hpp"

namespace zk
{
namespace priv
{
void sleepWith(Time duration, const TimerApi& api)
{
    if (duration < Time::Zero)
        return;
    // The default Windows timer ticks every 15.6 ms; without the raise a 1 ms sleep
    // takes a tick.
    const unsigned int period = api.finestPeriod();
    api.beginPeriod(period);
    api.sleep(static_cast<unsigned long>(duration.asMilliseconds()));
    api.endPeriod(period);
}
} // namespace priv

void sleep(Time duration)
{
    priv::sleepWith(duration, priv::systemTimerApi());
}
} // namespace zk
