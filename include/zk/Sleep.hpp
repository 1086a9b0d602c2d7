#pragma once

#include <zk/Time.hpp>

namespace zk
{
/// Suspends the calling thread for whole milliseconds of duration (the remainder is
/// dropped). A negative duration returns at once; zero still yields the processor.
ZK_SYSTEM_API void sleep(Time duration);
} // namespace zk
