// The GL loader against a scripted driver: the load callback and the string queries are
// stand-ins, so every version string and extension list can be tried without a context.
#include "gl/GlLoader.hpp"

#include "window/gl/LoaderState.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
using namespace zk::priv;

// A call through a pointer of the wrong convention corrupts the stack only on 32-bit
// Windows and only at run time; the pointer types must say stdcall.
#if defined(_WIN32) && !defined(_WIN64)
static_assert(std::is_same_v<decltype(glGetString), const GLubyte*(__stdcall*)(GLenum)>);
// Without the negative check, a compiler setting that makes both conventions the same type would
// let the first check pass and prove nothing.
static_assert(!std::is_same_v<decltype(glGetString), const GLubyte*(__cdecl*)(GLenum)>);
static_assert(std::is_same_v<decltype(glBlendFuncSeparate), void(__stdcall*)(GLenum, GLenum, GLenum, GLenum)>);
#endif
// Buffer offsets and sizes are pointer-sized in 32-bit and 64-bit programs alike.
static_assert(sizeof(GLintptr) == sizeof(void*) && sizeof(GLsizeiptr) == sizeof(void*));

// These names are declared as constants, so the headers included above must not define macros with
// the same names, or the declarations would not compile.
constexpr GLenum GL_VERSION = 0x1F02;
constexpr GLenum GL_EXTENSIONS = 0x1F03;
constexpr GLenum GL_NUM_EXTENSIONS = 0x821D;

// What the scripted driver answers.
struct FakeDriver
{
    bool hasGetString = true;
    // A null pointer here makes the version query answer null although glGetString itself was
    // found. The default 2.1 keeps a test on the single extension string; 3.0 and later use the
    // indexed names.
    const char* version = "2.1";
    // Null and empty are separate cases: null means the query gave no answer, empty means a driver
    // that lists no extensions.
    const char* extensions = "";
    bool hasGetStringi = true;
    // The default holds one name because a count of zero makes a load for 3.0 or later fail. An
    // entry may be null, to imitate a driver that answers nothing for a valid index.
    std::vector<const char*> indexedExtensions{"GL_ARB_multitexture"};
    // Commands the driver has besides the string queries, with the address it gives.
    std::map<std::string, GlFunctionPointer> commands;
    // Names in the order the loader asked for them, repeats included. Names answered with null are
    // recorded too, so wasRequested tells what was asked for, not what was found.
    std::vector<std::string> requested;

    bool wasRequested(const std::string& name) const
    {
        return std::find(requested.begin(), requested.end(), name) != requested.end();
    }
};

// The GL query functions have no user data parameter, so they reach the scripted driver through
// this pointer. They use it unchecked, so it must point to a live FakeDriver whenever the loader
// may call them.
FakeDriver* driver = nullptr;

const GLubyte* ZK_APIENTRY fakeGetString(GLenum name)
{
    const char* text = name == GL_VERSION ? driver->version : name == GL_EXTENSIONS ? driver->extensions : nullptr;
    return reinterpret_cast<const GLubyte*>(text);
}

const GLubyte* ZK_APIENTRY fakeGetStringi(GLenum name, GLuint index)
{
    if (name != GL_EXTENSIONS || index >= driver->indexedExtensions.size())
        return nullptr;
    return reinterpret_cast<const GLubyte*>(driver->indexedExtensions[index]);
}

// For any other name the value is left as the caller had it.
void ZK_APIENTRY fakeGetIntegerv(GLenum name, GLint* value)
{
    if (name == GL_NUM_EXTENSIONS)
        *value = static_cast<GLint>(driver->indexedExtensions.size());
}

// Distinct addresses for commands that are found but never called.
void ZK_APIENTRY firstCommand() {}
void ZK_APIENTRY secondCommand() {}

template <typename Function>
GlFunctionPointer address(Function function)
{
    return reinterpret_cast<GlFunctionPointer>(function);
}

