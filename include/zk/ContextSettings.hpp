#pragma once

#include <zk/Config.hpp>

namespace zk
{
/// What a program asks of an OpenGL context, and, read back from a context, what it got.
/// The defaults ask for OpenGL 1.1, compatibility profile, no depth, stencil,
/// multisampling or sRGB. The 2D drawing layer (RenderWindow, Sprite, ...) needs the
/// compatibility profile: with Core it draws nothing, which a render window says once
/// on err().
struct ContextSettings
{
    /// Bits of profileFlags.
    enum Attribute : Uint32
    {
        None = 0, ///< compatibility profile
        Core = 1, ///< core profile, for OpenGL of the program's own: the drawing layer draws nothing there
        Debug = 4 ///< debug context
    };

    /// Each field in the order declared below.
    explicit ContextSettings(Uint32 depth = 0, Uint32 stencil = 0, Uint32 antialiasing = 0, Uint32 major = 1,
                             Uint32 minor = 1, Uint32 attributes = None, bool sRgb = false)
        : depthBits(depth), stencilBits(stencil), aaLevel(antialiasing), versionMajor(major), versionMinor(minor),
          profileFlags(attributes), srgb(sRgb)
    {
    }

    Uint32 depthBits;    ///< bits of the depth buffer
    Uint32 stencilBits;  ///< bits of the stencil buffer
    Uint32 aaLevel;      ///< samples per pixel for multisampling; 0 for none
    Uint32 versionMajor; ///< OpenGL version, major number
    Uint32 versionMinor; ///< OpenGL version, minor number
    Uint32 profileFlags; ///< Attribute bits, combined with |
    bool srgb;           ///< an sRGB-capable default framebuffer
};
} // namespace zk
