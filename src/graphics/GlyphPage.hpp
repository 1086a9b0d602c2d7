#pragma once

#include <zk/Config.hpp>
#include <zk/Glyph.hpp>
#include <zk/NonCopyable.hpp>
#include <zk/Rect.hpp>
#include <zk/Texture.hpp>

#include <unordered_map>
#include <vector>

namespace zk::priv
{
struct GlyphBitmap;

/// The glyphs of a font at one character size and the texture that holds their pixels.
/// Glyphs are packed in rows of similar height; when there is no room left, the texture
/// grows, keeping every glyph where it was, so the rectangles handed out stay valid.
/// Only new glyphs go up to the texture.
class GlyphPage : NonCopyable
{
public:
    /// Transparent white around each glyph's pixels, so that a smooth texture drawn
    /// turned or scaled fades a glyph out at its edges instead of cutting it off.
    static constexpr int padding = 1;

    /// A texture with only the opaque white block that lines are drawn with.
    GlyphPage();

    /// Uploads the bitmap's pixels (white, the coverage as alpha) and returns where
    /// they are; an empty rectangle for an empty bitmap, and when the texture cannot
    /// grow enough (with a line on err(), once).
    IntRect add(const GlyphBitmap& bitmap);

    /// Texture coordinates inside the opaque white block, for a solid rectangle.
    static Vector2f whiteTexel() { return Vector2f(whiteBlock / 2.f, whiteBlock / 2.f); }

    Texture texture;                          ///< the glyphs' pixels, smooth
    std::unordered_map<Uint64, Glyph> glyphs; ///< by code point, boldness and outline
    bool sizeAvailable = true;                ///< the font comes in this size

private:
    static constexpr unsigned int whiteBlock = 4;

    struct Row
    {
        unsigned int top;
        unsigned int height;
        unsigned int used; // width taken from the left
    };

    Row* findRow(unsigned int width, unsigned int height);
    bool grow(bool wider);

    std::vector<Row> m_rows;
    unsigned int m_nextRowTop = whiteBlock;
    bool m_fullReported = false;
};
} // namespace zk::priv
