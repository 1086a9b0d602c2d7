#include <zk/ThreadLocal.hpp>

#include "ThreadLocalImpl.hpp"

namespace zk
{
ThreadLocal::ThreadLocal(void* value) : m_impl(new priv::ThreadLocalImpl)
{
    setValue(value);
}

ThreadLocal::~ThreadLocal()
{
    delete m_impl;
}

void ThreadLocal::setValue(void* value)
{
    m_impl->setValue(value);
}

void* ThreadLocal::getValue() const
{
    return m_impl->getValue();
}
} // namespace zk
