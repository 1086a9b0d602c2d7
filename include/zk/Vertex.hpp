#pragma once

#include <zk/Color.hpp>
#include <zk/Vector2.hpp>

#include <cstddef>

namespace zk
{
/// One corner of a drawn primitive. Texture coordinates are in texels, not normalised.
struct Vertex
{
    constexpr Vertex() = default;
    constexpr explicit Vertex(const Vector2f& at) : position(at) {}
    constexpr Vertex(const Vector2f& at, const Color& tint) : position(at), color(tint) {}
    constexpr Vertex(const Vector2f& at, const Vector2f& texel) : position(at), texCoords(texel) {}
    constexpr Vertex(const Vector2f& at, const Color& tint, const Vector2f& texel)
        : position(at), color(tint), texCoords(texel)
    {
    }

    Vector2f position;
    Color color{255, 255, 255, 255};
    Vector2f texCoords;
};

// Arrays of vertices go to OpenGL's vertex, colour and texture-coordinate pointers as
// they are, with this stride and these offsets.
static_assert(sizeof(Vertex) == 20, "Vertex must be tightly packed");
static_assert(offsetof(Vertex, position) == 0, "position at byte 0");
static_assert(offsetof(Vertex, color) == 8, "color at byte 8");
static_assert(offsetof(Vertex, texCoords) == 12, "texCoords at byte 12");
} // namespace zk
