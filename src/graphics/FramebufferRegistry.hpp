#pragma once
// Framebuffer objects belong to the context that made them: unlike textures and
// renderbuffers they are not shared. A render texture therefore has framebuffers of its
// own in each context it has been drawn into, all kept here, by context and owner.

#include <zk/Config.hpp>
#include <zk/Mutex.hpp>
#include <zk/NonCopyable.hpp>

#include "gl/GlFunctions.hpp"

#include <map>
#include <vector>

namespace zk::priv
{
class FramebufferRegistry : NonCopyable
{
public:
    /// A render texture's framebuffers in one context: the one drawn into and, when that
    /// one is multisampled, the one it is resolved into. 0 for none.
    struct Framebuffers
    {
        GLuint draw = 0;
        GLuint resolve = 0;
    };

    /// The process's registry, built during static initialisation.
    static FramebufferRegistry& instance();

    /// Forgets what a context holds when the context is destroyed.
    FramebufferRegistry();
    ~FramebufferRegistry();

    /// A new owner's identity: from 1, never reused.
    Uint64 takeOwnerId();

    /// The owner's framebuffers in `context`; none when it has none there yet.
    Framebuffers find(Uint64 context, Uint64 owner);
    /// Records the owner's new framebuffers in `context`.
    void add(Uint64 context, Uint64 owner, Framebuffers framebuffers);

    /// For an owner that goes: its framebuffers in `current`, the context current on the
    /// calling thread, to delete now. Those in other contexts can only be deleted there:
    /// they wait for takeLeftovers in their context, or go with it.
    std::vector<GLuint> release(Uint64 owner, Uint64 current);
    /// What owners that have gone left in `context`, to delete now that it is current.
    std::vector<GLuint> takeLeftovers(Uint64 context);

    /// How many framebuffers the registry knows of, kept or left over.
    std::size_t size();

private:
    // Framebuffers go with their context: only the record of them is left to drop.
    static void forgetContext(void* registry, Uint64 contextId);

    Mutex m_mutex;
    std::map<Uint64, std::map<Uint64, Framebuffers>> m_kept; // by context, then owner
    std::map<Uint64, std::vector<GLuint>> m_leftovers;       // by context
    Uint64 m_nextOwnerId = 1;
};
} // namespace zk::priv
