#include <zk/Mutex.hpp>

#include "MutexImpl.hpp"

namespace zk
{
Mutex::Mutex() : m_impl(new priv::MutexImpl) {}

Mutex::~Mutex()
{
    delete m_impl;
}

void Mutex::lock()
{
    m_impl->lock();
}

void Mutex::unlock()
{
    m_impl->unlock();
}
} // namespace zk
