#pragma once

#include <zk/Time.hpp>

namespace zk::priv
{
/// The system's monotonic high-resolution clock, read as a Time from its own arbitrary
/// origin: only differences between two readings mean anything. Implemented per
/// platform (win32/ClockImpl.cpp, posix/ClockImpl.cpp).
class ClockImpl
{
public:
    static Time getCurrentTime();
};
} // namespace zk::priv
