#pragma once

#include <zk/Config.hpp>
#include <zk/NonCopyable.hpp>

#include <cstddef>
#include <string>
#include <vector>

// FreeType's own handle types, so that this header does not need FreeType's headers.
struct FT_LibraryRec_;
struct FT_FaceRec_;
struct FT_StrokerRec_;

namespace zk::priv
{
/// A glyph as FreeType draws it: coverage from 0 to 255, rows from the top, and where
/// it lies from the pen's place on the baseline, in pixels.
struct GlyphBitmap
{
    std::vector<Uint8> coverage; ///< width x height bytes
    unsigned int width = 0;      ///< columns of coverage
    unsigned int height = 0;     ///< rows of coverage
    int left = 0;                ///< from the pen to the left edge
    int top = 0;                 ///< from the baseline to the top edge, negative above it
    float advance = 0;           ///< how far the pen moves on after this glyph
};

/// One font face opened by FreeType, with the FreeType instance that serves it (one per
/// face, so that faces can be used from different threads) and the bytes it reads.
/// Every measure is in pixels of the size last set. Failures write one line naming the
/// font to err(); nothing here needs OpenGL.
class FontFace : NonCopyable
{
public:
    FontFace() = default;
    ~FontFace();

    /// Opens a font file; FreeType reads it from the file for as long as the face lives.
    bool openFile(const std::string& filename);
    /// Opens a copy of a font file's bytes.
    bool openMemory(const void* data, std::size_t size);
    /// Whether a font is open (the last opening succeeded).
    bool isOpen() const { return m_face != nullptr; }

    /// The font's family name, empty when it has none.
    const std::string& getFamilyName() const { return m_familyName; }

    /// Whether the font has its own glyph for the code point.
    bool hasGlyph(Uint32 codePoint) const;

    /// The size of the following measures, in pixels of the em square. False, with a
    /// line on err(), when the face does not come in that size (a bitmap font).
    bool setPixelSize(unsigned int size);

    /// Draws the code point's glyph (the font's missing-glyph sign when it has none),
    /// thickened for `bold`, and as the ring `outlineThickness` pixels wide around it
    /// when that is not 0. False, with a line on err(), when the font's data for it is
    /// damaged or it is far larger than the em square; the bitmap is then empty.
    bool renderGlyph(Uint32 codePoint, bool bold, float outlineThickness, GlyphBitmap& bitmap);

    /// How much closer (negative) or further the second glyph stands after the first.
    float getKerning(Uint32 first, Uint32 second) const;
    /// From one baseline to the next.
    float getLineSpacing() const;
    /// From the baseline down to the middle of an underline.
    float getUnderlinePosition() const;
    /// The thickness of an underline.
    float getUnderlineThickness() const;

private:
    bool open(const std::string& name, const unsigned char* bytes, std::size_t size, const char* path);
    bool checkGlyphSize(Uint32 codePoint, float outlineThickness);
    void close();

    FT_LibraryRec_* m_library = nullptr;
    FT_FaceRec_* m_face = nullptr;
    FT_StrokerRec_* m_stroker = nullptr;
    std::vector<unsigned char> m_bytes; // a face opened from memory reads them while it lives
    std::string m_name;                 // how the failure lines name the font
    std::string m_familyName;
    unsigned int m_pixelSize = 0;
};
} // namespace zk::priv
