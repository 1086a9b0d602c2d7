#pragma once

#include <zk/Config.hpp>

#include <vector>

namespace zk
{
/// A display resolution and colour depth: the size of a new window, the depth asked of
/// its context, the mode a fullscreen window switches the display to.
class ZK_WINDOW_API VideoMode
{
public:
    /// 0 x 0 at 0 bits: no mode.
    VideoMode() = default;
    /// Width and height in pixels, colour depth in bits per pixel.
    VideoMode(Uint32 modeWidth, Uint32 modeHeight, Uint32 modeBitsPerPixel = 32);

    /// The primary display's current mode, asked anew on every call.
    static VideoMode getDesktopMode();

    /// The primary display's modes, each once and best first: deepest colour first, then
    /// widest, then tallest. Read from the display on first use and kept from then on.
    static const std::vector<VideoMode>& getFullscreenModes();

    /// Whether the primary display offers this mode for fullscreen windows.
    bool isValid() const;

    Uint32 width = 0;        ///< in pixels
    Uint32 height = 0;       ///< in pixels
    Uint32 bitsPerPixel = 0; ///< colour depth
};

/// Equal in size and depth.
inline bool operator==(const VideoMode& l, const VideoMode& r)
{
    return l.width == r.width && l.height == r.height && l.bitsPerPixel == r.bitsPerPixel;
}

/// Differs in size or depth.
inline bool operator!=(const VideoMode& l, const VideoMode& r)
{
    return !(l == r);
}

/// Colour depth decides first, then width, then height.
inline bool operator<(const VideoMode& l, const VideoMode& r)
{
    if (l.bitsPerPixel != r.bitsPerPixel)
        return l.bitsPerPixel < r.bitsPerPixel;
    if (l.width != r.width)
        return l.width < r.width;
    return l.height < r.height;
}

/// The order of operator<, reversed.
inline bool operator>(const VideoMode& l, const VideoMode& r)
{
    return r < l;
}

/// Not after, in the order of operator<.
inline bool operator<=(const VideoMode& l, const VideoMode& r)
{
    return !(r < l);
}

/// Not before, in the order of operator<.
inline bool operator>=(const VideoMode& l, const VideoMode& r)
{
    return !(l < r);
}
} // namespace zk
