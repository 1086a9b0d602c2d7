// The WGL loader against scripted extension-string queries.
#include "gl/WglLoader.hpp"

#include "window/gl/LoaderState.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace zk::priv;

// Script and record in one: the two flags decide whether fakeLoad hands out each query and the
// strings are their answers, while the remaining fields note what the loader asked.
struct FakeWgl
{
    bool hasArbQuery = true;
    bool hasExtQuery = true;
    const char* arbString = "";
    const char* extString = "";
    std::vector<HDC> arbDeviceContexts;
    int extCalls = 0;
    std::vector<std::string> requested;

    bool wasRequested(const std::string& name) const
    {
        return std::find(requested.begin(), requested.end(), name) != requested.end();
    }
};

// The WGL query functions have no user data parameter, so they reach the running test's script
// through this pointer. It is null outside a test, when the fake queries must not be called.
FakeWgl* wgl = nullptr;

const char* WINAPI fakeGetExtensionsStringARB(HDC deviceContext)
{
    wgl->arbDeviceContexts.push_back(deviceContext);
    return wgl->arbString;
}

const char* WINAPI fakeGetExtensionsStringEXT()
{
    ++wgl->extCalls;
    return wgl->extString;
}

// Used only for their addresses: fakeLoad gives out foundCommand for every name but the two
// queries, and never gives out earlierCommand.
void WINAPI foundCommand() {}
void WINAPI earlierCommand() {}

// Brings pointers of different function types to one type, so that they can be compared; null
// stays null.
template <typename Function>
GlFunctionPointer address(Function function)
{
    return reinterpret_cast<GlFunctionPointer>(function);
}

GlFunctionPointer fakeLoad(void* userData, const char* name)
{
    FakeWgl& fake = *static_cast<FakeWgl*>(userData);
    // Recorded before the decision below, so names answered with null are in the list too.
    fake.requested.push_back(name);
    const std::string command = name;
    if (command == "wglGetExtensionsStringARB")
        return fake.hasArbQuery ? address(&fakeGetExtensionsStringARB) : nullptr;
    if (command == "wglGetExtensionsStringEXT")
        return fake.hasExtQuery ? address(&fakeGetExtensionsStringEXT) : nullptr;
    return address(&foundCommand);
}

// Names come out in the order of wglExtensionTable, not of the scripted string, and expected lists
// must follow that order.
std::vector<std::string> presentExtensions()
{
    std::vector<std::string> names;
    for (const ExtensionEntryPoints& extension : wglExtensionTable)
    {
        if (*extension.flag)
            names.push_back(extension.name);
    }
    return names;
}

// Neither handle is a real device context; the fakes store and compare them but never use them.
// INVALID_HANDLE_VALUE is the handle with all bits set.
const HDC someDevice = reinterpret_cast<HDC>(0x1234);
const HDC allBitsSet = reinterpret_cast<HDC>(INVALID_HANDLE_VALUE);

class WglLoader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zk::test::clearWglLoaderState();
        wgl = &fake;
    }

    void TearDown() override
    {
        wgl = nullptr;
        zk::test::clearWglLoaderState();
    }

    int load(HDC deviceContext) { return loadWglEntryPoints(deviceContext, &fakeLoad, &fake); }

    FakeWgl fake;
};

TEST_F(WglLoader, WithoutAnExtensionQueryLeavesEveryFlag)
{
    fake.hasArbQuery = false;
    fake.hasExtQuery = false;
    // One flag is set and one clear beforehand, so leaving the flags alone can be told from
    // clearing them.
    WGLFLAG_ARB_pixel_format = 1;
    WGLFLAG_EXT_swap_control = 0;

    EXPECT_EQ(load(someDevice), 0);
    EXPECT_EQ(WGLFLAG_VERSION_1_0, 0);
    EXPECT_EQ(presentExtensions(), std::vector<std::string>{"WGL_ARB_pixel_format"});
    // The ARB query is looked up first, and with neither found no other name is asked for.
    EXPECT_EQ(fake.requested, (std::vector<std::string>{"wglGetExtensionsStringARB", "wglGetExtensionsStringEXT"}));
}

