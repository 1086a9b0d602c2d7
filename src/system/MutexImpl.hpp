#pragma once
// The platform's recursive mutex behind zk::Mutex.

#if defined(_WIN32)
#include "win32/MutexImpl.hpp"
#else
#include "posix/MutexImpl.hpp"
#endif
