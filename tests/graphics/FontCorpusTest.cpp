// Every file of the damaged-font corpus (made by tools/make-font-corpus, copied beside
// the test programs) goes through the font code the way a Font uses it: opened from the
// file and from memory, set to a few sizes, and its glyphs drawn plain, bold and
// outlined. Whatever the damage, each step works or fails with exactly one line on
// err(), and a drawn glyph's coverage is all there (the sanitizer build runs this too);
// what the file's kind promises is checked on top.
#include "FontFace.hpp"
#include "graphics/ImageFixtures.hpp"
#include "support/ErrCapture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using zk::priv::FontFace;
using zk::priv::GlyphBitmap;
using zk::test::endsWith;
using zk::test::ErrCapture;

const std::filesystem::path corpusFolder = "font-corpus";

enum class Expect
{
    Opens,    // and draws "A" with ink
    NotAFont, // fails: no format recognised
    FailsOrOpens
};

struct CorpusFont
{
    std::string name;
    Expect expect;
};

// The kind is the end of the name: <format>-<kind>.<extension>.
Expect expectationOf(const std::string& stem)
{
    if (endsWith(stem, "-valid"))
        return Expect::Opens;
    if (endsWith(stem, "-magic") || endsWith(stem, "-empty") || endsWith(stem, "-not-a-font"))
        return Expect::NotAFont;
    return Expect::FailsOrOpens;
}

std::vector<CorpusFont> corpusFonts()
{
    std::vector<CorpusFont> fonts;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(corpusFolder, error))
        fonts.push_back({entry.path().filename().string(), expectationOf(entry.path().stem().string())});
    std::sort(fonts.begin(), fonts.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return fonts;
}

