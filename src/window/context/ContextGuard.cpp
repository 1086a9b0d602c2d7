/*
 * Holds the calling thread's counted claim on a context, so guards nest.
 */
#include <zk/ContextGuard.hpp>

#include "context/GlContext.hpp"

namespace zk
{
ContextGuard::ContextGuard()
{
    priv::GlContext::acquireTransient();
}

ContextGuard::~ContextGuard()
{
    priv::GlContext::releaseTransient();
}
} // namespace zk
