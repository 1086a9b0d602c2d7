#pragma once

#include <zk/Config.hpp>
#include <zk/Glyph.hpp>
#include <zk/NonCopyable.hpp>

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace zk
{
class Texture;

namespace priv
{
class FontFace;
class GlyphPage;
} // namespace priv

/// A TrueType, OpenType or other font that FreeType reads, from a file or from memory.
/// Its glyphs are drawn by FreeType when first asked for and kept, one texture per
/// character size, which grows as glyphs are added; a Text draws from it. Sizes are in
/// pixels. A Font must outlive the texts that use it.
class ZK_GRAPHICS_API Font : NonCopyable
{
public:
    /// No font: every glyph is empty.
    Font();
    /// Releases FreeType's face and the glyph textures.
    ~Font();

    /// Opens the file, which FreeType reads from while the font lives; the name goes to
    /// the C run time as it is. False, with one line on err() naming the file and
    /// FreeType's reason, for a missing, damaged or unknown file, or one without Unicode
    /// character codes; the font is then empty.
    bool loadFromFile(const std::string& filename);
    /// The same for a font file's bytes, which are copied.
    bool loadFromMemory(const void* data, std::size_t sizeInBytes);

    /// The family name the font gives itself ("DejaVu Sans"); empty without a font.
    const std::string& getFamilyName() const;

    /// Whether the font has a glyph of its own for the code point (a Text shows the
    /// font's missing-glyph sign for the others).
    bool hasGlyph(Uint32 codePoint) const;

    /// The glyph of the code point at the character size, bold or not, and as the ring
    /// `outlineThickness` pixels wide around it when that is not 0. Drawn and stored in
    /// the texture of that size the first time; an empty glyph when it cannot be (a
    /// damaged glyph, with a line on err() once). The reference stays valid until the
    /// font is loaded again.
    const Glyph& getGlyph(Uint32 codePoint, unsigned int characterSize, bool bold,
                          float outlineThickness = 0) const;

    /// How much closer (negative) or further `second` stands after `first`.
    float getKerning(Uint32 first, Uint32 second, unsigned int characterSize) const;
    /// From one baseline to the next.
    float getLineSpacing(unsigned int characterSize) const;
    /// From the baseline down to the middle of an underline.
    float getUnderlinePosition(unsigned int characterSize) const;
    /// The thickness of an underline.
    float getUnderlineThickness(unsigned int characterSize) const;

    /// The texture that holds the glyphs of the character size; it changes (and grows)
    /// as glyphs are added, keeping those already there in place. The reference stays
    /// valid until the font is loaded again.
    const Texture& getTexture(unsigned int characterSize) const;

private:
    priv::GlyphPage& pageFor(unsigned int characterSize) const;
    bool useSize(unsigned int characterSize) const;

    std::unique_ptr<priv::FontFace> m_face;
    mutable std::map<unsigned int, std::unique_ptr<priv::GlyphPage>> m_pages;
};
} // namespace zk
