#pragma once

#include <zk/Rect.hpp>

namespace zk
{
/// One character of a font at one character size, as a Font hands it out: where its
/// pixels lie around the pen and where they are in the font's texture of that size.
struct Glyph
{
    float advance = 0;   ///< how far the pen moves on after it, in pixels
    FloatRect bounds;    ///< its pixels from the pen's place on the baseline (y down, so the top is negative)
    IntRect textureRect; ///< its pixels in Font::getTexture of its size; empty for a glyph without ink
};
} // namespace zk
