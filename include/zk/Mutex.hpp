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
    Mutex();
    ~Mutex();

    void lock();
    void unlock();

private:
    priv::MutexImpl* m_impl;
};
} // namespace zk
