#pragma once

#include <zk/Time.hpp>

namespace zk::priv
{
/// The Windows high-resolution counter, read as a Time from its own arbitrary origin:
/// only differences between two readings mean anything.
class ClockImpl
{
public:
    static Time getCurrentTime();
};
} // namespace zk::priv
