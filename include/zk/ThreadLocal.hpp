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
    ~ThreadLocal();

    void setValue(void* value);
    void* getValue() const;

private:
    priv::ThreadLocalImpl* m_impl;
};
} // namespace zk
