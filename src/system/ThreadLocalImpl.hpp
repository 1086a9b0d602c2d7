#pragma once
// The platform's per-thread pointer slot behind zk::ThreadLocal.

#if defined(_WIN32)
#include "win32/ThreadLocalImpl.hpp"
#else
#include "posix/ThreadLocalImpl.hpp"
#endif
