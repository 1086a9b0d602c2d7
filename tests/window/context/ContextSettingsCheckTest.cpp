// Reading what a context really provides from a stand-in driver, comparing it with the
// request, and the report lines that a shortfall produces.
#include "context/GlDriverSettings.hpp"
#include "gl/GlConstants.hpp"

#include "support/ErrCapture.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using zk::ContextSettings;
using namespace zk::priv;

// A driver whose answers a test writes down. Integer queries it does not know raise
// GL_INVALID_ENUM, as an old driver does for the version query.
struct FakeDriver
{
    // The version queries are missing until setVersion puts them in, and that absence is what
    // makes this an old driver to the code under test.
    std::map<GLenum, GLint> integers;
    // A name with no entry and a name mapped to null are answered alike: with a null string.
    std::map<GLenum, const char*> strings;
    // Served one by one through fakeGetStringi. A null entry stands for a driver that returns no
    // name at that index.
    std::vector<const char*> indexedExtensions;
    // When false, enabling GL_FRAMEBUFFER_SRGB is still recorded, but the driver reports it as off
    // afterwards.
    bool srgbSticks = true;
    std::vector<GLenum> enabled;
    // The single pending error, 0 for none. Tests also set it directly, to play an error left over
    // from earlier work.
    GLenum error = 0;
};

FakeDriver* driver = nullptr;

void ZK_APIENTRY fakeGetIntegerv(GLenum name, GLint* value)
{
    // The count follows indexedExtensions unless a test writes its own answer under this name.
    // With three entries, a null one included, it is 3. This path leaves the error flag untouched.
    if (name == gl::NUM_EXTENSIONS && !driver->integers.count(name))
    {
        *value = static_cast<GLint>(driver->indexedExtensions.size());
        return;
    }
    // For an unknown name the caller's value is not written, so a caller that ignores the error
    // reads whatever it put there before.
    const auto found = driver->integers.find(name);
    // As drivers with one error flag do, an error already pending is kept.
    if (found == driver->integers.end() && !driver->error)
        driver->error = gl::INVALID_ENUM;
    else if (found != driver->integers.end())
        *value = found->second;
}

GLenum ZK_APIENTRY fakeGetError()
{
    // Reading takes the error away, as glGetError does: a second call straight after the first
    // gives 0.
    const GLenum error = driver->error;
    driver->error = 0;
    return error;
}

const GLubyte* ZK_APIENTRY fakeGetString(GLenum name)
{
    const auto found = driver->strings.find(name);
    return reinterpret_cast<const GLubyte*>(found == driver->strings.end() ? nullptr : found->second);
}

const GLubyte* ZK_APIENTRY fakeGetStringi(GLenum name, GLuint index)
{
    // An index past the end gives null without raising an error, where a real driver would set
    // GL_INVALID_VALUE.
    if (name != gl::EXTENSIONS || index >= driver->indexedExtensions.size())
        return nullptr;
    return reinterpret_cast<const GLubyte*>(driver->indexedExtensions[index]);
}

void ZK_APIENTRY fakeEnable(GLenum capability)
{
    driver->enabled.push_back(capability);
}

// Only the sRGB capability can ever be on, and its state comes from srgbSticks alone. What
// fakeEnable recorded is not consulted, so tests check that list separately.
GLboolean ZK_APIENTRY fakeIsEnabled(GLenum capability)
{
    return capability == gl::FRAMEBUFFER_SRGB && driver->srgbSticks;
}

class FakeDriverTest : public ::testing::Test
{
protected:
    // The members are built before this body runs, so the address of fake and the function table
    // are ready here. A test that wants a function missing sets its pointer to null afterwards.
    FakeDriverTest()
    {
        driver = &fake;
        gl.getIntegerv = &fakeGetIntegerv;
        gl.getError = &fakeGetError;
        gl.getString = &fakeGetString;
        gl.enable = &fakeEnable;
        gl.isEnabled = &fakeIsEnabled;
        gl.getStringi = &fakeGetStringi;
    }
    ~FakeDriverTest() override { driver = nullptr; }

