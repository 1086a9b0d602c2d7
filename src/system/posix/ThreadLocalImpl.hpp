#pragma once

#include <pthread.h>

namespace zk::priv
{
/// One POSIX thread-specific key of the process. It has no destructor function: the
/// slot never owns what it points to.
class ThreadLocalImpl
{
public:
    ThreadLocalImpl() { pthread_key_create(&m_key, nullptr); }
    ~ThreadLocalImpl() { pthread_key_delete(m_key); }
    ThreadLocalImpl(const ThreadLocalImpl&) = delete;
    ThreadLocalImpl& operator=(const ThreadLocalImpl&) = delete;

    void setValue(void* value) { pthread_setspecific(m_key, value); }
    void* getValue() const { return pthread_getspecific(m_key); }

private:
    pthread_key_t m_key;
};
} // namespace zk::priv