std::size_t lineCount(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Draws what a text would ask of the face, each glyph plain, bold and outlined; true
// when "A" came out with ink.
bool drawGlyphs(FontFace& face)
{
    bool inkedA = false;
    for (zk::Uint32 codePoint : {U'A', U'V', U'x', U'l', U' ', U'\x10300', U'\xFFFD'})
        for (bool bold : {false, true})
            for (float outline : {0.f, 1.5f})
            {
                ErrCapture err;
                GlyphBitmap bitmap;
                const bool drawn = face.renderGlyph(codePoint, bold, outline, bitmap);
                EXPECT_EQ(lineCount(err.text()), drawn ? 0u : 1u) << err.text();
                EXPECT_EQ(bitmap.coverage.size(), std::size_t{bitmap.width} * bitmap.height);
                EXPECT_TRUE(std::isfinite(bitmap.advance));
                long ink = 0;
                for (zk::Uint8 level : bitmap.coverage)
                    ink += level;
                inkedA = inkedA || (codePoint == U'A' && !bold && outline == 0 && ink > 0);
            }
    EXPECT_TRUE(std::isfinite(face.getKerning(U'A', U'V')));
    EXPECT_TRUE(std::isfinite(face.getLineSpacing()));
    EXPECT_TRUE(std::isfinite(face.getUnderlinePosition()));
    EXPECT_TRUE(std::isfinite(face.getUnderlineThickness()));
    return inkedA;
}

class FontCorpus : public ::testing::TestWithParam<CorpusFont>
{
};

TEST_P(FontCorpus, EachStepWorksOrFailsWithOneLine)
{
    const CorpusFont& file = GetParam();
    const std::string path = (corpusFolder / file.name).string();
    FontFace face;
    ErrCapture err;
    const bool opened = face.openFile(path);
    const std::string text = err.text();
    if (!opened)
    {
        EXPECT_EQ(text.rfind("Failed to load font \"" + path + "\": ", 0), 0u) << text;
        EXPECT_EQ(lineCount(text), 1u) << text;
    }
    else
    {
        EXPECT_EQ(text, "");
    }
    // The same bytes from memory open, or fail, alike.
    const zk::test::Bytes bytes = zk::test::readFile(path);
    FontFace fromMemory;
    {
        ErrCapture memoryErr;
        EXPECT_EQ(fromMemory.openMemory(bytes.data(), bytes.size()), opened) << memoryErr.text();
    }

    bool inkedA = false;
    if (opened)
    {
        for (unsigned int size : {8u, 16u, 64u})
        {
            ErrCapture sizeErr;
            const bool sized = face.setPixelSize(size);
            EXPECT_EQ(lineCount(sizeErr.text()), sized ? 0u : 1u) << sizeErr.text();
            if (sized)
                inkedA = drawGlyphs(face) || inkedA;
        }
    }

    switch (file.expect)
    {
        case Expect::Opens:
            EXPECT_TRUE(opened) << text;
            EXPECT_TRUE(inkedA);
            break;
        case Expect::NotAFont:
            EXPECT_FALSE(opened);
            EXPECT_TRUE(endsWith(text, ": unknown file format\n")) << text;
            break;
        case Expect::FailsOrOpens: break;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FontCorpus, ::testing::ValuesIn(corpusFonts()),
                         [](const ::testing::TestParamInfo<CorpusFont>& info) {
                             return zk::test::corpusTestName(info.param.name);
                         });

TEST(FontCorpusFiles, AreThere)
{
    EXPECT_GE(corpusFonts().size(), 20u);
}

// What the two valid fonts hold: glyphs, kerning and a character beyond the basic plane
// in the TrueType one; one strike of 8 pixels in the bitmap one.
TEST(FontCorpusValid, TheTrueTypeFontHasItsGlyphsItsKerningAndItsName)
{
    FontFace face;
    ASSERT_TRUE(face.openFile((corpusFolder / "ttf-valid.ttf").string()));
    EXPECT_EQ(face.getFamilyName(), "ZK Corpus");
    EXPECT_TRUE(face.hasGlyph(0x10300));
    EXPECT_FALSE(face.hasGlyph(U'B'));
    ASSERT_TRUE(face.setPixelSize(100));
    // 150 units of 1000 at 100 pixels to the em, on whole pixels.
    EXPECT_EQ(face.getKerning(U'A', U'V'), -15.f);
    EXPECT_EQ(face.getKerning(U'V', U'A'), 0.f);
    GlyphBitmap bitmap;
    ASSERT_TRUE(face.renderGlyph(U'A', false, 0, bitmap));
    // The triangle from (0, 0) to (600, 700) units: 60 x 70 pixels above the baseline.
    EXPECT_NEAR(bitmap.width, 60, 1);
    EXPECT_NEAR(bitmap.height, 70, 1);
    EXPECT_NEAR(bitmap.top, -70, 1);
    EXPECT_EQ(bitmap.advance, 65.f);
    GlyphBitmap bold;
    ASSERT_TRUE(face.renderGlyph(U'A', true, 0, bold));
    EXPECT_GT(bold.width, bitmap.width);
    EXPECT_GT(bold.advance, bitmap.advance);
    GlyphBitmap ring;
    ASSERT_TRUE(face.renderGlyph(U'A', false, 4, ring));
    EXPECT_NEAR(ring.width, bitmap.width + 8, 2);
    EXPECT_NEAR(ring.left, bitmap.left - 4, 1);
}

TEST(FontCorpusValid, TheBitmapFontComesInItsOwnSizeOnly)
{
    FontFace face;
    const std::string path = (corpusFolder / "bdf-valid.bdf").string();
    ASSERT_TRUE(face.openFile(path));
    {
        ErrCapture err;
        EXPECT_FALSE(face.setPixelSize(16));
        EXPECT_EQ(err.text(), "Failed to set font \"" + path + "\" to 16 pixels: invalid pixel size\n");
    }
    GlyphBitmap bitmap;
    EXPECT_FALSE(face.renderGlyph(U'A', false, 0, bitmap)) << "nothing is drawn in the size it had before";
    ASSERT_TRUE(face.setPixelSize(8));
    ASSERT_TRUE(face.renderGlyph(U'A', false, 0, bitmap));
    ASSERT_EQ(bitmap.width, 8u);
    ASSERT_EQ(bitmap.height, 8u);
    // One bit a pixel, made full coverage: the crossbar of the "A" is row 4, 0x7E.
    const std::vector<zk::Uint8> crossbar(bitmap.coverage.begin() + 32, bitmap.coverage.begin() + 40);
    EXPECT_EQ(crossbar, (std::vector<zk::Uint8>{0, 255, 255, 255, 255, 255, 255, 0}));
}

TEST(FontFaceLimits, AGlyphFarLargerThanTheEmSquareIsRefusedBeforeItIsDrawn)
{
    FontFace face;
    const std::string path = (corpusFolder / "ttf-huge-glyph.ttf").string();
    ASSERT_TRUE(face.openFile(path));
    ASSERT_TRUE(face.setPixelSize(16));
    ErrCapture err;
    GlyphBitmap bitmap;
    EXPECT_FALSE(face.renderGlyph(U'x', false, 0, bitmap));
    EXPECT_EQ(err.text(),
              "Failed to render glyph U+0078 of font \"" + path + "\": it is larger than 8 em squares\n");
    EXPECT_TRUE(bitmap.coverage.empty());
}
} // namespace
