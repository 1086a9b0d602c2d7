// Text drawn into a real WGL context and read back, against the same text drawn by
// FreeType itself here in the test: the glyphs where FreeType puts them, kerning, two
// character sizes at once, characters outside the basic plane, the styles, the spacing,
// a growing glyph texture, what a steady frame sends, and fonts that do not load.
#include "graphics/DrawingSupport.hpp"
#include "graphics/ImageFixtures.hpp"
#include "support/ErrCapture.hpp"

#include <zk/Font.hpp>
#include <zk/Image.hpp>
#include <zk/Text.hpp>
#include <zk/Texture.hpp>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using zk::Color;
using zk::FloatRect;
using zk::Text;
using zk::Vector2f;
using zk::test::TestTarget;

const char fontFile[] = "resources/DejaVuSans.ttf";
const Color black(0, 0, 0, 255);

// Grey levels, rows from the top: for white on black, how much of each pixel is ink.
class Coverage
{
public:
    Coverage(unsigned int width, unsigned int height) : m_width(width), m_height(height), m_levels(width * height)
    {
    }

    explicit Coverage(const zk::Image& image) : Coverage(image.getSize().x, image.getSize().y)
    {
        for (unsigned int y = 0; y < m_height; ++y)
            for (unsigned int x = 0; x < m_width; ++x)
                at(x, y) = image.getPixel(x, y).r;
    }

    unsigned int width() const { return m_width; }
    unsigned int height() const { return m_height; }
    int& at(unsigned int x, unsigned int y) { return m_levels[y * m_width + x]; }
    int at(unsigned int x, unsigned int y) const { return m_levels[y * m_width + x]; }

    // The sum of all levels: how much ink there is.
    long ink() const
    {
        long sum = 0;
        for (int level : m_levels)
            sum += level;
        return sum;
    }

    // The box around every pixel with any ink; empty without ink.
    zk::IntRect inkBox() const
    {
        int left = static_cast<int>(m_width), top = static_cast<int>(m_height), right = -1, bottom = -1;
        for (unsigned int y = 0; y < m_height; ++y)
            for (unsigned int x = 0; x < m_width; ++x)
                if (at(x, y) > 0)
                {
                    left = std::min(left, static_cast<int>(x));
                    right = std::max(right, static_cast<int>(x));
                    top = std::min(top, static_cast<int>(y));
                    bottom = std::max(bottom, static_cast<int>(y));
                }
        return right < 0 ? zk::IntRect() : zk::IntRect(left, top, right - left + 1, bottom - top + 1);
    }

private:
    unsigned int m_width;
    unsigned int m_height;
    std::vector<int> m_levels;
};

// FreeType on its own, none of the library's code: each glyph rendered by FreeType at
// the pixel size, put at the pen on the baseline (the character size below the text's
// top) and blended over what is there as alpha blending does; the pen moves on by the
// glyph's advance and the font's kerning.
class FreeTypeReference
{
public:
    FreeTypeReference()
    {
        if (FT_Init_FreeType(&m_library) == 0 && FT_New_Face(m_library, fontFile, 0, &m_face) != 0)
            m_face = nullptr;
    }
    ~FreeTypeReference()
    {
        if (m_face)
            FT_Done_Face(m_face);
        FT_Done_FreeType(m_library);
    }
    FreeTypeReference(const FreeTypeReference&) = delete;
    FreeTypeReference& operator=(const FreeTypeReference&) = delete;

    bool ready() const { return m_face != nullptr; }