    // Makes the fake a driver that knows the version queries. Without this call the version can
    // come only from the GL_VERSION string.
    void setVersion(GLint major, GLint minor)
    {
        fake.integers[gl::MAJOR_VERSION] = major;
        fake.integers[gl::MINOR_VERSION] = minor;
        // Here emplace keeps an entry that is already present, so a test may set flags or a
        // profile mask first and the version after it. Plain assignment would wipe them to 0.
        fake.integers.emplace(gl::CONTEXT_FLAGS, 0);
        fake.integers.emplace(gl::CONTEXT_PROFILE_MASK, 0);
    }

    // The settings come in by value, standing for what the pixel format gave. readDriverSettings
    // changes the copy, which is returned, so one offered object can serve several calls in a
    // test.
    ContextSettings read(const ContextSettings& requested, ContextSettings settings = ContextSettings())
    {
        readDriverSettings(gl, requested, settings);
        return settings;
    }

    FakeDriver fake;
    GlQueries gl;
    zk::test::ErrCapture err;
};

// The old drivers' path: the version read from GL_VERSION.
struct VersionTextCase
{
    std::string name;
    // Null plays a driver that returns no version string at all.
    const char* text;
    unsigned int major;
    unsigned int minor;
    // The whole text expected on the error stream, empty when the string could be parsed.
    std::string message;
};

class VersionText : public FakeDriverTest, public ::testing::WithParamInterface<VersionTextCase>
{
};

TEST_P(VersionText, IsReadFromTheStringWhenTheQueryIsUnknown)
{
    const VersionTextCase& c = GetParam();
    // There is no setVersion here: the integer query must fail for the string to be used.
    fake.strings[gl::VERSION] = c.text;
    const ContextSettings settings = read(ContextSettings());
    EXPECT_EQ(settings.versionMajor, c.major);
    EXPECT_EQ(settings.versionMinor, c.minor);
    EXPECT_EQ(err.text(), c.message);
}

// The first number pair counts, so "1.4 (2.1 compatible)" is 1.4. One digit is read on each side
// of the dot: "10.1" is refused rather than read as 0.1. EsCm expects the same 1.1 as the
// fallback, and only its empty message shows that the text was really parsed.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionText,
    ::testing::Values(VersionTextCase{"Build", "2.1.2 build 340", 2, 1, ""},
                      VersionTextCase{"EsCm", "OpenGL ES-CM 1.1", 1, 1, ""},
                      VersionTextCase{"Es", "OpenGL ES 3.2 build 17", 3, 2, ""},
                      VersionTextCase{"Compatible", "1.4 (2.1 compatible)", 1, 4, ""},
                      VersionTextCase{"TwoDigits", "10.1", 1, 1,
                                      "Unable to parse OpenGL version string: \"10.1\", defaulting to 1.1\n"},
                      VersionTextCase{"TooShort", "3.", 1, 1,
                                      "Unable to parse OpenGL version string: \"3.\", defaulting to 1.1\n"},
                      VersionTextCase{"Missing", nullptr, 1, 1,
                                      "Unable to retrieve OpenGL version string, defaulting to 1.1\n"}),
    [](const ::testing::TestParamInfo<VersionTextCase>& info) { return info.param.name; });

// Profile flags from what the driver says, whatever was requested.
struct ProfileCase
{
    std::string name;
    GLint major;
    GLint minor;
    GLint contextFlags;
    GLint profileMask;
    std::vector<const char*> extensions;
    // The expected profileFlags, compared as a whole, so an extra flag fails a case as surely as a
    // missing one.
    zk::Uint32 flags;
};

class ProfileFlags : public FakeDriverTest, public ::testing::WithParamInterface<ProfileCase>
{
};

TEST_P(ProfileFlags, FollowTheDriverNotTheRequest)
{
    const ProfileCase& c = GetParam();
    // Both values go in before setVersion, which leaves existing entries alone.
    fake.integers[gl::CONTEXT_FLAGS] = c.contextFlags;
    fake.integers[gl::CONTEXT_PROFILE_MASK] = c.profileMask;
    setVersion(c.major, c.minor);
    fake.indexedExtensions = c.extensions;
    // Core is requested in every case, yet "Old" and "V45Compatibility" expect 0: a result copied
    // from the request would fail there.
    const ContextSettings requested(0, 0, 0, 1, 1, ContextSettings::Core);
    EXPECT_EQ(read(requested).profileFlags, c.flags);
}

