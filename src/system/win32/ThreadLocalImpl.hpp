/*
 * Keeps one pointer per thread under a Windows index held for the object's lifetime; a thread that
 * has stored nothing reads null.
 */
#pragma once

#include <windows.h>

namespace zk::priv
{
/// One Windows thread-local-storage index of the process.
class ThreadLocalImpl
{
public:
    ThreadLocalImpl() : m_index(TlsAlloc()) {}
    ~ThreadLocalImpl() { TlsFree(m_index); }
    ThreadLocalImpl(const ThreadLocalImpl&) = delete;
    ThreadLocalImpl& operator=(const ThreadLocalImpl&) = delete;

    void setValue(void* value) { TlsSetValue(m_index, value); }
    void* getValue() const { return TlsGetValue(m_index); }

private:
    DWORD m_index;
};
} // namespace zk::priv
