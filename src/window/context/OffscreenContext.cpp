/*
 * Wraps one GlContext that it owns from construction until the destructor deletes it, and passes
 * activation and settings queries on to it.
 */
#include "context/OffscreenContext.hpp"

#include "context/GlContext.hpp"

#include <zk/ContextGuard.hpp>

namespace zk::priv
{
namespace
{
// The guard puts back whatever the creation made current in its place.
GlContext* createLeavingCurrentAlone(const ContextSettings& settings, unsigned int width, unsigned int height)
{
    ContextGuard guard;
    // Ownership leaves the smart pointer here, so the raw pointer must end up in m_context, whose
    // delete is the only one.
    return GlContext::createOffscreen(settings, width, height).release();
}
} // namespace

OffscreenContext::OffscreenContext(const ContextSettings& settings, unsigned int width, unsigned int height)
    : m_context(createLeavingCurrentAlone(settings, width, height))
{
}

OffscreenContext::~OffscreenContext()
{
    delete m_context;
}

bool OffscreenContext::setActive(bool active)
{
    return m_context->setCurrent(active);
}

bool OffscreenContext::isActive() const
{
    return GlContext::currentContextId() == m_context->id();
}

const ContextSettings& OffscreenContext::getSettings() const
{
    return m_context->contextSettings();
}
} // namespace zk::priv
