#pragma once
// The platform's recursive mutex behind zk::Mutex.

#if defined(_WIN32)
#include "system/win32/MutexImpl.hpp"
#else
#include "system/posix/MutexImpl.hpp"
#endif
