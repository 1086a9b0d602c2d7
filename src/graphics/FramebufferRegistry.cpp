/*
 * Keeps framebuffer names in maps under one mutex and calls no OpenGL: creating and deleting the
 * objects is left to the callers. An owner takes an id, looks for its pair with find() and records
 * a new one with add(). When it goes, release() splits its names between the caller and
 * m_leftovers, which takeLeftovers() empties one context at a time.
 */
#include "FramebufferRegistry.hpp"

#include "context/ContextDestroyHook.hpp"

#include <zk/Lock.hpp>

namespace zk::priv
{
namespace
{
void append(std::vector<GLuint>& names, const FramebufferRegistry::Framebuffers& framebuffers)
{
    names.push_back(framebuffers.draw);
    if (framebuffers.resolve)
        names.push_back(framebuffers.resolve);
}

// Built before main: its first use may come with the context registry's mutex held
// (inside a borrow of the shared context), where waiting for a function-local static's
// initialisation could wait for that very mutex.
FramebufferRegistry registry;
} // namespace

FramebufferRegistry& FramebufferRegistry::instance()
{
    return registry;
}

FramebufferRegistry::FramebufferRegistry()
{
    addContextDestroyCallback(&forgetContext, this);
}

FramebufferRegistry::~FramebufferRegistry()
{
    removeContextDestroyCallback(&forgetContext);
}

Uint64 FramebufferRegistry::takeOwnerId()
{
    Lock lock(m_mutex);
    return m_nextOwnerId++;
}

FramebufferRegistry::Framebuffers FramebufferRegistry::find(Uint64 context, Uint64 owner)
{
    Lock lock(m_mutex);
    // Unlike [], this leaves no empty entry behind for an unknown context.
    const auto inContext = m_kept.find(context);
    if (inContext == m_kept.end())
        return Framebuffers();
    const auto found = inContext->second.find(owner);
    return found == inContext->second.end() ? Framebuffers() : found->second;
}

void FramebufferRegistry::add(Uint64 context, Uint64 owner, Framebuffers framebuffers)
{
    Lock lock(m_mutex);
    // Replaces a pair already recorded, whose names release() can then no longer return.
    m_kept[context][owner] = framebuffers;
}

std::vector<GLuint> FramebufferRegistry::release(Uint64 owner, Uint64 current)
{
    Lock lock(m_mutex);
    std::vector<GLuint> now;
    for (auto context = m_kept.begin(); context != m_kept.end();)
    {
        const auto found = context->second.find(owner);
        if (found != context->second.end())
        {
            // With owner 7 in contexts 1 and 2 and `current` 1, the names from 1 are returned and
            // those from 2 go to m_leftovers[2]. The [] runs only for other contexts, so the
            // current one gets no empty list.
            append(context->first == current ? now : m_leftovers[context->first], found->second);
            context->second.erase(found);
        }
        // erase() gives the next iterator; the erased one could not be advanced.
        context = context->second.empty() ? m_kept.erase(context) : std::next(context);
    }
    return now;
}

std::vector<GLuint> FramebufferRegistry::takeLeftovers(Uint64 context)
{
    Lock lock(m_mutex);
    const auto found = m_leftovers.find(context);
    if (found == m_leftovers.end())
        return {};
    std::vector<GLuint> names = std::move(found->second);
    m_leftovers.erase(found);
    return names;
}

std::size_t FramebufferRegistry::size()
{
    Lock lock(m_mutex);
    std::size_t count = 0;
    for (const auto& [context, owners] : m_kept)
    {
        // Counts a pair as append() lists it, so moving it to the leftovers keeps the total.
        for (const auto& [owner, framebuffers] : owners)
            count += framebuffers.resolve ? 2 : 1;
    }
    for (const auto& [context, names] : m_leftovers)
        count += names.size();
    return count;
}

void FramebufferRegistry::forgetContext(void* registry, Uint64 contextId)
{
    auto& self = *static_cast<FramebufferRegistry*>(registry);
    Lock lock(self.m_mutex);
    self.m_kept.erase(contextId);
    self.m_leftovers.erase(contextId);
}
} // namespace zk::priv
