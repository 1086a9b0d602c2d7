// Name-to-address lookup: the driver's failure answers fall back to the system module.
#include "context/win32/GlEntryPointWin32.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
using namespace zk::priv;

// The address that the scripted driver gives for every name, set by each test before its lookup.
std::intptr_t driverAnswer = 0;

PROC WINAPI scriptedDriver(LPCSTR)
{
    return reinterpret_cast<PROC>(driverAnswer);
}

// The reference result: what opengl32.dll itself exports. It is null for a name that the module
// does not have.
GlFunctionPointer systemExport(const char* name)
{
    return reinterpret_cast<GlFunctionPointer>(GetProcAddress(GetModuleHandleA("opengl32.dll"), name));
}

class DriverFailureAnswer : public ::testing::TestWithParam<std::intptr_t>
{
};

TEST_P(DriverFailureAnswer, FallsBackToTheSystemModule)
{
    driverAnswer = GetParam();
    // Without this check, two null pointers would compare equal in the next line.
    ASSERT_NE(systemExport("glGetString"), nullptr);
    EXPECT_EQ(lookupGlEntryPointThrough(&scriptedDriver, "glGetString"), systemExport("glGetString"));
    EXPECT_EQ(lookupGlEntryPointThrough(&scriptedDriver, "glNoSuchCommandZK"), nullptr);
}

// 0 to 3 and -1 are the values that wglGetProcAddress implementations are known to return on
// failure.
INSTANTIATE_TEST_SUITE_P(Answers, DriverFailureAnswer, ::testing::Values(0, 1, 2, 3, -1));

TEST(GlEntryPoint, KeepsAnyOtherDriverAnswer)
{
    // 4 is the first value past the small failure answers. It must come back unchanged, though the
    // system module does export glGetString. The address is only compared, never called.
    driverAnswer = 4;
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(lookupGlEntryPointThrough(&scriptedDriver, "glGetString")), 4);
    driverAnswer = 0x10000;
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(lookupGlEntryPointThrough(&scriptedDriver, "glNoSuchCommandZK")),
              0x10000);
}

// With no context current the driver knows nothing; OpenGL 1.1 is still found.
TEST(GlEntryPoint, FindsOpenGl11WithoutAContext)
{
    // The test relies on a thread without a current context, so one left over from another test
    // would stop it here.
    ASSERT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(lookupGlEntryPoint("glGetString"), systemExport("glGetString"));
    EXPECT_EQ(lookupGlEntryPoint("glNoSuchCommandZK"), nullptr);
}
} // namespace
