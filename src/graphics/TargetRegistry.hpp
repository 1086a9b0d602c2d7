#pragma once
// Which render target each context last drew for: a target trusts its state cache only
// while the context current on the calling thread names it here.

#include <zk/Config.hpp>
#include <zk/Mutex.hpp>
#include <zk/NonCopyable.hpp>

#include <cstddef>
#include <map>

namespace zk::priv
{
class TargetRegistry : NonCopyable
{
public:
    /// What making a target active found in its context's entry: whether it named
    /// another target (or none), and whether the drawing state of
    /// RenderTarget::resetGlState has been established in the context.
    struct Activation
    {
        bool changed;
        bool stateReady;
    };

    /// The process's registry, built during static initialisation.
    static TargetRegistry& instance();

    /// Forgets a context's entry when the context is destroyed, and has the draws a
    /// target gathered sent before its context changes (PendingDraws.hpp).
    TargetRegistry();
    ~TargetRegistry();

    /// A new target's identity: from 1, never reused.
    Uint64 takeId();

    /// Records `target` as the last one made current in `context`.
    Activation makeActive(Uint64 context, Uint64 target);

    /// Records that the drawing state has been established in `context`.
    void markStateReady(Uint64 context);

    /// Drops the entry of `context`, if there is one.
    void forget(Uint64 context);

    /// Drops the entry of `context` only if it names `target`: another target's entry is
    /// not this one's to remove.
    void forgetIfNamed(Uint64 context, Uint64 target);

    /// Whether the entry of `context` names `target`.
    bool isCurrent(Uint64 context, Uint64 target);

    /// How many contexts have an entry.
    std::size_t size();

private:
    // Without this a dying context's entry would stay for the rest of the process. By
    // its id: the dying context need not be the one current here.
    static void forgetContext(void* registry, Uint64 contextId);

    // A context's last target, and whether the drawing state has been established in the
    // context: it belongs to the context, not to the target, and a target that only
    // became current there (a window activated before its first draw) has established
    // nothing.
    struct Entry
    {
        Uint64 target;
        bool stateReady;
    };

    Mutex m_mutex;
    std::map<Uint64, Entry> m_activeTargets;
    Uint64 m_nextTargetId = 1;
};
} // namespace zk::priv
