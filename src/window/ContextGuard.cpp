/*
 * Keeps an OpenGL context available for a scope; nested guards are counted.
 */
#include <zk/ContextGuard.hpp>

#include "window/GlContext.hpp"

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
