/*
 * Keeps, under one mutex, a map from context id to the target last made active there and whether
 * that context's drawing state is set up. makeActive adds or renames an entry, markStateReady
 * later raises its flag, and the forget methods remove it. Construction hooks the registry into
 * context destruction and flushing; destruction unhooks it.
 */
#include "TargetRegistry.hpp"

#include "PendingDraws.hpp"
#include "context/ContextDestroyHook.hpp"
#include "context/ContextFlushHook.hpp"

#include <zk/Lock.hpp>

namespace zk::priv
{
namespace
{
TargetRegistry registry;
} // namespace

TargetRegistry& TargetRegistry::instance()
{
    return registry;
}

TargetRegistry::TargetRegistry()
{
    addContextDestroyCallback(&forgetContext, this);
    setContextFlushHook(&leaveActiveTarget);
}

TargetRegistry::~TargetRegistry()
{
    setContextFlushHook(nullptr);
    // The callback was registered with a pointer to this object, so it has to go before the map
    // and mutex do.
    removeContextDestroyCallback(&forgetContext);
}

Uint64 TargetRegistry::takeId()
{
    Lock lock(m_mutex);
    return m_nextTargetId++;
}

TargetRegistry::Activation TargetRegistry::makeActive(Uint64 context, Uint64 target)
{
    Lock lock(m_mutex);
    // An existing entry is left untouched by emplace, so the previous target can still be
    // compared. Targets 5, 7, 7 in a new context, marked ready after the first, give {true,
    // false}, {true, true}, {false, true}.
    const auto [entry, added] = m_activeTargets.emplace(context, Entry{target, false});
    if (added)
        return {true, false};
    if (entry->second.target == target)
        return {false, entry->second.stateReady};
    entry->second.target = target;
    return {true, entry->second.stateReady};
}

void TargetRegistry::markStateReady(Uint64 context)
{
    Lock lock(m_mutex);
    const auto entry = m_activeTargets.find(context);
    // No entry is created here: a mark that comes before makeActive is lost.
    if (entry != m_activeTargets.end())
        entry->second.stateReady = true;
}

void TargetRegistry::forget(Uint64 context)
{
    Lock lock(m_mutex);
    m_activeTargets.erase(context);
}

void TargetRegistry::forgetIfNamed(Uint64 context, Uint64 target)
{
    Lock lock(m_mutex);
    const auto entry = m_activeTargets.find(context);
    if (entry != m_activeTargets.end() && entry->second.target == target)
        m_activeTargets.erase(entry);
}

bool TargetRegistry::isCurrent(Uint64 context, Uint64 target)
{
    Lock lock(m_mutex);
    const auto entry = m_activeTargets.find(context);
    return entry != m_activeTargets.end() && entry->second.target == target;
}

std::size_t TargetRegistry::size()
{
    Lock lock(m_mutex);
    return m_activeTargets.size();
}

void TargetRegistry::forgetContext(void* registry, Uint64 contextId)
{
    static_cast<TargetRegistry*>(registry)->forget(contextId);
}
} // namespace zk::priv
