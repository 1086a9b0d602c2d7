#include <zk/String.hpp>

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace
{
using zk::String;

// Built from code units so that the test does not depend on how the compiler encodes
// wide literals.
std::wstring wide(std::initializer_list<unsigned> units)
{
    std::wstring text;
    for (unsigned unit : units)
        text.push_back(static_cast<wchar_t>(unit));
    return text;
}

TEST(StringNarrow, RoundTripsPlainText)
{
    const String text("No Joystick");
    ASSERT_EQ(text.getSize(), 11u);
    const std::string source = "No Joystick";
    for (std::size_t i = 0; i < source.size(); ++i)
        EXPECT_EQ(text[i], static_cast<char32_t>(source[i]));
    EXPECT_EQ(text.toAnsiString(), source);
    EXPECT_EQ(String(source).toAnsiString(), source);
}

TEST(StringNarrow, NullGivesEmpty)
{
    EXPECT_TRUE(String(static_cast<const char*>(nullptr)).isEmpty());
    EXPECT_TRUE(String(static_cast<const wchar_t*>(nullptr)).isEmpty());
}

TEST(StringNarrow, KeepsEmbeddedZeroOfAStandardString)
{
    const std::string withZero("a\0b", 3);
    EXPECT_EQ(String(withZero).getSize(), 3u);
    EXPECT_EQ(String(withZero).toAnsiString(), withZero);
}

TEST(StringNarrow, UnrepresentableCharactersBecomeZeroBytesOfTheSameCount)
{
    const String text(std::u32string{U'A', 0x10348, U'B'});
    const std::string narrow = text.toAnsiString();
    EXPECT_EQ(narrow, std::string("A\0B", 3));
}

struct WideCase
{
    const char* name;
    std::wstring input;
    std::u32string codePoints;
    std::wstring output;
};

class StringWide : public ::testing::TestWithParam<WideCase>
{
};

TEST_P(StringWide, ConvertsBothWays)
{
    const WideCase& c = GetParam();
    EXPECT_EQ(String(c.input).toUtf32(), c.codePoints);
    EXPECT_EQ(String(c.input.c_str()).toUtf32(), c.codePoints);
    EXPECT_EQ(String(c.codePoints).toWideString(), c.output);
}

// wchar_t is UTF-16 on Windows and UTF-32 on most other systems: each has its table.
#if WCHAR_MAX <= 0xFFFF
INSTANTIATE_TEST_SUITE_P(
    Utf16, StringWide,
    ::testing::Values(
        WideCase{"Latin", wide({0x48, 0xE9}), {0x48, 0xE9}, wide({0x48, 0xE9})},
        WideCase{"LastOfBasicPlane", wide({0xFFFD, 0xFFFF}), {0xFFFD, 0xFFFF}, wide({0xFFFD, 0xFFFF})},
        // A pair is one character: it must survive the round trip.
        WideCase{"SurrogatePair",
                 wide({0x41, 0xD800, 0xDC00, 0x42}),
                 {0x41, 0x10000, 0x42},
                 wide({0x41, 0xD800, 0xDC00, 0x42})},
        WideCase{"Emoji", wide({0xD83D, 0xDE00}), {0x1F600}, wide({0xD83D, 0xDE00})},
        WideCase{"LastCodePoint", wide({0xDBFF, 0xDFFF}), {0x10FFFF}, wide({0xDBFF, 0xDFFF})},
        // Lone surrogates are kept on input and left out on output, never paired up.
        WideCase{"LoneHigh", wide({0xD800}), {0xD800}, wide({})},
        WideCase{"LoneLow", wide({0x41, 0xDC00}), {0x41, 0xDC00}, wide({0x41})},
        WideCase{"HighThenText", wide({0xD800, 0x41}), {0xD800, 0x41}, wide({0x41})},
        WideCase{"ReversedPair", wide({0xDC00, 0xD800}), {0xDC00, 0xD800}, wide({})},
        WideCase{"HighHighLow", wide({0xD800, 0xD801, 0xDC01}), {0xD800, 0x10401}, wide({0xD801, 0xDC01})},
        WideCase{"Empty", wide({}), {}, wide({})}),
    [](const ::testing::TestParamInfo<WideCase>& info) { return info.param.name; });
#else
INSTANTIATE_TEST_SUITE_P(
    Utf32, StringWide,
    ::testing::Values(WideCase{"Latin", wide({0x48, 0xE9}), {0x48, 0xE9}, wide({0x48, 0xE9})},
                      WideCase{"BeyondBasicPlane",
                               wide({0x41, 0x10000, 0x10FFFF}),
                               {0x41, 0x10000, 0x10FFFF},
                               wide({0x41, 0x10000, 0x10FFFF})},
                      // Surrogate values are no characters in UTF-32 either: kept on input, left out
                      // on output, and a UTF-16 pair among them is not joined.
                      WideCase{"LoneSurrogate", wide({0x41, 0xD800}), {0x41, 0xD800}, wide({0x41})},
                      WideCase{"PairIsNotJoined", wide({0xD83D, 0xDE00}), {0xD83D, 0xDE00}, wide({})},
                      WideCase{"Empty", wide({}), {}, wide({})}),
    [](const ::testing::TestParamInfo<WideCase>& info) { return info.param.name; });
#endif

TEST(StringWide, DropsValuesBeyondUnicode)
{
    EXPECT_EQ(String(std::u32string{0x41, 0x110000, 0x42}).toWideString(), wide({0x41, 0x42}));
}

TEST(StringValue, CopiesAreDeepAndCompareByContents)
{
    String original("abc");
    String copy = original;
    EXPECT_EQ(copy, original);
    original = String("xyz");
    EXPECT_EQ(copy.toAnsiString(), "abc");
    EXPECT_NE(copy, original);
}
} // namespace
