#pragma once

#include <zk/Mutex.hpp>

namespace zk
{
/// Holds a Mutex for the lifetime of a block, however the block is left.
class ZK_SYSTEM_API Lock : NonCopyable
{
public:
    /// Locks `mutex`, waiting as long as another thread holds it.
    explicit Lock(Mutex& mutex);
    /// Unlocks the mutex.
    ~Lock();

private:
    Mutex& m_mutex;
};
} // namespace zk
