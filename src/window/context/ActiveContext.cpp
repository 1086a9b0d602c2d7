/*
 * Owns one offscreen context that is current on the constructing thread until destruction; the
 * static queries go straight to the registry and need no instance.
 */
#include <zk/ActiveContext.hpp>

#include "context/GlContext.hpp"

#include <type_traits>

namespace zk
{
static_assert(std::is_same_v<GlFunctionAddress, priv::GlFunctionPointer>,
              "the public and the loader's function address types must agree");

ActiveContext::ActiveContext() : m_context(priv::GlContext::createOffscreen().release())
{
    // createOffscreen normally leaves the context current already, so this usually returns at
    // once.
    m_context->setCurrent(true);
}

ActiveContext::~ActiveContext()
{
    m_context->setCurrent(false);
    delete m_context;
}

Uint64 ActiveContext::currentId()
{
    return priv::GlContext::currentContextId();
}

GlFunctionAddress ActiveContext::lookupFunction(const char* name)
{
    return priv::GlContext::lookupFunction(name);
}

bool ActiveContext::hasExtension(const char* name)
{
    return priv::GlContext::hasExtension(name);
}
} // namespace zk
