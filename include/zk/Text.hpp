#pragma once

#include <zk/Color.hpp>
#include <zk/Config.hpp>
#include <zk/Drawable.hpp>
#include <zk/Rect.hpp>
#include <zk/String.hpp>
#include <zk/Transformable.hpp>
#include <zk/Vector2.hpp>
#include <zk/Vertex.hpp>

#include <cstddef>
#include <vector>

namespace zk
{
class Font;

/// Lines of text in a font, drawn from the font's glyph texture and placed like any
/// other drawable. Its first line's top is at the local y 0 and its baseline at the
/// character size. It keeps its vertices from draw to draw and builds them again only
/// after something that changes them. The font is borrowed: it must outlive every draw.
class ZK_GRAPHICS_API Text : public Drawable, public Transformable
{
public:
    /// How the glyphs are drawn; the values combine with |.
    enum Style
    {
        Regular = 0,           ///< as the font draws it
        Bold = 1 << 0,         ///< thickened glyphs
        Italic = 1 << 1,       ///< glyphs slanted to the right
        Underlined = 1 << 2,   ///< a line under each line of text
        StrikeThrough = 1 << 3 ///< a line through each line of text
    };

    /// No string and no font: draws nothing.
    Text() = default;
    /// The string in the font, at `characterSize` pixels.
    Text(const String& string, const Font& font, unsigned int characterSize = 30);

    /// The text; "\n" begins a new line, "\t" moves on by four spaces.
    void setString(const String& string);
    /// The text.
    const String& getString() const { return m_string; }

    /// The font the text is drawn in.
    void setFont(const Font& font);
    /// The font, or null without one.
    const Font* getFont() const { return m_font; }

    /// The height of the em square in pixels (30 by default).
    void setCharacterSize(unsigned int size);
    /// The height of the em square in pixels.
    unsigned int getCharacterSize() const { return m_characterSize; }

    /// A factor of the font's own space between letters: 1 (the default) keeps it, 2
    /// adds a third of a space's width after every letter.
    void setLetterSpacing(float spacingFactor);
    /// The factor of the space between letters.
    float getLetterSpacing() const { return m_letterSpacing; }

    /// A factor of the font's own distance between baselines (1 by default).
    void setLineSpacing(float spacingFactor);
    /// The factor of the distance between baselines.
    float getLineSpacing() const { return m_lineSpacing; }

    /// A combination of the Style values (Regular by default).
    void setStyle(Uint32 style);
    /// The combination of Style values.
    Uint32 getStyle() const { return m_style; }

    /// The colour of the glyphs and lines (white by default).
    void setFillColor(const Color& color);
    /// The colour of the glyphs and lines.
    const Color& getFillColor() const { return m_fillColor; }

    /// The colour of the ring around them (black by default).
    void setOutlineColor(const Color& color);
    /// The colour of the ring around the glyphs.
    const Color& getOutlineColor() const { return m_outlineColor; }

    /// The width of the ring around the glyphs and lines in pixels (a negative width
    /// rings them as its size does); 0 (the default) draws none.
    void setOutlineThickness(float thickness);
    /// The width of the ring around the glyphs.
    float getOutlineThickness() const { return m_outlineThickness; }

    /// Where the character at `index` begins (its pen position at the top of its line),
    /// in the drawing plane; an index past the end gives where a character added at the
    /// end would begin.
    Vector2f findCharacterPos(std::size_t index) const;

    /// The smallest rectangle around the glyphs' pixels, their ring and lines, before the
    /// text's transform.
    FloatRect getLocalBounds() const;
    /// The local bounds through the transform: the box around them as drawn.
    FloatRect getGlobalBounds() const;

protected:
    /// Draws the ring (if any) and then the glyphs, with the text's transform and the
    /// font's texture of its size.
    void draw(RenderTarget& target, RenderStates states) const override;

private:
    template <typename T>
    void change(T& field, const T& value);
    /// Rebuilds the geometry if it is out of date; the font's texture it draws from, or
    /// null without a font.
    const Texture* ensureGeometry() const;
    void buildGeometry() const;
    static void recolor(std::vector<Vertex>& vertices, const Color& color);

    String m_string;
    const Font* m_font = nullptr;
    unsigned int m_characterSize = 30;
    float m_letterSpacing = 1;
    float m_lineSpacing = 1;
    Uint32 m_style = Regular;
    Color m_fillColor{255, 255, 255, 255};
    Color m_outlineColor{0, 0, 0, 255};
    float m_outlineThickness = 0;
    // Built on the first draw or bounds after a change, and again when the font's
    // texture of this size is replaced or added to (a new identifier).
    mutable std::vector<Vertex> m_vertices;
    mutable std::vector<Vertex> m_outlineVertices;
    mutable FloatRect m_bounds;
    mutable bool m_geometryDirty = true;
    mutable Uint64 m_textureId = 0;
};
} // namespace zk
