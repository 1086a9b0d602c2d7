#pragma once

#include <zk/Config.hpp>
#include <zk/NonCopyable.hpp>

namespace zk
{
namespace priv
{
class ThreadLocalImpl;
}

/// One pointer per thread. The slot never owns what it points to.
class ZK_SYSTEM_API ThreadLocal : NonCopyable
{
public:
    /// The initial value is seen by the constructing thread only; every other thread
    /// starts with null.
    explicit ThreadLocal(void* value = nullptr);
    /// Frees the slot; what the threads pointed to is left alone.
    ~ThreadLocal();

    /// Sets the calling thread's pointer.
    void setValue(void* value);
    /// The calling thread's pointer; null until the thread sets one.
    void* getValue() const;

private:
    priv::ThreadLocalImpl* m_impl;
};
} // namespace zk
