#pragma once

#include <zk/Config.hpp>

namespace zk
{
/// An 8-bit RGBA colour, laid out as the four bytes r, g, b, a (OpenGL reads vertex
/// colours straight from this layout).
class ZK_GRAPHICS_API Color
{
public:
    /// Opaque black.
    constexpr Color() = default;
    constexpr Color(Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha) : r(red), g(green), b(blue), a(alpha) {}

    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 255;

    // Constant-initialised, so they are valid while other statics are being constructed.
    static const Color Black;
    static const Color White;
    static const Color Red;
    static const Color Green;
    static const Color Blue;
    static const Color Yellow;
    static const Color Magenta;
    static const Color Cyan;
};

constexpr bool operator==(const Color& l, const Color& r)
{
    return l.r == r.r && l.g == r.g && l.b == r.b && l.a == r.a;
}

constexpr bool operator!=(const Color& l, const Color& r)
{
    return !(l == r);
}
} // namespace zk
