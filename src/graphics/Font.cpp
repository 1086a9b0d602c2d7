/*
 * Serves glyphs and text measures from one font face, keeping a page per character size with its
 * rendered glyphs and their texture. A glyph is rendered on its first request and found by key
 * afterwards. The face has a single current pixel size that the pages share, so useSize must
 * succeed before anything is rendered or measured. Loading another font drops the pages.
 */
#include <zk/Font.hpp>
#include <zk/Texture.hpp>

#include "FontFace.hpp"
#include "GlyphPage.hpp"

#include <cstring>

namespace zk
{
namespace
{
const Glyph noGlyph;

// Values beyond Unicode all show the missing-glyph sign: they share one entry.
constexpr Uint32 beyondUnicode = 0x110000;

Uint64 glyphKey(Uint32 codePoint, bool bold, float outlineThickness)
{
    // The float's exact bits go into the key, so 0 and -0 make separate entries.
    Uint32 thicknessBits = 0;
    std::memcpy(&thicknessBits, &outlineThickness, sizeof(thicknessBits));
    const Uint64 character = codePoint < beyondUnicode ? codePoint : beyondUnicode;
    // Thickness takes the upper 32 bits, bold bit 31, and the character the low 21, which hold
    // even 0x110000, so the parts never overlap. A bold 'A' without outline gives 0x80000041.
    return (Uint64{thicknessBits} << 32) | (Uint64{bold} << 31) | character;
}
} // namespace

Font::Font() : m_face(std::make_unique<priv::FontFace>()) {}

Font::~Font() = default;

bool Font::loadFromFile(const std::string& filename)
{
    // The pages hold the previous font's glyphs and go even if loading then fails. References got
    // from getGlyph or getTexture end here.
    m_pages.clear();
    return m_face->openFile(filename);
}

bool Font::loadFromMemory(const void* data, std::size_t sizeInBytes)
{
    m_pages.clear();
    return m_face->openMemory(data, sizeInBytes);
}

const std::string& Font::getFamilyName() const
{
    return m_face->getFamilyName();
}

bool Font::hasGlyph(Uint32 codePoint) const
{
    return m_face->hasGlyph(codePoint);
}

priv::GlyphPage& Font::pageFor(unsigned int characterSize) const
{
    // A new size gets a null entry, filled below through this reference.
    std::unique_ptr<priv::GlyphPage>& page = m_pages[characterSize];
    if (!page)
    {
        page = std::make_unique<priv::GlyphPage>();
        // Tried once per size, so that a size the font lacks is reported once.
        page->sizeAvailable = m_face->isOpen() && characterSize > 0 && m_face->setPixelSize(characterSize);
    }
    return *page;
}

// No page is made for a font that is not open.
bool Font::useSize(unsigned int characterSize) const
{
    // Set again even for an existing page, since another size may have been used in between; the
    // face returns at once when the size is unchanged.
    return m_face->isOpen() && pageFor(characterSize).sizeAvailable && m_face->setPixelSize(characterSize);
}

const Glyph& Font::getGlyph(Uint32 codePoint, unsigned int characterSize, bool bold, float outlineThickness) const
{
    if (!m_face->isOpen() || characterSize == 0)
        return noGlyph;
    priv::GlyphPage& page = pageFor(characterSize);
    const Uint64 key = glyphKey(codePoint, bold, outlineThickness);
    const auto found = page.glyphs.find(key);
    if (found != page.glyphs.end())
        return found->second;

    // A glyph that cannot be drawn stays empty, and is not tried (nor reported) again.
    Glyph& glyph = page.glyphs[key];
    priv::GlyphBitmap bitmap;
    if (useSize(characterSize) && m_face->renderGlyph(codePoint, bold, outlineThickness, bitmap))
    {
        glyph.advance = bitmap.advance;
        // The top is negative for a bitmap rising above the baseline, because y points down.
        glyph.bounds = FloatRect(static_cast<float>(bitmap.left), static_cast<float>(bitmap.top),
                                 static_cast<float>(bitmap.width), static_cast<float>(bitmap.height));
        glyph.textureRect = page.add(bitmap);
    }
    return glyph;
}

float Font::getKerning(Uint32 first, Uint32 second, unsigned int characterSize) const
{
    return useSize(characterSize) ? m_face->getKerning(first, second) : 0;
}

float Font::getLineSpacing(unsigned int characterSize) const
{
    return useSize(characterSize) ? m_face->getLineSpacing() : 0;
}

float Font::getUnderlinePosition(unsigned int characterSize) const
{
    return useSize(characterSize) ? m_face->getUnderlinePosition() : 0;
}

float Font::getUnderlineThickness(unsigned int characterSize) const
{
    return useSize(characterSize) ? m_face->getUnderlineThickness() : 0;
}

const Texture& Font::getTexture(unsigned int characterSize) const
{
    // This makes a page even when no font is open; its size then stays unavailable until a load
    // clears the pages.
    return pageFor(characterSize).texture;
}
} // namespace zk