    void draw(Coverage& canvas, const std::u32string& text, unsigned int size, int x, int y) const
    {
        FT_Set_Pixel_Sizes(m_face, 0, size);
        FT_Pos pen = static_cast<FT_Pos>(x) * 64;
        const int baseline = y + static_cast<int>(size);
        FT_UInt previous = 0;
        for (char32_t c : text)
        {
            const FT_UInt index = FT_Get_Char_Index(m_face, c);
            FT_Vector kerning{};
            if (previous && FT_Get_Kerning(m_face, previous, index, FT_KERNING_DEFAULT, &kerning) == 0)
                pen += kerning.x;
            previous = index;
            if (FT_Load_Glyph(m_face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
                continue;
            const FT_GlyphSlot slot = m_face->glyph;
            blend(canvas, slot->bitmap, static_cast<int>(pen / 64) + slot->bitmap_left,
                  baseline - slot->bitmap_top);
            pen += slot->advance.x;
        }
    }

private:
    static void blend(Coverage& canvas, const FT_Bitmap& bitmap, int left, int top)
    {
        for (unsigned int row = 0; row < bitmap.rows; ++row)
            for (unsigned int column = 0; column < bitmap.width; ++column)
            {
                const int x = left + static_cast<int>(column);
                const int y = top + static_cast<int>(row);
                if (x < 0 || y < 0 || x >= static_cast<int>(canvas.width()) ||
                    y >= static_cast<int>(canvas.height()))
                    continue;
                const int source = bitmap.buffer[row * static_cast<unsigned int>(bitmap.pitch) + column];
                int& level = canvas.at(static_cast<unsigned int>(x), static_cast<unsigned int>(y));
                level = source + (level * (255 - source) + 127) / 255;
            }
    }

    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};

// Every pixel within `tolerance` grey levels of the reference, which has ink.
::testing::AssertionResult sameCoverage(const Coverage& drawn, const Coverage& reference, int tolerance)
{
    if (reference.ink() == 0)
        return ::testing::AssertionFailure() << "the reference has no ink";
    int worst = 0;
    unsigned int worstX = 0, worstY = 0, differing = 0;
    for (unsigned int y = 0; y < reference.height(); ++y)
        for (unsigned int x = 0; x < reference.width(); ++x)
        {
            const int difference = std::abs(drawn.at(x, y) - reference.at(x, y));
            differing += difference > tolerance ? 1 : 0;
            if (difference > worst)
            {
                worst = difference;
                worstX = x;
                worstY = y;
            }
        }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differing << " pixels differ by more than " << tolerance << "; the most at (" << worstX << ", "
           << worstY << "): drawn " << drawn.at(worstX, worstY) << ", FreeType " << reference.at(worstX, worstY)
           << " (ink drawn " << drawn.ink() << ", FreeType " << reference.ink() << ")";
}

// White text on black, read back.
class TextDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(font.loadFromFile(fontFile));
        ASSERT_TRUE(reference.ready());
    }

    Coverage drawn(const std::vector<const Text*>& texts)
    {
        target.clear(black);
        for (const Text* text : texts)
            target.draw(*text);
        return Coverage(target.snapshot());
    }
    Coverage drawn(const Text& text) { return drawn(std::vector<const Text*>{&text}); }

    Coverage freeType(const std::u32string& string, unsigned int size, int x, int y)
    {
        Coverage canvas(target.getSize().x, target.getSize().y);
        reference.draw(canvas, string, size, x, y);
        return canvas;
    }

    TestTarget target{320, 90};
    zk::Font font;
    FreeTypeReference reference;
};

TEST_F(TextDrawing, IsFreeTypesOwnRenderingAndLiesInItsBounds)
{
    const std::u32string string = U"Hello, zk! AVATAR To Wa";
    Text text(string, font, 24);
    text.setPosition(6, 12);
    const Coverage picture = drawn(text);
    EXPECT_TRUE(sameCoverage(picture, freeType(string, 24, 6, 12), 2));
    ASSERT_LT(text.getGlobalBounds().left + text.getGlobalBounds().width, 320.f) << "all of it on the target";

    // The bounds hold every inked pixel and touch the ink on each side.
    const FloatRect bounds = text.getGlobalBounds();
    const zk::IntRect ink = picture.inkBox();
    EXPECT_NEAR(bounds.left, static_cast<float>(ink.left), 1.f);
    EXPECT_NEAR(bounds.top, static_cast<float>(ink.top), 1.f);
    EXPECT_NEAR(bounds.left + bounds.width, static_cast<float>(ink.left + ink.width), 1.f);
    EXPECT_NEAR(bounds.top + bounds.height, static_cast<float>(ink.top + ink.height), 1.f);
    EXPECT_EQ(font.getFamilyName(), "DejaVu Sans");
}

TEST_F(TextDrawing, KerningBringsAVCloserThanAA)
{
    EXPECT_LT(font.getKerning(U'A', U'V', 40), 0.f);
    Text pair("AV", font, 40);
    Text same("AA", font, 40);
    EXPECT_LT(pair.findCharacterPos(1).x, same.findCharacterPos(1).x);

    // And the drawing puts the V where findCharacterPos says it begins.
    const Coverage together = drawn(pair);
    Text first("A", font, 40);
    Text second("V", font, 40);
    second.setPosition(pair.findCharacterPos(1));
    EXPECT_TRUE(sameCoverage(together, drawn({&first, &second}), 1));
    EXPECT_TRUE(sameCoverage(together, freeType(U"AV", 40, 0, 0), 2));
}