// The version decides which answers count. At 2.1 both the flags and the mask are ignored, and at
// 3.0 the flags count but the mask does not. At 3.1 a missing GL_ARB_compatibility means core, and
// the name is found even inside "xGL_ARB_compatibility". From 3.2 on the mask decides. The null
// extension name checks that the search passes over it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileFlags,
    ::testing::Values(
        ProfileCase{"Old", 2, 1, 2, 1, {}, 0}, ProfileCase{"V30NeverCore", 3, 0, 0, 1, {}, 0},
        ProfileCase{"V30Debug", 3, 0, 2, 0, {}, ContextSettings::Debug},
        ProfileCase{"V31WithoutCompatibility", 3, 1, 0, 0, {"GL_ARB_multitexture", nullptr}, ContextSettings::Core},
        ProfileCase{"V31WithCompatibility", 3, 1, 0, 0, {"GL_EXT_a", "xGL_ARB_compatibility"}, 0},
        ProfileCase{"V32Core", 3, 2, 0, 1, {}, ContextSettings::Core},
        ProfileCase{"V45Compatibility", 4, 5, 0, 2, {}, 0},
        ProfileCase{"V45CoreDebug", 4, 5, 2, 1, {}, ContextSettings::Core | ContextSettings::Debug}),
    [](const ::testing::TestParamInfo<ProfileCase>& info) { return info.param.name; });

// An error that earlier work left pending must not pass for the old driver's refusal
// of the version query, nor hide that refusal.
TEST_F(FakeDriverTest, AnErrorLeftByEarlierWorkIsNotTakenForTheDriversAnswer)
{
    // Differs from GL_INVALID_ENUM on purpose. The fake keeps a pending error, so if this one were
    // not cleared first, the refused version query would show 0x0502 and not look like a refusal.
    const GLenum earlier = 0x0502; // GL_INVALID_OPERATION
    fake.strings[gl::VERSION] = "2.1 Mesa";
    fake.strings[gl::EXTENSIONS] = "GL_A GL_B";
    fake.error = earlier;
    const ContextSettings old = read(ContextSettings());
    EXPECT_EQ(old.versionMajor, 2u);
    EXPECT_EQ(old.versionMinor, 1u);
    // Set again because readExtensionNames makes its own version check and must clear an old error
    // by itself.
    fake.error = earlier;
    EXPECT_EQ(readExtensionNames(gl), (std::vector<std::string>{"GL_A", "GL_B"}));

    setVersion(4, 5);
    fake.indexedExtensions = {"GL_C"};
    // Now the leftover is the very code that a refusal would give. Taken for the answer, it would
    // send a 4.5 driver down the string path, where the version text says 2.1.
    fake.error = gl::INVALID_ENUM;
    const ContextSettings recent = read(ContextSettings());
    EXPECT_EQ(recent.versionMajor, 4u);
    EXPECT_EQ(recent.versionMinor, 5u);
    fake.error = gl::INVALID_ENUM;
    EXPECT_EQ(readExtensionNames(gl), std::vector<std::string>{"GL_C"});
    EXPECT_EQ(err.text(), "");
}

TEST_F(FakeDriverTest, MultisamplingIsKeptAndEnabledOnlyWhenAskedForAndOffered)
{
    setVersion(4, 5);
    ContextSettings offered;
    offered.aaLevel = 4;
    // The format has 4 samples but none were asked for, so the level drops to 0 and nothing is
    // enabled.
    EXPECT_EQ(read(ContextSettings(), offered).aaLevel, 0u);
    EXPECT_EQ(fake.enabled, std::vector<GLenum>{});

    // Two samples asked and four present gives 4: the result tells what the format has, not what
    // was requested. The enabled list is never emptied between calls, so this check has to follow
    // the one for an empty list.
    EXPECT_EQ(read(ContextSettings(0, 0, 2), offered).aaLevel, 4u);
    EXPECT_EQ(fake.enabled, std::vector<GLenum>{gl::MULTISAMPLE});
}

