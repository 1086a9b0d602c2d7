#pragma once

#include <zk/BlendMode.hpp>
#include <zk/Config.hpp>
#include <zk/Transform.hpp>

namespace zk
{
class Shader;
class Texture;

/// Everything a draw needs besides its vertices. A plain value: the texture and the
/// shader are borrowed, never owned.
struct ZK_GRAPHICS_API RenderStates
{
    BlendMode blendMode;              ///< how the drawn pixels combine with the target
    Transform transform;              ///< applied to the vertices before the view
    const Texture* texture = nullptr; ///< null draws untextured
    const Shader* shader = nullptr;   ///< null uses the fixed-function pipeline

    /// Alpha blending, the identity, no texture, no shader.
    static const RenderStates Default;
};
} // namespace zk