TEST_F(TextDrawing, TwoCharacterSizesOfOneFontCoexist)
{
    Text small("Small at 14", font, 14);
    Text large("Large at 40", font, 40);
    small.setPosition(4, 2);
    large.setPosition(4, 30);
    // The small text goes up again after the large one has added its own glyphs.
    const Coverage picture = drawn({&small, &large, &small});

    Coverage expected(target.getSize().x, target.getSize().y);
    reference.draw(expected, U"Small at 14", 14, 4, 2);
    reference.draw(expected, U"Large at 40", 40, 4, 30);
    // Drawn twice over itself, the small text's edges are inked a little more.
    reference.draw(expected, U"Small at 14", 14, 4, 2);
    EXPECT_TRUE(sameCoverage(picture, expected, 2));
    EXPECT_NE(&font.getTexture(14), &font.getTexture(40));
    EXPECT_GT(font.getGlyph(U'L', 40, false).bounds.height, 2 * font.getGlyph(U'L', 14, false).bounds.height);
}

TEST_F(TextDrawing, CharactersOutsideTheBasicPlaneDraw)
{
    // UTF-16 with surrogate pairs, as a wide Windows string carries them.
    const zk::String string(L"\U0001D538\U0001D539 \U0001F0A1");
    ASSERT_EQ(string.getSize(), 4u);
    ASSERT_EQ(string[0], 0x1D538u);
    EXPECT_TRUE(font.hasGlyph(0x1D538));
    EXPECT_FALSE(font.hasGlyph(0xE000)) << "a private-use code point, for the missing-glyph sign below";

    Text text(string, font, 32);
    text.setPosition(8, 8);
    const Coverage picture = drawn(text);
    EXPECT_TRUE(sameCoverage(picture, freeType(U"\U0001D538\U0001D539 \U0001F0A1", 32, 8, 8), 2));
    EXPECT_FALSE(sameCoverage(picture, freeType(U"\uE000\uE000 \uE000", 32, 8, 8), 40))
        << "drawn as the missing-glyph sign";
}

TEST_F(TextDrawing, TheFillColourTintsAndAChangeOfItShowsAtTheNextDraw)
{
    Text text("Tinted", font, 30);
    const zk::IntRect ink = drawn(text).inkBox();
    text.setFillColor(Color(255, 0, 0));
    target.clear(black);
    target.draw(text);
    const zk::Image picture = target.snapshot();
    long red = 0, green = 0;
    for (int y = ink.top; y < ink.top + ink.height; ++y)
        for (int x = ink.left; x < ink.left + ink.width; ++x)
        {
            red += picture.getPixel(static_cast<unsigned int>(x), static_cast<unsigned int>(y)).r;
            green += picture.getPixel(static_cast<unsigned int>(x), static_cast<unsigned int>(y)).g;
        }
    EXPECT_GT(red, 100 * 255);
    EXPECT_EQ(green, 0);
}

TEST_F(TextDrawing, BoldThickensEveryGlyph)
{
    Text regular("Bold", font, 30);
    Text bold("Bold", font, 30);
    bold.setStyle(Text::Bold);
    const long regularInk = drawn(regular).ink();
    const Coverage thick = drawn(bold);
    EXPECT_GT(thick.ink(), regularInk * 12 / 10);
    EXPECT_GT(bold.getLocalBounds().width, regular.getLocalBounds().width);
}

// The horizontal centre of the ink in rows [top, bottom).
float inkCentre(const Coverage& picture, unsigned int top, unsigned int bottom)
{
    double weighted = 0, total = 0;
    for (unsigned int y = top; y < bottom; ++y)
        for (unsigned int x = 0; x < picture.width(); ++x)
        {
            weighted += static_cast<double>(x) * picture.at(x, y);
            total += picture.at(x, y);
        }
    return total > 0 ? static_cast<float>(weighted / total) : -1.f;
}

TEST_F(TextDrawing, ItalicLeansTheGlyphsToTheRight)
{
    Text text("l", font, 40);
    text.setPosition(20, 0);
    text.setStyle(Text::Italic);
    const Coverage picture = drawn(text);
    const zk::IntRect ink = picture.inkBox();
    const auto top = static_cast<unsigned int>(ink.top);
    const auto bottom = static_cast<unsigned int>(ink.top + ink.height);
    // A stem of about 30 pixels leaning by tan(12 degrees): some 6 pixels from foot to top.
    EXPECT_GT(inkCentre(picture, top, top + 5) - inkCentre(picture, bottom - 5, bottom), 4.f);
}

