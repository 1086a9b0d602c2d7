#pragma once
// What the graphics module may make of the context layer for itself: an offscreen
// context with a surface of its own, of a given size and settings (a pixel buffer where
// the driver has them, else a hidden window), sharing its objects with every other
// context. Render textures draw into one where the driver has no framebuffer objects,
// and make one current on a thread that has no context of its own to draw in.

#include <zk/Config.hpp>
#include <zk/ContextSettings.hpp>
#include <zk/GlResource.hpp>
#include <zk/NonCopyable.hpp>

namespace zk::priv
{
class GlContext;

class ZK_WINDOW_API OffscreenContext : GlResource, NonCopyable
{
public:
    /// Made for `settings` with a `width` x `height` surface, leaving the calling
    /// thread's current context as it was.
    OffscreenContext(const ContextSettings& settings, unsigned int width, unsigned int height);
    /// Deletes the context; a thread that had it current has none afterwards.
    ~OffscreenContext();

    /// Makes the context current on the calling thread, or stops it being current
    /// there. False when the platform refuses (it has said why on err).
    bool setActive(bool active);
    /// Whether the context is the one current on the calling thread.
    bool isActive() const;

    /// What the context got: depth, stencil, multisampling, version.
    const ContextSettings& getSettings() const;

private:
    GlContext* m_context;
};
} // namespace zk::priv
