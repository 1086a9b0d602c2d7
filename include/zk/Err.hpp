#pragma once

#include <zk/Config.hpp>

#include <iosfwd>

namespace zk
{
/// The library's diagnostic stream. Every failure writes one or more whole lines here
/// (each ended with std::endl); by default they go to the process's standard error.
/// The stream exists from the first call until process exit.
ZK_SYSTEM_API std::ostream& err();
} // namespace zk
