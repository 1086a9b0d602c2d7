#include "GlyphPage.hpp"

#include "FontFace.hpp"

#include <zk/Color.hpp>
#include <zk/Err.hpp>
#include <zk/Image.hpp>

#include <ostream>
#include <utility>

namespace zk::priv
{
namespace
{
// Room for the glyphs of a line of text at an everyday size before the first growth.
constexpr unsigned int firstSide = 128;

// White, so that a smooth texture blends a glyph's edge into its own colour.
const Color clearWhite(255, 255, 255, 0);
} // namespace

GlyphPage::GlyphPage()
{
    Image pixels;
    if (!pixels.create(firstSide, firstSide, clearWhite))
        return;
    for (unsigned int y = 0; y < whiteBlock; ++y)
    {
        for (unsigned int x = 0; x < whiteBlock; ++x)
            pixels.setPixel(x, y, Color::White);
    }
    texture.setSmooth(true);
    // On failure (the line is written) the page has no room, and its glyphs no pixels.
    (void)texture.loadFromImage(pixels);
}

IntRect GlyphPage::add(const GlyphBitmap& bitmap)
{
    if (bitmap.width == 0 || bitmap.height == 0)
        return IntRect();
    Row* row = findRow(bitmap.width + 2 * padding, bitmap.height + 2 * padding);
    if (!row)
    {
        if (!m_fullReported)
            err() << "Failed to add a glyph to a font's texture: it cannot grow beyond " << texture.getSize().x
                  << "x" << texture.getSize().y << " pixels" << std::endl;
        m_fullReported = true;
        return IntRect();
    }
    const unsigned int left = row->used + padding;
    const unsigned int top = row->top + padding;
    row->used += bitmap.width + 2 * padding;

    std::vector<Uint8> pixels(bitmap.coverage.size() * 4, 255);
    for (std::size_t i = 0; i < bitmap.coverage.size(); ++i)
        pixels[4 * i + 3] = bitmap.coverage[i];
    texture.update(pixels.data(), bitmap.width, bitmap.height, left, top);
    return IntRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(bitmap.width),
                   static_cast<int>(bitmap.height));
}

GlyphPage::Row* GlyphPage::findRow(unsigned int width, unsigned int height)
{
    // A row somewhat taller than the glyph takes it too: the rows then stay few.
    for (Row& row : m_rows)
    {
        if (height <= row.height && row.height <= height + height * 3 / 10 &&
            row.used + width <= texture.getSize().x)
            return &row;
    }
    // A tenth taller than this glyph, for the slightly taller ones that come after it.
    const unsigned int rowHeight = height + height / 10;
    while (m_nextRowTop + rowHeight > texture.getSize().y || width > texture.getSize().x)
    {
        if (!grow(width > texture.getSize().x))
            return nullptr;
    }
    m_rows.push_back(Row{m_nextRowTop, rowHeight, 0});
    m_nextRowTop += rowHeight;
    return &m_rows.back();
}

// Twice as wide or twice as high, with the glyphs where they were.
bool GlyphPage::grow(bool wider)
{
    const Vector2u size = texture.getSize();
    const Vector2u grown = wider ? Vector2u(size.x * 2, size.y) : Vector2u(size.x, size.y * 2);
    const unsigned int largest = Texture::getMaximumSize();
    if (size.x == 0 || size.y == 0 || grown.x > largest || grown.y > largest)
        return false;
    Image pixels;
    if (!pixels.create(grown.x, grown.y, clearWhite))
        return false;
    pixels.copy(texture.copyToImage(), 0, 0);
    Texture bigger;
    bigger.setSmooth(true);
    if (!bigger.loadFromImage(pixels))
        return false;
    texture = std::move(bigger);
    return true;
}
} // namespace zk::priv