// The request is recorded before the answer is chosen, so failed lookups count as well. The three
// query commands are decided before the map is searched, which means an entry for one of them in
// commands has no effect.
GlFunctionPointer fakeLoad(void* userData, const char* name)
{
    FakeDriver& fake = *static_cast<FakeDriver*>(userData);
    fake.requested.push_back(name);
    const std::string command = name;
    if (command == "glGetString")
        return fake.hasGetString ? address(&fakeGetString) : nullptr;
    if (command == "glGetStringi")
        return fake.hasGetStringi ? address(&fakeGetStringi) : nullptr;
    if (command == "glGetIntegerv")
        return address(&fakeGetIntegerv);
    const auto found = fake.commands.find(command);
    return found != fake.commands.end() ? found->second : nullptr;
}

// The values come in table order, and the tests expect that order to run from the oldest version
// to the newest: a 2.1 load gives eight ones followed by zeros.
std::vector<int> versionFlags()
{
    std::vector<int> flags;
    for (const GlVersionEntryPoints& version : glVersionTable)
        flags.push_back(*version.flag);
    return flags;
}

std::vector<int> extensionFlags()
{
    std::vector<int> flags;
    for (const ExtensionEntryPoints& extension : glExtensionTable)
        flags.push_back(*extension.flag);
    return flags;
}

// The extension flags that are set, by extension name.
std::vector<std::string> presentExtensions()
{
    // The result follows the order of glExtensionTable, not the order in which the driver lists
    // its names, so expected lists must be written in table order.
    std::vector<std::string> names;
    for (const ExtensionEntryPoints& extension : glExtensionTable)
    {
        if (*extension.flag)
            names.push_back(extension.name);
    }
    return names;
}

// The loader's flags and pointers are globals that outlive a test, so they are cleared on both
// sides of each one. A test that sets a flag by hand therefore cannot influence the next.
class GlLoader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zk::test::clearGlLoaderState();
        driver = &fake;
    }

    void TearDown() override
    {
        driver = nullptr;
        zk::test::clearGlLoaderState();
    }

    // The callback gets the driver as user data while the GL queries use the global pointer. Both
    // lead to the same object, so changes to fake must be made before this call to be seen by the
    // load.
    int load() { return loadGlEntryPoints(&fakeLoad, &fake); }

    FakeDriver fake;
};

struct VersionCase
{
    const char* name;
    const char* versionString;
    // Major version times 10000 plus the minor version, so 4.6 gives 40006; 0 stands for a failed
    // load.
    int code;
    int flagsSet; // the first flagsSet version flags are 1, the others 0
};

class GlLoaderVersion : public GlLoader, public ::testing::WithParamInterface<VersionCase>
{
};

TEST_P(GlLoaderVersion, SetsFlagsAndLoadsTheCommandsOfEachVersionPresent)
{
    const VersionCase& c = GetParam();
    fake.version = c.versionString;

    // The cases for 3.0 and later succeed only because the default driver reports one indexed
    // extension.
    EXPECT_EQ(load(), c.code);
    std::vector<int> expected(glVersionCount, 0);
    std::fill_n(expected.begin(), c.flagsSet, 1);
    EXPECT_EQ(versionFlags(), expected);
    // glGetString itself is asked for first, whatever the version.
    for (std::size_t i = 1; i < glVersionCount; ++i)
    {
        // The first command of each version stands for its whole group: it must be requested when
        // the version is present and must not be when it is absent.
        const char* command = glVersionTable[i].entryPoints.entries[0].name;
        EXPECT_EQ(fake.wasRequested(command), expected[i] == 1) << command;
    }
}

