// libFuzzer target: any bytes go through the font code the way a Font uses it: opened
// from memory (Font::loadFromMemory), set to two sizes, and a few glyphs drawn plain,
// bold and outlined, with their kerning and the line metrics. Each step either fails or
// gives a glyph whose every coverage byte is there; anything else, and any memory or
// undefined-behaviour fault the sanitizers see, in the library or in FreeType, stops
// the run.
#include "FuzzSupport.hpp"
#include "FontFace.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
using zk::test::check;

void drawGlyph(zk::priv::FontFace& face, zk::Uint32 codePoint, bool bold, float outline)
{
    zk::priv::GlyphBitmap bitmap;
    if (!face.renderGlyph(codePoint, bold, outline, bitmap))
    {
        check(bitmap.coverage.empty() && bitmap.width == 0 && bitmap.height == 0);
        return;
    }
    check(bitmap.coverage.size() == std::size_t{bitmap.width} * bitmap.height);
    check(std::isfinite(bitmap.advance));
    if (bitmap.coverage.empty())
        return;
    // Touches the first and last byte, so that a short buffer is a sanitizer report.
    volatile zk::Uint8 sum = static_cast<zk::Uint8>(bitmap.coverage.front() + bitmap.coverage.back());
    (void)sum;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static zk::test::QuietErr quiet;
    quiet.sink.str(std::string());

    zk::priv::FontFace face;
    if (!face.openMemory(data, size))
        return 0;
    for (unsigned int pixels : {9u, 40u})
    {
        if (!face.setPixelSize(pixels))
            continue;
        for (zk::Uint32 codePoint : {U'A', U'V', U'g', U'\x10300'})
        {
            drawGlyph(face, codePoint, false, 0);
            drawGlyph(face, codePoint, true, 0);
            drawGlyph(face, codePoint, false, 2);
            check(std::isfinite(face.getKerning(U'A', codePoint)));
        }
        check(std::isfinite(face.getLineSpacing()) && std::isfinite(face.getUnderlinePosition()) &&
              std::isfinite(face.getUnderlineThickness()));
    }
    return 0;
}
