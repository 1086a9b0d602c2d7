#pragma once

#include <zk/Color.hpp>
#include <zk/Vector2.hpp>

#include <cstddef>

namespace zk
{
/// One corner of a drawn primitive. Texture coordinates are in texels, not normalised.
struct Vertex
{
    /// At (0, 0), white, texture coordinates (0, 0).
    constexpr Vertex() = default;
    /// At `at`, white.
    constexpr explicit Vertex(const Vector2f& at) : position(at) {}
    /// At `at`, tinted.
    constexpr Vertex(const Vector2f& at, const Color& tint) : position(at), color(tint) {}
    /// At `at`, white, reading the texture at `texel`.
    constexpr Vertex(const Vector2f& at, const Vector2f& texel) : position(at), texCoords(texel) {}
    /// At `at`, tinted, reading the texture at `texel`.
    constexpr Vertex(const Vector2f& at, const Color& tint, const Vector2f& texel)
        : position(at), color(tint), texCoords(texel)
    {
    }

    Vector2f position;               ///< where the corner lies, before the draw's transform
    Color color{255, 255, 255, 255}; ///< multiplies the texture's colour; white keeps it
    Vector2f texCoords;              ///< the texel drawn at this corner
};

// Arrays of vertices go to OpenGL's vertex, colour and texture-coordinate pointers as
// they are, with this stride and these offsets.
static_assert(sizeof(Vertex) == 20, "Vertex must be tightly packed");
static_assert(offsetof(Vertex, position) == 0, "position at byte 0");
static_assert(offsetof(Vertex, color) == 8, "color at byte 8");
static_assert(offsetof(Vertex, texCoords) == 12, "texCoords at byte 12");
} // namespace zk
