#pragma once
// The platform's per-thread pointer slot behind zk::ThreadLocal.

#if defined(_WIN32)
#include "system/win32/ThreadLocalImpl.hpp"
#else
#include "system/posix/ThreadLocalImpl.hpp"
#endif
