/*
 * Holds a mutex for its own lifetime, even through exceptions.
 */
#include <zk/Lock.hpp>

namespace zk
{
Lock::Lock(Mutex& mutex) : m_mutex(mutex)
{
    m_mutex.lock();
}

Lock::~Lock()
{
    m_mutex.unlock();
}
} // namespace zk
