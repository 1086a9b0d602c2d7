/*
 * Runs two tables of version strings through the two parsers. readGlVersion takes a whole string,
 * accepts numbers of more than one digit and steps over the ES prefixes by itself, while
 * parseVersionPrefix is told the prefix and reads one digit on each side of the dot. Every row
 * becomes a test of its own, named after the row, so a failure points at one string. Rejected
 * strings matter as much as accepted ones: the first parser answers them with 0.0, the second
 * returns false and leaves its outputs alone.
 */
#include "gl/GlVersion.hpp"

#include <gtest/gtest.h>

namespace
{
using zk::priv::parseVersionPrefix;
using zk::priv::readGlVersion;

// A string that must be rejected is written with 0 for both numbers. The name becomes part of the
// test's name, so GoogleTest needs it unique within the table and made of letters, digits and
// underscores.
struct LoaderVersionCase
{
    const char* name;
    const char* text;
    int major;
    int minor;
};

class ReadGlVersion : public ::testing::TestWithParam<LoaderVersionCase>
{
};

TEST_P(ReadGlVersion, ReadsMajorAndMinor)
{
    const LoaderVersionCase& c = GetParam();
    const zk::priv::GlVersion version = readGlVersion(c.text);
    EXPECT_EQ(version.major, c.major);
    EXPECT_EQ(version.minor, c.minor);
}

// "10.12 future" gives 10 and 12, so text after the minor number is ignored. "4", "4. 5" and ".5"
// give 0.0 because digits must stand directly on both sides of the dot. "99999.0" is refused
// whole, not cut down to a smaller number.
INSTANTIATE_TEST_SUITE_P(
    VersionStrings, ReadGlVersion,
    ::testing::Values(LoaderVersionCase{"Mesa", "4.5 (Compatibility Profile) Mesa 22.3.6", 4, 5},
                      LoaderVersionCase{"ThreeNumbers", "4.6.0 NVIDIA 535.54", 4, 6},
                      LoaderVersionCase{"Plain", "1.1.0", 1, 1},
                      LoaderVersionCase{"TwoDigitNumbers", "10.12 future", 10, 12},
                      LoaderVersionCase{"Es", "OpenGL ES 3.2 build 17", 3, 2},
                      LoaderVersionCase{"EsCommonProfile", "OpenGL ES-CM 1.1", 1, 1},
                      LoaderVersionCase{"EsCommonLite", "OpenGL ES-CL 1.0 vendor", 1, 0},
                      // Without its trailing space the prefix is not one; "OpenGL" is no number.
                      LoaderVersionCase{"PrefixWithoutSpace", "OpenGL ES3.2", 0, 0},
                      LoaderVersionCase{"Empty", "", 0, 0}, LoaderVersionCase{"NoNumbers", "banana", 0, 0},
                      LoaderVersionCase{"MajorOnly", "4", 0, 0}, LoaderVersionCase{"NoMinor", "4. 5", 0, 0},
                      LoaderVersionCase{"NoMajor", ".5", 0, 0}, LoaderVersionCase{"Signed", "-1.5", 0, 0},
                      LoaderVersionCase{"LeadingSpace", " 4.5", 0, 0},
                      LoaderVersionCase{"TooLarge", "99999.0", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected numbers count only where parsed is true; the zeros in the other rows are fillers.
struct PrefixCase
{
    const char* name;
    const char* text;
    const char* prefix;
    bool parsed;
    unsigned int major;
    unsigned int minor;
};

class ParseVersionPrefix : public ::testing::TestWithParam<PrefixCase>
{
};

TEST_P(ParseVersionPrefix, ReadsTwoDigitsAfterThePrefix)
{
    const PrefixCase& c = GetParam();
    // No row expects a 7, so both an output written on failure and one left unwritten on success
    // show up.
    unsigned int major = 7;
    unsigned int minor = 7;
    EXPECT_EQ(parseVersionPrefix(c.text, c.prefix, major, minor), c.parsed);
    // A failed reading leaves the numbers as they were.
    EXPECT_EQ(major, c.parsed ? c.major : 7u);
    EXPECT_EQ(minor, c.parsed ? c.minor : 7u);
}

// "OpenGL ES 2.0" is the prefix plus three characters, the least that passes; "OpenGL ES 3." is
// one short. "10.1" fails because its second character is not the dot.
INSTANTIATE_TEST_SUITE_P(
    VersionStrings, ParseVersionPrefix,
    ::testing::Values(PrefixCase{"Build", "2.1.2 build 340", "", true, 2, 1},
                      PrefixCase{"EsCommonProfile", "OpenGL ES-CM 1.1", "OpenGL ES-CM ", true, 1, 1},
                      PrefixCase{"Es", "OpenGL ES 3.2 build 17", "OpenGL ES ", true, 3, 2},
                      PrefixCase{"ParenthesisAfter", "1.4 (2.1 compatible)", "", true, 1, 4},
                      PrefixCase{"ExactLength", "OpenGL ES 2.0", "OpenGL ES ", true, 2, 0},
                      PrefixCase{"TwoDigitMajor", "10.1", "", false, 0, 0},
                      PrefixCase{"TwoCharacters", "4.", "", false, 0, 0},
                      PrefixCase{"OtherPrefix", "OpenGL ES-CM 1.1", "OpenGL ES-CL ", false, 0, 0},
                      PrefixCase{"PrefixNotSkipped", "OpenGL ES 3.2", "", false, 0, 0},
                      PrefixCase{"ShortAfterPrefix", "OpenGL ES 3.", "OpenGL ES ", false, 0, 0},
                      PrefixCase{"LetterForMinor", "3.x", "", false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
