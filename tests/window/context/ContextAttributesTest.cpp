// The attribute lists with which WGL contexts are asked for, and the order in which a
// refused request steps down.
#include "context/win32/WglContext.hpp"

#include "support/ErrCapture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using zk::ContextSettings;
using zk::priv::contextAttributes;
using zk::priv::stepDownRequest;

// Keys and values for the expected lists, which hold key and value pairs and end with zeros. Some
// values are equal, such as core and debug, so a number has its meaning only from the key before
// it.
constexpr int major = 0x2091;
constexpr int minor = 0x2092;
constexpr int flags = 0x2094;
constexpr int profile = 0x9126;
constexpr int core = 1;
constexpr int compatibility = 2;
constexpr int debug = 1;

const std::string profileNotice =
    "Selecting a profile during context creation is not supported,disabling comptibility and debug\n";

// One request with everything expected of it: the list returned, the profile flags left in the
// settings afterwards, and the exact text written to the error stream.
struct AttributeCase
{
    std::string name;
    ContextSettings request;
    bool profiles;
    std::vector<int> list;
    zk::Uint32 flagsAfter;
    std::string notice;
};

class ContextAttributes : public ::testing::TestWithParam<AttributeCase>
{
};

TEST_P(ContextAttributes, NameVersionAndProfileOnlyWhereTheyMatter)
{
    const AttributeCase& c = GetParam();
    // Works on a copy because contextAttributes may change the settings it is given, and the flags
    // left in them are checked below.
    ContextSettings settings = c.request;
    zk::test::ErrCapture err;
    EXPECT_EQ(contextAttributes(settings, c.profiles), c.list);
    EXPECT_EQ(settings.profileFlags, c.flagsAfter);
    EXPECT_EQ(err.text(), c.notice);
}

const ContextSettings v11;
// The arguments are depth bits, stencil bits, antialiasing level, major version, minor version and
// flags.
const ContextSettings v10(0, 0, 0, 1, 0);
const ContextSettings v12(0, 0, 0, 1, 2);
const ContextSettings v33CoreDebug(0, 0, 0, 3, 3, ContextSettings::Core | ContextSettings::Debug);
const ContextSettings v20Debug(0, 0, 0, 2, 0, ContextSettings::Debug);

// The last argument names each instance after its case, so the names must be unique and hold only
// characters that GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContextAttributes,
    ::testing::Values(
        AttributeCase{"Version11NamesOnlyTheProfile", v11, true, {profile, compatibility, flags, 0, 0, 0}, 0, ""},
        AttributeCase{"Version11WithoutProfiles", v11, false, {0, 0}, 0, ""},
        AttributeCase{"Version10NamesNoVersion", v10, false, {0, 0}, 0, ""},
        AttributeCase{"Version12NamesItsVersion", v12, false, {major, 1, minor, 2, 0, 0}, 0, ""},
        AttributeCase{"CoreDebug",
                      v33CoreDebug,
                      true,
                      {major, 3, minor, 3, profile, core, flags, debug, 0, 0},
                      ContextSettings::Core | ContextSettings::Debug,
                      ""},
        AttributeCase{
            "DebugWithoutProfilesIsDropped", v20Debug, false, {major, 2, minor, 0, 0, 0}, 0, profileNotice}),
    [](const ::testing::TestParamInfo<AttributeCase>& info) { return info.param.name; });

// A plus sign stands for any flags at all: 3.3 with core and debug reads "3.3+", and without them
// "3.3".
std::string describe(const ContextSettings& settings)
{
    return std::to_string(settings.versionMajor) + "." + std::to_string(settings.versionMinor) +
           (settings.profileFlags ? "+" : "");
}

TEST(StepDownRequest, DropsFlagsThenOneMinorVersionAtATimeDownToOneZero)
{
    const ContextSettings request = v33CoreDebug;
    ContextSettings settings = request;
    std::vector<std::string> tried{describe(settings)};
    // The original request is passed each time because its flags return with every lower version:
    // 3.3+, 3.3, 3.2+, 3.2 and so on.
    while (stepDownRequest(settings, request))
        tried.push_back(describe(settings));

    std::vector<std::string> expected;
    // Each number is ten times the major version plus the minor one. After 3.0 comes 2.9, whether
    // or not such a version was ever released, so 24 versions with two tries each make 48 entries.
    for (int version :
         {33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10})
    {
        const std::string name = std::to_string(version / 10) + "." + std::to_string(version % 10);
        expected.push_back(name + "+");
        expected.push_back(name);
    }
    EXPECT_EQ(tried, expected);
    // Once 1.0 without flags has been tried, the step that returns false leaves major version 0
    // behind.
    EXPECT_EQ(settings.versionMajor, 0u);
}

TEST(StepDownRequest, WithoutFlagsEachVersionIsTriedOnce)
{
    const ContextSettings request(0, 0, 0, 2, 1);
    ContextSettings settings = request;
    std::vector<std::string> tried{describe(settings)};
    while (stepDownRequest(settings, request))
        tried.push_back(describe(settings));
    // With no flags to drop, every step lowers the version, so 2.1 down to 1.0 makes twelve tries.
    EXPECT_EQ(tried, (std::vector<std::string>{"2.1", "2.0", "1.9", "1.8", "1.7", "1.6", "1.5", "1.4", "1.3", "1.2",
                                               "1.1", "1.0"}));
}
} // namespace
