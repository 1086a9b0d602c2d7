#pragma once

#include <zk/BlendMode.hpp>
#include <zk/Config.hpp>
#include <zk/Transform.hpp>

namespace zk
{
class Shader;
class Texture;

/// Everything a draw needs besides its vertices. A plain value: the texture and the
/// shader are borrowed, never owned. Made from any one of the four alone, the others
/// default, so that `target.draw(vertices, &texture)` draws with that texture.
struct ZK_GRAPHICS_API RenderStates
{
    /// Alpha blending, the identity, no texture, no shader.
    constexpr RenderStates() = default;
    /// This blend mode, the rest by default.
    constexpr RenderStates(const BlendMode& mode) : blendMode(mode) {}
    /// This transform, the rest by default.
    constexpr RenderStates(const Transform& applied) : transform(applied) {}
    /// This texture, the rest by default.
    constexpr RenderStates(const Texture* drawnTexture) : texture(drawnTexture) {}
    /// This shader, the rest by default.
    constexpr RenderStates(const Shader* usedShader) : shader(usedShader) {}
    /// All four.
    constexpr RenderStates(const BlendMode& mode, const Transform& applied, const Texture* drawnTexture,
                           const Shader* usedShader)
        : blendMode(mode), transform(applied), texture(drawnTexture), shader(usedShader)
    {
    }

    BlendMode blendMode;              ///< how the drawn pixels combine with the target
    Transform transform;              ///< applied to the vertices before the view
    const Texture* texture = nullptr; ///< null draws untextured
    const Shader* shader = nullptr;   ///< null uses the fixed-function pipeline

    /// Alpha blending, the identity, no texture, no shader.
    static const RenderStates Default;
};
} // namespace zk