// The flag counts follow from the versions that exist: six from 1.0 to 1.5, two for 2.x, four for
// 3.x and seven for 4.x. So 3.2 gives 6 + 2 + 3 = 11. The minor number is read whole: 2.10 becomes
// 20010, which covers 2.1 but stays below 3.0, hence 8 flags. GoogleTest builds test names from
// the first member, so it must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(VersionStrings, GlLoaderVersion,
                         ::testing::Values(VersionCase{"EsPrefix", "OpenGL ES 3.2 NVIDIA 390.00", 30002, 11},
                                           VersionCase{"Newest", "4.6.0 NVIDIA 535.54", 40006, 19},
                                           VersionCase{"Mesa", "4.5 (Compatibility Profile) Mesa 22.3.6", 40005,
                                                       18},
                                           VersionCase{"OldestWithMinor", "1.1.0", 10001, 2},
                                           VersionCase{"EsCommonProfile", "OpenGL ES-CM 1.1", 10001, 2},
                                           VersionCase{"EsCommonLite", "OpenGL ES-CL 1.0", 10000, 1},
                                           VersionCase{"MinorAboveNine", "2.10", 20010, 8},
                                           VersionCase{"Unreadable", "OpenGL ES banana", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlLoader, WithoutGlGetStringTouchesNothing)
{
    fake.hasGetString = false;
    // Starting from 1 makes a reset visible; with flags that are already 0, a load that cleared
    // them would look the same as one that left them alone.
    GLFLAG_VERSION_1_0 = 1;
    GLFLAG_ARB_multitexture = 1;

    EXPECT_EQ(load(), 0);
    EXPECT_EQ(fake.requested, std::vector<std::string>{"glGetString"});
    EXPECT_EQ(GLFLAG_VERSION_1_0, 1);
    EXPECT_EQ(GLFLAG_ARB_multitexture, 1);
}

TEST_F(GlLoader, WithoutVersionStringTouchesNothing)
{
    // Here glGetString is found and called, but its null answer must end the load before a second
    // command is requested.
    fake.version = nullptr;
    GLFLAG_VERSION_1_0 = 1;
    GLFLAG_ARB_multitexture = 1;

    EXPECT_EQ(load(), 0);
    EXPECT_EQ(fake.requested, std::vector<std::string>{"glGetString"});
    EXPECT_EQ(GLFLAG_VERSION_1_0, 1);
    EXPECT_EQ(GLFLAG_ARB_multitexture, 1);
}

// With no driver at all only the system module answers, and only for OpenGL 1.1: the
// base load fills those pointers and claims no version.
TEST_F(GlLoader, BaseLoadFillsTheFirstTwoVersionsOnlyAndSetsNoFlag)
{
    fake.version = nullptr;
    // The driver offers both commands. glBindTexture belongs to 1.1 and glDrawRangeElements to
    // 1.2, so a null pointer for the latter means it was not asked for, not that it was missing.
    fake.commands = {{"glBindTexture", address(&firstCommand)}, {"glDrawRangeElements", address(&secondCommand)}};
    ASSERT_EQ(load(), 0);
    // Needed for the checks below: if the failed load had already filled this pointer, they could
    // not show that the base load does it.
    ASSERT_EQ(glGetIntegerv, nullptr);

    loadBaseEntryPoints(&fakeLoad, &fake);
    EXPECT_EQ(reinterpret_cast<GlFunctionPointer>(glGetIntegerv), address(&fakeGetIntegerv));
    EXPECT_EQ(reinterpret_cast<GlFunctionPointer>(glBindTexture), address(&firstCommand));
    EXPECT_EQ(glDrawRangeElements, nullptr);
    EXPECT_FALSE(fake.wasRequested("glDrawRangeElements"));
    EXPECT_EQ(versionFlags(), std::vector<int>(glVersionCount, 0));
}

TEST_F(GlLoader, BeforeThreeReadsTheExtensionString)
{
    fake.version = "2.1";
    fake.extensions = "GL_ARB_multitexture GL_EXT_blend_minmax";

    EXPECT_EQ(load(), 20001);
    EXPECT_EQ(presentExtensions(), (std::vector<std::string>{"GL_ARB_multitexture", "GL_EXT_blend_minmax"}));
    EXPECT_FALSE(fake.wasRequested("glGetStringi"));
}

TEST_F(GlLoader, BeforeThreeANullExtensionStringClearsEveryFlag)
{
    fake.extensions = nullptr;
    // With all flags set beforehand, the load has to clear each one itself. Having no extension
    // string before 3.0 is not a failure, so the version code is still returned.
    for (const ExtensionEntryPoints& extension : glExtensionTable)
        *extension.flag = 1;

    EXPECT_EQ(load(), 20001);
    EXPECT_EQ(extensionFlags(), std::vector<int>(glExtensionCount, 0));
}

TEST_F(GlLoader, FromThreeComparesEachIndexedNameWhole)
{
    fake.version = "3.3";
    fake.extensions = "GL_KHR_debug"; // the string must not be used any more
    // The first name begins with GL_EXT_texture_sRGB, so comparing only the front part could
    // report the wrong extension. The null entry must be skipped without ending the walk, since
    // two names after it are still expected.
    fake.indexedExtensions = {"GL_EXT_texture_sRGB_decode", "GL_ARB_multitexture", nullptr,
                              "GL_ARB_texture_storage", "GL_SGIS_texture_edge_clamp"};

    EXPECT_EQ(load(), 30003);
    EXPECT_EQ(presentExtensions(), (std::vector<std::string>{"GL_ARB_multitexture", "GL_ARB_texture_storage",
                                                             "GL_SGIS_texture_edge_clamp"}));
}

TEST_F(GlLoader, FromThreeZeroExtensionsFailsAndKeepsExtensionState)
{
    fake.version = "3.0";
    fake.indexedExtensions.clear();
    fake.commands["glBlendFuncSeparate"] = address(&firstCommand);
    // One flag is set and one is clear, so the comparison notices a change in either direction.
    GLFLAG_ARB_multitexture = 1;
    GLFLAG_KHR_debug = 0;
    const std::vector<int> before = extensionFlags();

    // A result of 0 does not mean that nothing changed: the version flags and core pointers are
    // already in place when the extension step fails.
    EXPECT_EQ(load(), 0);
    EXPECT_EQ(extensionFlags(), before);
    // The core commands are loaded all the same; the aliases are not resolved.
    EXPECT_EQ(GLFLAG_VERSION_3_0, 1);
    EXPECT_EQ(address(glBlendFuncSeparate), address(&firstCommand));
    EXPECT_EQ(glBlendFuncSeparateEXT, nullptr);
    EXPECT_FALSE(fake.wasRequested("glActiveTextureARB"));
}

TEST_F(GlLoader, FromThreeWithoutGlGetStringiFails)
{
    fake.version = "4.6";
    fake.hasGetStringi = false;
    GLFLAG_ARB_multitexture = 1;

    EXPECT_EQ(load(), 0);
    EXPECT_EQ(GLFLAG_ARB_multitexture, 1);
}

TEST_F(GlLoader, LoadsTheCommandsOfPresentExtensionsOnly)
{
    // glBindBuffer became core in 1.5, so at 1.1 only the ARB name may be requested, and only
    // because its extension is listed.
    fake.version = "1.1";
    fake.extensions = "GL_ARB_vertex_buffer_object";

    load();
    EXPECT_TRUE(fake.wasRequested("glBindBufferARB"));
    EXPECT_FALSE(fake.wasRequested("glBindBuffer"));
    EXPECT_FALSE(fake.wasRequested("glGenFramebuffersEXT"));
}

TEST_F(GlLoader, CoreNameReachesACommandOnlyAnExtensionSupplied)
{
    fake.version = "1.1";
    fake.extensions = "GL_EXT_blend_func_separate";
    fake.commands["glBlendFuncSeparateEXT"] = address(&firstCommand);

    EXPECT_EQ(load(), 10001);
    // The core pointer is filled although its name was never requested, so its value must come
    // from the EXT pointer. The INGR name gets the same address without its extension being
    // listed.
    EXPECT_FALSE(fake.wasRequested("glBlendFuncSeparate"));
    EXPECT_EQ(address(glBlendFuncSeparate), address(&firstCommand));
    EXPECT_EQ(address(glBlendFuncSeparateINGR), address(&firstCommand));
}

TEST_F(GlLoader, ExtensionNameReachesACoreCommand)
{
    fake.version = "2.0";
    fake.commands["glAttachShader"] = address(&firstCommand);
    fake.commands["glBlendFuncSeparate"] = address(&secondCommand);

    EXPECT_EQ(load(), 20000);
    // This pair differs in more than a suffix, so the alias cannot be derived by trimming the
    // name. No extension is listed here; the addresses come from the core commands alone.
    EXPECT_EQ(address(glAttachObjectARB), address(&firstCommand));
    EXPECT_EQ(address(glBlendFuncSeparateEXT), address(&secondCommand));
    EXPECT_EQ(address(glBlendFuncSeparateINGR), address(&secondCommand));
}

TEST_F(GlLoader, AliasesDoNotReplaceFoundCommands)
{
    fake.version = "1.5";
    fake.extensions = "GL_ARB_vertex_buffer_object";
    // Version 1.5 loads the core name and the extension loads the ARB name. The two addresses
    // differ, so an alias step that overwrote a filled pointer would show up in one of the checks.
    fake.commands["glBindBuffer"] = address(&firstCommand);
    fake.commands["glBindBufferARB"] = address(&secondCommand);

    load();
    EXPECT_EQ(address(glBindBuffer), address(&firstCommand));
    EXPECT_EQ(address(glBindBufferARB), address(&secondCommand));
}

struct TokenCase
{
    const char* name;
    const char* extensions;
    const char* token;
    bool found;
};

class ExtensionToken : public ::testing::TestWithParam<TokenCase>
{
};

TEST_P(ExtensionToken, MatchesWholeTokensOnly)
{
    const TokenCase& c = GetParam();
    EXPECT_EQ(hasExtensionToken(c.extensions, c.token), c.found);
}

// A plain substring search would fail several of these. In AfterAPrefixMatch the first hit, at
// offset 0, is followed by an underscore and must be rejected, yet the search has to go on to the
// real token at offset 27. In EndOfLongerToken the hit ends with the string but has an X before
// it, so both sides need checking. Empty and null arguments give false.
INSTANTIATE_TEST_SUITE_P(
    Tokens, ExtensionToken,
    ::testing::Values(TokenCase{"AtStart", "GL_ARB_multitexture GL_EXT_blend_minmax", "GL_ARB_multitexture", true},
                      TokenCase{"AtEnd", "GL_ARB_multitexture GL_EXT_blend_minmax", "GL_EXT_blend_minmax", true},
                      TokenCase{"InMiddle", "GL_A GL_KHR_debug GL_B", "GL_KHR_debug", true},
                      TokenCase{"Alone", "GL_KHR_debug", "GL_KHR_debug", true},
                      TokenCase{"TrailingSpace", "GL_KHR_debug ", "GL_KHR_debug", true},
                      TokenCase{"PrefixOfLongerToken", "GL_EXT_texture_sRGB_decode", "GL_EXT_texture_sRGB", false},
                      TokenCase{"InsideLongerToken", "XGL_KHR_debugX", "GL_KHR_debug", false},
                      TokenCase{"EndOfLongerToken", "GL_XGL_KHR_debug", "GL_KHR_debug", false},
                      TokenCase{"AfterAPrefixMatch", "GL_EXT_texture_sRGB_decode GL_EXT_texture_sRGB",
                                "GL_EXT_texture_sRGB", true},
                      TokenCase{"LongerThanString", "GL_A", "GL_ARB_multitexture", false},
                      TokenCase{"EmptyString", "", "GL_KHR_debug", false},
                      TokenCase{"EmptyName", "GL_A GL_B", "", false},
                      TokenCase{"EmptyNameInEmptyString", "", "", false},
                      TokenCase{"NullString", nullptr, "GL_KHR_debug", false},
                      TokenCase{"NullName", "GL_KHR_debug", nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
