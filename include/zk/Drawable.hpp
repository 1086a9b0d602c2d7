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
    virtual ~Drawable() = default;

protected:
    friend class RenderTarget;

    /// `states` is the drawable's own copy, free to change before it is passed on.
    virtual void draw(RenderTarget& target, RenderStates states) const = 0;
};
} // namespace zk
