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
    BlendMode blendMode;
    Transform transform;
    const Texture* texture = nullptr;
    const Shader* shader = nullptr;

    /// Alpha blending, the identity, no texture, no shader.
    static const RenderStates Default;
};
} // namespace zk
