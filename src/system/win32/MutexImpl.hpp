#pragma once

#include <windows.h>

namespace zk::priv
{
/// A Windows critical section: recursive for its owning thread by design.
class MutexImpl
{
public:
    MutexImpl() { InitializeCriticalSection(&m_section); }
    ~MutexImpl() { DeleteCriticalSection(&m_section); }
    MutexImpl(const MutexImpl&) = delete;
    MutexImpl& operator=(const MutexImpl&) = delete;

    void lock() { EnterCriticalSection(&m_section); }
    void unlock() { LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};
} // namespace zk::priv
