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
    /// The four components, each from 0 to 255; alpha 255 (the default) is opaque.
    constexpr Color(Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha = 255) : r(red), g(green), b(blue), a(alpha) {}

    Uint8 r = 0;   ///< red
    Uint8 g = 0;   ///< green
    Uint8 b = 0;   ///< blue
    Uint8 a = 255; ///< alpha: 0 is fully transparent, 255 opaque

    // Constant-initialised, so they are valid while other statics are being constructed.
    static const Color Black;       ///< opaque (0, 0, 0)
    static const Color White;       ///< opaque (255, 255, 255)
    static const Color Red;         ///< opaque (255, 0, 0)
    static const Color Green;       ///< opaque (0, 255, 0)
    static const Color Blue;        ///< opaque (0, 0, 255)
    static const Color Yellow;      ///< opaque (255, 255, 0)
    static const Color Magenta;     ///< opaque (255, 0, 255)
    static const Color Cyan;        ///< opaque (0, 255, 255)
    static const Color Transparent; ///< fully transparent black (0, 0, 0, 0)
};

/// Equal when all four components are.
constexpr bool operator==(const Color& l, const Color& r)
{
    return l.r == r.r && l.g == r.g && l.b == r.b && l.a == r.a;
}

/// Differs in at least one component.
constexpr bool operator!=(const Color& l, const Color& r)
{
    return !(l == r);
}
} // namespace zk