TEST_F(FakeDriverTest, SrgbIsKeptOnlyWhenEnablingItWorks)
{
    setVersion(4, 5);
    const ContextSettings wanted(0, 0, 0, 1, 1, ContextSettings::None, true);
    ContextSettings capable;
    capable.srgb = true;

    // A format without sRGB is no failed attempt, so no warning is written. The next call has the
    // capability without the request and also ends with false.
    EXPECT_FALSE(read(wanted, ContextSettings()).srgb);
    EXPECT_EQ(err.text(), "");
    EXPECT_FALSE(read(ContextSettings(), capable).srgb);
    EXPECT_TRUE(read(wanted, capable).srgb);
    EXPECT_EQ(err.text(), "");

    // The format can do it and it is asked for, but the driver reports the capability as off after
    // enabling. Only this combination writes the warning.
    fake.srgbSticks = false;
    EXPECT_FALSE(read(wanted, capable).srgb);
    EXPECT_EQ(err.text(), "Warning: Failed to enable GL_FRAMEBUFFER_SRGB\n");
}

TEST_F(FakeDriverTest, AMissingFunctionLeavesTheSettingsAlone)
{
    // One missing function is enough to stop the reading before anything is changed: the version
    // stays 2.0 although the driver says 4.5, and the 4 samples stay although none were requested.
    gl.isEnabled = nullptr;
    setVersion(4, 5);
    const ContextSettings settings = read(ContextSettings(), ContextSettings(24, 8, 4, 2, 0));
    EXPECT_EQ(settings.versionMajor, 2u);
    EXPECT_EQ(settings.aaLevel, 4u);
    EXPECT_EQ(err.text(), "Could not load necessary function to initialize OpenGL context\n");
}

// The comparison of request and result.
struct ShortfallCase
{
    std::string name;
    ContextSettings requested;
    ContextSettings created;
    // The trailing underscore is needed because short is a keyword.
    bool short_;
};

class Shortfall : public ::testing::TestWithParam<ShortfallCase>
{
};

TEST_P(Shortfall, CountsOnlyWhatIsLessThanAskedAndAnyProfileDifference)
{
    EXPECT_EQ(fallsShort(GetParam().requested, GetParam().created), GetParam().short_);
}

using S = ContextSettings;
// Created 4.0 satisfies a request for 3.9; comparing the minor numbers on their own would find 0
// below 9. Surplus bits, samples and sRGB do no harm, but the profile flags must be equal: a debug
// context that nobody asked for counts as a shortfall too.
INSTANTIATE_TEST_SUITE_P(
    Cases, Shortfall,
    ::testing::Values(ShortfallCase{"Equal", S(24, 8, 4, 3, 3), S(24, 8, 4, 3, 3), false},
                      ShortfallCase{"MoreOfEverything", S(), S(32, 8, 8, 4, 6, 0, true), false},
                      ShortfallCase{"LowerVersion", S(0, 0, 0, 4, 6), S(0, 0, 0, 4, 5), true},
                      ShortfallCase{"VersionComparedAsOneNumber", S(0, 0, 0, 3, 9), S(0, 0, 0, 4, 0), false},
                      ShortfallCase{"FewerDepthBits", S(24), S(16), true},
                      ShortfallCase{"FewerStencilBits", S(0, 8), S(0, 0), true},
                      ShortfallCase{"FewerSamples", S(0, 0, 4), S(0, 0, 2), true},
                      ShortfallCase{"NoSrgb", S(0, 0, 0, 1, 1, 0, true), S(), true},
                      ShortfallCase{"UnaskedDebug", S(), S(0, 0, 0, 1, 1, S::Debug), true},
                      ShortfallCase{"DebugAskedCoreDebugGiven", S(0, 0, 0, 1, 1, S::Debug),
                                    S(0, 0, 0, 1, 1, S::Debug | S::Core), true}),
    [](const ::testing::TestParamInfo<ShortfallCase>& info) { return info.param.name; });

