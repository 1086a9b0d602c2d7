#include <zk/Font.hpp>
#include <zk/RenderTarget.hpp>
#include <zk/Text.hpp>
#include <zk/Texture.hpp>

#include "GlyphPage.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zk
{
namespace
{
// tan(12 degrees): how far an italic glyph leans to the right per pixel of height.
constexpr float italicShear = 0.2125566f;

// The walk of the pen along a text's lines (kerning, spaces, tabs, line breaks, the
// letter spacing), the same for drawing and for findCharacterPos. `position` is where
// the current character begins: its x, and the top of its line. Each code point is
// kerned, then skipped or drawn and passed.
class Pen
{
public:
    Pen(const Font& font, unsigned int size, bool bold, float letterSpacing, float lineSpacing)
        : m_font(font), m_size(size), m_space(font.getGlyph(U' ', size, bold).advance),
          m_letterGap(m_space / 3 * (letterSpacing - 1)), m_lineStep(font.getLineSpacing(size) * lineSpacing)
    {
        m_space += m_letterGap;
    }

    /// Moves by the kerning between the code point before and this one.
    void kern(Uint32 codePoint)
    {
        // A carriage return neither moves the pen nor breaks a kerning pair.
        if (codePoint == U'\r')
            return;
        position.x += m_font.getKerning(m_previous, codePoint, m_size);
        m_previous = codePoint;
    }

    /// Moves past a space, a tab or a line break, or a carriage return (which goes
    /// nowhere), and then answers false; true for a code point that is drawn.
    bool skip(Uint32 codePoint)
    {
        switch (codePoint)
        {
            case U'\r': return false;
            case U' ': position.x += m_space; return false;
            case U'\t': position.x += 4 * m_space; return false;
            case U'\n':
                position.x = 0;
                position.y += m_lineStep;
                return false;
            default: return true;
        }
    }

    /// Past a drawn glyph.
    void pass(const Glyph& glyph) { position.x += glyph.advance + m_letterGap; }

    Vector2f position;

private:
    const Font& m_font;
    unsigned int m_size;
    float m_space;
    float m_letterGap;
    float m_lineStep;
    Uint32 m_previous = 0;
};

// The smallest box around the points given, empty until the first.
class Extent
{
public:
    void add(float x, float y)
    {
        m_low = Vector2f(std::min(m_low.x, x), std::min(m_low.y, y));
        m_high = Vector2f(std::max(m_high.x, x), std::max(m_high.y, y));
    }
    void add(const FloatRect& rect)
    {
        add(rect.left, rect.top);
        add(rect.left + rect.width, rect.top + rect.height);
    }
    FloatRect rect(float margin) const
    {
        if (m_low.x > m_high.x)
            return FloatRect();
        return FloatRect(m_low.x - margin, m_low.y - margin, m_high.x - m_low.x + 2 * margin,
                         m_high.y - m_low.y + 2 * margin);
    }

private:
    Vector2f m_low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2f m_high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
};

void addQuad(std::vector<Vertex>& vertices, const Vector2f corners[4], const Vector2f texels[4], const Color& color)
{
    // Two triangles: top-left, top-right, bottom-left; bottom-left, top-right, bottom-right.
    for (int corner : {0, 1, 2, 2, 1, 3})
        vertices.emplace_back(corners[corner], color, texels[corner]);
}

// The glyph's pixels with the texture's transparent padding around them, so that a
// smooth texture fades its edges out when the text is turned or scaled.
void addGlyph(std::vector<Vertex>& vertices, Vector2f baseline, const Glyph& glyph, const Color& color, float shear)
{
    if (glyph.textureRect.width == 0 || glyph.textureRect.height == 0)
        return;
    const auto padding = static_cast<float>(priv::GlyphPage::padding);
    const float left = glyph.bounds.left - padding;
    const float top = glyph.bounds.top - padding;
    const float right = glyph.bounds.left + glyph.bounds.width + padding;
    const float bottom = glyph.bounds.top + glyph.bounds.height + padding;
    const float u1 = static_cast<float>(glyph.textureRect.left) - padding;
    const float v1 = static_cast<float>(glyph.textureRect.top) - padding;
    const float u2 = static_cast<float>(glyph.textureRect.left + glyph.textureRect.width) + padding;
    const float v2 = static_cast<float>(glyph.textureRect.top + glyph.textureRect.height) + padding;
    const Vector2f corners[4] = {{baseline.x + left - shear * top, baseline.y + top},
                                 {baseline.x + right - shear * top, baseline.y + top},
                                 {baseline.x + left - shear * bottom, baseline.y + bottom},
                                 {baseline.x + right - shear * bottom, baseline.y + bottom}};
    const Vector2f texels[4] = {{u1, v1}, {u2, v1}, {u1, v2}, {u2, v2}};
    addQuad(vertices, corners, texels, color);
}

// A solid rectangle, drawn with the texture's opaque white block.
void addRectangle(std::vector<Vertex>& vertices, const FloatRect& rect, const Color& color)
{
    const float right = rect.left + rect.width;
    const float bottom = rect.top + rect.height;
    const Vector2f corners[4] = {{rect.left, rect.top}, {right, rect.top}, {rect.left, bottom}, {right, bottom}};
    const Vector2f white = priv::GlyphPage::whiteTexel();
    const Vector2f texels[4] = {white, white, white, white};
    addQuad(vertices, corners, texels, color);
}

// An underline or strike-through line of `length` from x 0, `offset` below the baseline,
// on whole pixels.
FloatRect lineRect(float length, float baseline, float offset, float thickness)
{
    const float top = std::floor(baseline + offset - thickness / 2 + 0.5f);
    return FloatRect(0, top, length, std::max(std::floor(thickness + 0.5f), 1.f));
}

FloatRect grown(const FloatRect& rect, float margin)
{
    return FloatRect(rect.left - margin, rect.top - margin, rect.width + 2 * margin, rect.height + 2 * margin);
}
} // namespace

Text::Text(const String& string, const Font& font, unsigned int characterSize)
    : m_string(string), m_font(&font), m_characterSize(characterSize)
{
}

// Setting a value it already has keeps the geometry.
template <typename T>
void Text::change(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    m_geometryDirty = true;
}

void Text::setString(const String& string)
{
    change(m_string, string);
}

void Text::setFont(const Font& font)
{
    change(m_font, &font);
}

void Text::setCharacterSize(unsigned int size)
{
    change(m_characterSize, size);
}

void Text::setLetterSpacing(float spacingFactor)
{
    change(m_letterSpacing, spacingFactor);
}

void Text::setLineSpacing(float spacingFactor)
{
    change(m_lineSpacing, spacingFactor);
}

void Text::setStyle(Uint32 style)
{
    change(m_style, style);
}

void Text::recolor(std::vector<Vertex>& vertices, const Color& color)
{
    for (Vertex& vertex : vertices)
        vertex.color = color;
}

// A change of colour alone keeps the geometry: only the vertices' colours change.
void Text::setFillColor(const Color& color)
{
    m_fillColor = color;
    recolor(m_vertices, color);
}

void Text::setOutlineColor(const Color& color)
{
    m_outlineColor = color;
    recolor(m_outlineVertices, color);
}

void Text::setOutlineThickness(float thickness)
{
    change(m_outlineThickness, thickness);
}

Vector2f Text::findCharacterPos(std::size_t index) const
{
    if (!m_font)
        return getTransform().transformPoint(Vector2f());
    const bool bold = (m_style & Bold) != 0;
    Pen pen(*m_font, m_characterSize, bold, m_letterSpacing, m_lineSpacing);
    const std::size_t end = std::min(index, m_string.getSize());
    for (std::size_t i = 0; i < end; ++i)
    {
        pen.kern(m_string[i]);
        if (pen.skip(m_string[i]))
            pen.pass(m_font->getGlyph(m_string[i], m_characterSize, bold));
    }
    // The character there begins after its kerning with the one before.
    if (end < m_string.getSize())
        pen.kern(m_string[end]);
    return getTransform().transformPoint(pen.position);
}

FloatRect Text::getLocalBounds() const
{
    ensureGeometry();
    return m_bounds;
}

FloatRect Text::getGlobalBounds() const
{
    return getTransform().transformRect(getLocalBounds());
}

void Text::draw(RenderTarget& target, RenderStates states) const
{
    if (!m_font)
        return;
    states.texture = ensureGeometry();
    states.transform *= getTransform();
    if (m_outlineThickness != 0)
        target.draw(m_outlineVertices.data(), m_outlineVertices.size(), Triangles, states);
    target.draw(m_vertices.data(), m_vertices.size(), Triangles, states);
}

const Texture* Text::ensureGeometry() const
{
    if (!m_font)
    {
        m_vertices.clear();
        m_outlineVertices.clear();
        m_bounds = FloatRect();
        return nullptr;
    }
    const Texture& texture = m_font->getTexture(m_characterSize);
    if (!m_geometryDirty && texture.getCacheId() == m_textureId)
        return &texture;
    buildGeometry();
    // Read after the build, which may have added glyphs to the texture.
    m_textureId = texture.getCacheId();
    m_geometryDirty = false;
    return &texture;
}

void Text::buildGeometry() const
{
    m_vertices.clear();
    m_outlineVertices.clear();
    const bool bold = (m_style & Bold) != 0;
    const float shear = (m_style & Italic) != 0 ? italicShear : 0.f;
    const float outline = std::fabs(m_outlineThickness);
    const auto size = static_cast<float>(m_characterSize);

    const float underlineOffset = m_font->getUnderlinePosition(m_characterSize);
    const float underlineThickness = m_font->getUnderlineThickness(m_characterSize);
    const FloatRect xBounds = m_font->getGlyph(U'x', m_characterSize, bold).bounds;
    const float strikeOffset = xBounds.top + xBounds.height / 2;

    Extent extent;
    // The lines under and through the line of text that ends at `length`.
    const auto addLines = [&](float length, float baseline) {
        if (length <= 0)
            return;
        for (Uint32 style : {Underlined, StrikeThrough})
        {
            if ((m_style & style) == 0)
                continue;
            const float offset = style == Underlined ? underlineOffset : strikeOffset;
            const FloatRect line = lineRect(length, baseline, offset, underlineThickness);
            addRectangle(m_vertices, line, m_fillColor);
            if (outline != 0)
                addRectangle(m_outlineVertices, grown(line, outline), m_outlineColor);
            extent.add(line);
        }
    };

    Pen pen(*m_font, m_characterSize, bold, m_letterSpacing, m_lineSpacing);
    for (std::size_t i = 0; i < m_string.getSize(); ++i)
    {
        const Uint32 codePoint = m_string[i];
        if (codePoint == U'\n')
            addLines(pen.position.x, pen.position.y + size);
        pen.kern(codePoint);
        const Vector2f before = pen.position;
        if (!pen.skip(codePoint))
        {
            // Spaces and line breaks count as far as the pen goes, on the baseline.
            extent.add(before.x, before.y + size);
            extent.add(pen.position.x, pen.position.y + size);
            continue;
        }
        const Vector2f baseline(pen.position.x, pen.position.y + size);
        if (outline != 0)
            addGlyph(m_outlineVertices, baseline, m_font->getGlyph(codePoint, m_characterSize, bold, outline),
                     m_outlineColor, shear);
        const Glyph& glyph = m_font->getGlyph(codePoint, m_characterSize, bold);
        addGlyph(m_vertices, baseline, glyph, m_fillColor, shear);
        if (glyph.bounds.width > 0 && glyph.bounds.height > 0)
        {
            const FloatRect& box = glyph.bounds;
            extent.add(baseline.x + box.left - shear * (box.top + box.height), baseline.y + box.top);
            extent.add(baseline.x + box.left + box.width - shear * box.top, baseline.y + box.top + box.height);
        }
        pen.pass(glyph);
    }
    addLines(pen.position.x, pen.position.y + size);
    m_bounds = extent.rect(outline);
}
} // namespace zk
