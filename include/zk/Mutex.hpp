#pragma once

#include <zk/Config.hpp>
#include <zk/NonCopyable.hpp>

namespace zk
{
namespace priv
{
class MutexImpl;
}

/// A recursive mutual-exclusion object: the thread that holds it may lock it again, and
/// must unlock it as many times. Prefer Lock to calling lock and unlock by hand.
class ZK_SYSTEM_API Mutex : NonCopyable
{
public:
    /// An unlocked mutex.
    Mutex();
    /// Must not be held by any thread.
    ~Mutex();

    /// Waits until no other thread holds the mutex, then holds it once more.
    void lock();
    /// Gives up one hold; by the thread that holds it only.
    void unlock();

private:
    priv::MutexImpl* m_impl;
};
} // namespace zk
