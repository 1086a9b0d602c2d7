#pragma once

#include <zk/Config.hpp>

namespace zk
{
/// What a program asks of an OpenGL context, and, read back from a context, what it got.
/// The defaults ask for OpenGL 1.1, compatibility profile, no depth, stencil,
/// multisampling or sRGB.
struct ContextSettings
{
    /// Bits of profileFlags.
    enum Attribute : Uint32
    {
        None = 0,  ///< compatibility profile
        Core = 1,  ///< core profile
        Debug = 4  ///< debug context
    };

    explicit ContextSettings(Uint32 depth = 0, Uint32 stencil = 0, Uint32 antialiasing = 0, Uint32 major = 1,
                             Uint32 minor = 1, Uint32 attributes = None, bool sRgb = false)
        : depthBits(depth), stencilBits(stencil), aaLevel(antialiasing), versionMajor(major), versionMinor(minor),
          profileFlags(attributes), srgb(sRgb)
    {
    }

    Uint32 depthBits;
    Uint32 stencilBits;
    Uint32 aaLevel;
    Uint32 versionMajor;
    Uint32 versionMinor;
    Uint32 profileFlags;
    bool srgb;
};
} // namespace zk
