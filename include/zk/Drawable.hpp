#pragma once

#include <zk/Config.hpp>
#include <zk/RenderStates.hpp>

namespace zk
{
class RenderTarget;

/// Anything that can draw itself into a render target.
class ZK_GRAPHICS_API Drawable
{
public:
    /// Drawables are used through references to this base.
    virtual ~Drawable() = default;

protected:
    friend class RenderTarget;

    /// Draws the object into `target`; called by RenderTarget::draw. `states` is the
    /// drawable's own copy, free to change before it is passed on.
    virtual void draw(RenderTarget& target, RenderStates states) const = 0;
};
} // namespace zk
