#include "ClockImpl.hpp"

#include <ctime>

namespace zk::priv
{
Time ClockImpl::getCurrentTime()
{
    // CLOCK_MONOTONIC never jumps when the wall clock is set, so differences stay true.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return microseconds(static_cast<Int64>(now.tv_sec) * 1000000 + static_cast<Int64>(now.tv_nsec) / 1000);
}
} // namespace zk::priv
