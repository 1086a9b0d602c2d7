#pragma once

#include <zk/Time.hpp>

namespace zk
{
/// A stopwatch on the system's high-resolution monotonic counter. It carries no lock:
/// use each clock from one thread.
class ZK_SYSTEM_API Clock
{
public:
    /// Starts timing.
    Clock();

    /// Time since construction or the last restart.
    Time getElapsedTime() const;

    /// Returns the elapsed time and starts a new interval at the same instant, so no
    /// time falls between the two.
    Time restart();

private:
    Time m_startPoint;
};
} // namespace zk
