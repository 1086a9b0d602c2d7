#include <zk/Sleep.hpp>

#include "system/win32/SleepImpl.hpp"

namespace zk
{
void sleep(Time duration)
{
    priv::sleepWith(duration, priv::systemTimerApi());
}
} // namespace zk