// The caller's prefix already ends in "version = ", so the text goes on directly with the number.
// No line end is added here; the report adds it.
TEST(SettingsLine, ListsEveryFieldInOrder)
{
    EXPECT_EQ(describeSettings("Requested: version = ", S(24, 8, 4, 3, 3, S::Core)),
              "Requested: version = 3.3 ; depth bits = 24 ; stencil bits = 8 ; AA level = 4 ; core = true ; "
              "debug = false ; sRGB = false");
    EXPECT_EQ(describeSettings("Created: version = ", S(0, 0, 0, 4, 5, S::Debug, true)),
              "Created: version = 4.5 ; depth bits = 0 ; stencil bits = 0 ; AA level = 0 ; core = false ; "
              "debug = true ; sRGB = true");
}

TEST_F(FakeDriverTest, ShortfallIsReportedInThreeLines)
{
    // Only the version falls short, 4.5 against 4.6, while the depth and stencil bits are surplus.
    // The fake has no vendor or renderer string, so the software warning stays out.
    reportSettingsMismatch(gl, S(0, 0, 0, 4, 6, S::Core), S(24, 8, 0, 4, 5, S::Core));
    EXPECT_EQ(err.text(),
              "Warning: The created OpenGL context does not fully meet the settings that were requested\n"
              "Requested: version = 4.6 ; depth bits = 0 ; stencil bits = 0 ; AA level = 0 ; core = true ; "
              "debug = false ; sRGB = false\n"
              "Created: version = 4.5 ; depth bits = 24 ; stencil bits = 8 ; AA level = 0 ; core = true ; "
              "debug = false ; sRGB = false\n");
}

TEST_F(FakeDriverTest, SoftwareRendererIsNamedOnlyWhenBothStringsMatch)
{
    fake.strings[gl::VENDOR] = "Microsoft Corporation";
    fake.strings[gl::RENDERER] = "GDI Generic";
    // Request and result are equal, which leaves the renderer warning as the only possible output.
    reportSettingsMismatch(gl, S(), S());
    EXPECT_EQ(err.text(), "Warning: Detected \"Microsoft Corporation GDI Generic\" OpenGL implementation\n"
                          "The current OpenGL implementation is not hardware-accelerated\n");

    // A new capture, so that the lines already checked above do not count against the empty text
    // expected below.
    zk::test::ErrCapture other;
    // The renderer must match in full, not just at its start. After that the string is missing
    // altogether, and the null must be coped with.
    fake.strings[gl::RENDERER] = "GDI Generic 2";
    reportSettingsMismatch(gl, S(), S());
    fake.strings.erase(gl::RENDERER);
    reportSettingsMismatch(gl, S(), S());
    EXPECT_EQ(other.text(), "");
}

TEST_F(FakeDriverTest, NoGetStringMeansNoComparison)
{
    gl.getString = nullptr;
    // 4.6 against the default version would be a shortfall, yet only the missing function is
    // reported.
    reportSettingsMismatch(gl, S(0, 0, 0, 4, 6), S());
    EXPECT_EQ(err.text(), "Could not load glGetString function\n");
}

TEST_F(FakeDriverTest, ExtensionsOfAnOldDriverAreSplitAtEverySpace)
{
    // Two spaces in a row give an empty name between them, and the closing space gives one at the
    // end: four entries from two names.
    fake.strings[gl::EXTENSIONS] = "GL_A  GL_B ";
    EXPECT_EQ(readExtensionNames(gl), (std::vector<std::string>{"GL_A", "", "GL_B", ""}));
}

TEST_F(FakeDriverTest, ExtensionsOfANewDriverAreReadByIndexSkippingNullNames)
{
    setVersion(4, 5);
    fake.indexedExtensions = {"GL_A", nullptr, "GL_B"};
    // Were the old string read as well, or in place of the index, this name would turn up in the
    // result.
    fake.strings[gl::EXTENSIONS] = "GL_NOT_USED";
    EXPECT_EQ(readExtensionNames(gl), (std::vector<std::string>{"GL_A", "GL_B"}));
}

TEST_F(FakeDriverTest, NoExtensionStringMeansNoExtensions)
{
    EXPECT_EQ(readExtensionNames(gl), std::vector<std::string>{});
    // The version now says that names are read by index, but the function for it is missing. The
    // result is an empty list, not a call through null.
    gl.getStringi = nullptr;
    setVersion(4, 5);
    EXPECT_EQ(readExtensionNames(gl), std::vector<std::string>{});
}
} // namespace
