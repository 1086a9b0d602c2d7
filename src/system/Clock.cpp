#include <zk/Clock.hpp>

#include "ClockImpl.hpp"

namespace zk
{
Clock::Clock() : m_startPoint(priv::ClockImpl::getCurrentTime()) {}

Time Clock::getElapsedTime() const
{
    return priv::ClockImpl::getCurrentTime() - m_startPoint;
}

Time Clock::restart()
{
    // One reading ends this lap and starts the next, so no time falls between them.
    const Time now = priv::ClockImpl::getCurrentTime();
    const Time elapsed = now - m_startPoint;
    m_startPoint = now;
    return elapsed;
}
} // namespace zk