TEST_F(WglLoader, SetsTheFlagsOfListedExtensionsAndLoadsTheirEntryPoints)
{
    // Two entries extend another extension's name. WGL_ARB_create_context_profile is listed
    // without WGL_ARB_create_context, so a search for a mere substring would wrongly set the
    // shorter one's flag and request its command.
    fake.arbString =
        "WGL_ARB_pixel_format WGL_ARB_pixel_format_float WGL_EXT_swap_control WGL_ARB_create_context_profile";

    EXPECT_EQ(load(someDevice), 10000);
    EXPECT_EQ(WGLFLAG_VERSION_1_0, 1);
    EXPECT_EQ(presentExtensions(), (std::vector<std::string>{"WGL_ARB_create_context_profile",
                                                             "WGL_ARB_pixel_format", "WGL_EXT_swap_control"}));
    EXPECT_EQ(address(wglChoosePixelFormatARB), address(&foundCommand));
    EXPECT_EQ(address(wglGetPixelFormatAttribivARB), address(&foundCommand));
    EXPECT_EQ(address(wglSwapIntervalEXT), address(&foundCommand));
    EXPECT_EQ(address(wglGetSwapIntervalEXT), address(&foundCommand));
    EXPECT_FALSE(fake.wasRequested("wglCreateContextAttribsARB"));
    EXPECT_EQ(wglCreatePbufferARB, nullptr);
}

TEST_F(WglLoader, AsksTheArbQueryForEveryExtensionWithTheDeviceContext)
{
    EXPECT_EQ(load(someDevice), 10000);
    // The query runs once per row of the table, each time with the same device context.
    EXPECT_EQ(fake.arbDeviceContexts, std::vector<HDC>(wglExtensionCount, someDevice));
    EXPECT_EQ(fake.extCalls, 0);
}

TEST_F(WglLoader, PassesANullDeviceContextOn)
{
    fake.arbString = "WGL_ARB_pbuffer";

    EXPECT_EQ(load(nullptr), 10000);
    // Null is handed to the ARB query like any other device context; it does not switch to the EXT
    // one.
    EXPECT_EQ(fake.arbDeviceContexts, std::vector<HDC>(wglExtensionCount, nullptr));
    EXPECT_EQ(presentExtensions(), std::vector<std::string>{"WGL_ARB_pbuffer"});
}

TEST_F(WglLoader, AllBitsSetDeviceContextAsksTheExtQuery)
{
    // Different answers show which query was used: only the EXT string's extension may appear.
    fake.arbString = "WGL_ARB_pbuffer";
    fake.extString = "WGL_EXT_swap_control";

    EXPECT_EQ(load(allBitsSet), 10000);
    EXPECT_TRUE(fake.arbDeviceContexts.empty());
    EXPECT_EQ(fake.extCalls, static_cast<int>(wglExtensionCount));
    EXPECT_EQ(presentExtensions(), std::vector<std::string>{"WGL_EXT_swap_control"});
}

TEST_F(WglLoader, ExtQueryServesWithoutTheArbOne)
{
    fake.hasArbQuery = false;
    fake.extString = "WGL_EXT_extensions_string WGL_ARB_multisample";

    EXPECT_EQ(load(someDevice), 10000);
    EXPECT_EQ(presentExtensions(), (std::vector<std::string>{"WGL_ARB_multisample", "WGL_EXT_extensions_string"}));
    // The missing query stays null, while the one that was found is kept in its public pointer.
    EXPECT_EQ(address(wglGetExtensionsStringARB), nullptr);
    EXPECT_EQ(address(wglGetExtensionsStringEXT), address(&fakeGetExtensionsStringEXT));
}

TEST_F(WglLoader, AllBitsSetWithOnlyTheArbQueryFindsNothing)
{
    fake.hasExtQuery = false;
    fake.arbString = "WGL_ARB_pixel_format";
    WGLFLAG_ARB_pixel_format = 1;

    // Finding either query is enough for the 10000 result, even if this device context rules it
    // out. The flag set above is cleared here, unlike in a run that finds no query at all.
    EXPECT_EQ(load(allBitsSet), 10000);
    EXPECT_TRUE(presentExtensions().empty());
    EXPECT_TRUE(fake.arbDeviceContexts.empty());
}

TEST_F(WglLoader, ALaterRunClearsFlagsButKeepsEarlierPointers)
{
    fake.arbString = "WGL_ARB_pbuffer WGL_ARB_create_context";
    load(someDevice);
    // A pointer the loader never gives out: a reload would turn it into foundCommand and a reset
    // into null, so finding it unchanged rules out both. After a later run the flag, not the
    // pointer, tells whether the extension is present.
    wglCreatePbufferARB = reinterpret_cast<decltype(wglCreatePbufferARB)>(&earlierCommand);

    fake.arbString = "WGL_ARB_create_context";
    EXPECT_EQ(load(someDevice), 10000);
    EXPECT_EQ(presentExtensions(), std::vector<std::string>{"WGL_ARB_create_context"});
    EXPECT_EQ(address(wglCreatePbufferARB), address(&earlierCommand));
}
} // namespace