// How many pixels of row y, between x from and to, are fully inked.
unsigned int inkedRun(const Coverage& picture, unsigned int y, unsigned int from, unsigned int to)
{
    unsigned int count = 0;
    for (unsigned int x = from; x < to; ++x)
        count += picture.at(x, y) == 255 ? 1u : 0u;
    return count;
}

struct LineCase
{
    std::string name;
    Text::Style style;
};

class TextLines : public TextDrawing, public ::testing::WithParamInterface<LineCase>
{
};

// A row of solid ink across the whole text that the regular text does not have, under
// the baseline for an underline and at half the height of an x for a strike-through.
TEST_P(TextLines, RunAcrossTheWholeText)
{
    Text text("x x", font, 40);
    text.setPosition(10, 10);
    const Coverage plain = drawn(text);
    text.setStyle(GetParam().style);
    const Coverage lined = drawn(text);

    const FloatRect x = font.getGlyph(U'x', 40, false).bounds;
    const float baseline = 10 + 40;
    const float offset =
        GetParam().style == Text::Underlined ? font.getUnderlinePosition(40) : x.top + x.height / 2;
    const auto row = static_cast<unsigned int>(baseline + offset);
    const auto right = static_cast<unsigned int>(text.findCharacterPos(3).x);
    EXPECT_EQ(inkedRun(lined, row, 10, right), right - 10);
    EXPECT_LT(inkedRun(plain, row, 10, right), (right - 10) / 2);
    EXPECT_EQ(lined.inkBox().left, 10) << "the line starts at the pen";
}

INSTANTIATE_TEST_SUITE_P(Styles, TextLines,
                         ::testing::Values(LineCase{"Underlined", Text::Underlined},
                                           LineCase{"StrikeThrough", Text::StrikeThrough}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TextDrawing, AnOutlineRingsTheGlyphsInItsOwnColour)
{
    Text text("O", font, 40);
    text.setPosition(20, 10);
    const FloatRect plainBounds = text.getLocalBounds();
    text.setOutlineThickness(3);
    text.setOutlineColor(Color(0, 0, 255));
    const FloatRect ringBounds = text.getLocalBounds();
    EXPECT_FLOAT_EQ(ringBounds.left, plainBounds.left - 3);
    EXPECT_FLOAT_EQ(ringBounds.width, plainBounds.width + 6);

    target.clear(black);
    target.draw(text);
    const zk::Image picture = target.snapshot();
    // Across the middle row: blue ring, white stroke, blue ring inside the hole, and back.
    const auto middle = static_cast<unsigned int>(text.getGlobalBounds().top + text.getGlobalBounds().height / 2);
    std::string runs;
    for (unsigned int x = 0; x < picture.getSize().x; ++x)
    {
        const Color c = picture.getPixel(x, middle);
        const char kind = c.b > 200 && c.r < 60 ? 'b' : c.r > 200 && c.b > 200 ? 'w' : c.r + c.b < 40 ? '.' : '~';
        if (kind != '~' && (runs.empty() || runs.back() != kind))
            runs += kind;
    }
    EXPECT_EQ(runs, ".bwb.bwb.");
}

TEST_F(TextDrawing, LetterAndLineSpacingMoveTheCharacters)
{
    Text text("ab\ncd", font, 20);
    const float space = font.getGlyph(U' ', 20, false).advance;
    const Vector2f second = text.findCharacterPos(1);
    const Vector2f nextLine = text.findCharacterPos(3);
    EXPECT_FLOAT_EQ(nextLine.y, font.getLineSpacing(20));
    EXPECT_FLOAT_EQ(nextLine.x, 0);
    const zk::IntRect plainInk = drawn(text).inkBox();

    text.setLetterSpacing(4);
    text.setLineSpacing(2);
    EXPECT_FLOAT_EQ(text.findCharacterPos(1).x, second.x + space);
    EXPECT_FLOAT_EQ(text.findCharacterPos(3).y, 2 * font.getLineSpacing(20));
    const zk::IntRect spacedInk = drawn(text).inkBox();
    EXPECT_NEAR(static_cast<float>(spacedInk.height - plainInk.height), font.getLineSpacing(20), 1.f);
    EXPECT_GT(spacedInk.width, plainInk.width);
}

TEST_F(TextDrawing, FindCharacterPosFollowsTheTransform)
{
    Text text("ab", font, 30);
    const Vector2f local = text.findCharacterPos(1);
    text.setPosition(100, 20);
    text.setScale(2, 2);
    EXPECT_EQ(text.findCharacterPos(1), Vector2f(100 + 2 * local.x, 20));
    EXPECT_EQ(text.findCharacterPos(99), text.findCharacterPos(2)) << "past the end: where the next one would go";
}

// An unchanged text sends nothing up to the texture in a steady frame: the texture's
// contents keep their identifier, so the target need not even bind it again.
TEST_F(TextDrawing, ASteadyFrameUploadsNothingAndBindsTheTextureOnce)
{
    Text text("Steady frame", font, 20);
    target.clear(black);
    target.draw(text);
    target.flush();
    const zk::Uint64 contents = font.getTexture(20).getCacheId();
    const zk::RenderStatistics before = target.getStatistics();
    for (int frame = 0; frame < 3; ++frame)
    {
        target.draw(text);
        target.flush();
    }
    EXPECT_EQ(font.getTexture(20).getCacheId(), contents);
    EXPECT_EQ(target.getStatistics().textureBinds, before.textureBinds);
    EXPECT_EQ(target.getStatistics().drawCalls, before.drawCalls + 3);
}

TEST_F(TextDrawing, TheGlyphTextureGrowsAndKeepsTheGlyphsAlreadyThere)
{
    Text text("Before", font, 48);
    const Coverage before = drawn(text);
    const zk::Vector2u firstSize = font.getTexture(48).getSize();
    // Some hundred more glyphs, far more than the first texture holds.
    for (char32_t c = U'!'; c < U'~'; ++c)
    {
        (void)font.getGlyph(c, 48, false);
        (void)font.getGlyph(c, 48, true);
    }
    const zk::Vector2u grownSize = font.getTexture(48).getSize();
    EXPECT_GT(std::size_t{grownSize.x} * grownSize.y, std::size_t{firstSize.x} * firstSize.y);
    EXPECT_TRUE(sameCoverage(drawn(text), before, 0));
}

TEST(FontLoading, AMissingOrDamagedFontIsOneLineAndFalse)
{
    zk::test::SharedContextKeeper keeper;
    zk::Font font;
    {
        zk::test::ErrCapture err;
        EXPECT_FALSE(font.loadFromFile("resources/no-such-font.ttf"));
        EXPECT_EQ(err.text(), "Failed to load font \"resources/no-such-font.ttf\": cannot open resource\n");
    }
    const zk::test::Bytes bytes = zk::test::readFile(fontFile);
    ASSERT_GT(bytes.size(), 4096u);
    {
        zk::test::ErrCapture err;
        // Cut off after the table directory: every table it names lies past the end.
        EXPECT_FALSE(font.loadFromMemory(bytes.data(), 512));
        const std::string line = err.text();
        EXPECT_EQ(line.rfind("Failed to load font from memory: ", 0), 0u) << line;
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    }
    {
        zk::test::ErrCapture err;
        EXPECT_TRUE(font.loadFromMemory(bytes.data(), bytes.size())) << err.text();
        EXPECT_EQ(err.text(), "");
    }
}

// The damaged-font corpus (tools/make-font-corpus) through the classes users have: each
// file loads or fails with one line, and a text in each font that loaded draws and
// measures itself, every style at once, whatever its glyphs hold.
TEST(FontLoading, EveryCorpusFontLoadsOrFailsWithOneLineAndItsTextDraws)
{
    TestTarget target(64, 32);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("font-corpus"))
    {
        ++files;
        const std::string path = entry.path().string();
        zk::Font font;
        zk::test::ErrCapture err;
        if (!font.loadFromFile(path))
        {
            const std::string line = err.text();
            EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << path << ": " << line;
            continue;
        }
        EXPECT_EQ(err.text(), "") << path;
        Text text(zk::String(L"AV xl\n\U00010300"), font, 16);
        text.setStyle(Text::Bold | Text::Italic | Text::Underlined | Text::StrikeThrough);
        text.setOutlineThickness(1);
        target.clear(black);
        target.draw(text);
        const FloatRect bounds = text.getLocalBounds();
        EXPECT_GE(bounds.width, 0.f) << path;
    }
    EXPECT_GE(files, 20u);
}

TEST(FontLoading, ATextInAFontThatDidNotLoadDrawsNothing)
{
    TestTarget target(64, 32);
    zk::Font font;
    zk::test::ErrCapture err;
    ASSERT_FALSE(font.loadFromMemory("not a font", 10));
    Text text("nothing", font, 20);
    target.clear(black);
    target.draw(text);
    EXPECT_EQ(Coverage(target.snapshot()).ink(), 0);
    EXPECT_EQ(text.getLocalBounds(), FloatRect());
    EXPECT_EQ(font.getGlyph(U'n', 20, false).advance, 0.f);
}
} // namespace
