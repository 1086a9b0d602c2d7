// The OpenGL 1.1 check of the graphics layer's set-up, on a stand-in driver that
// answers the version queries.
#include "gl/GlConstants.hpp"
#include "GlSetup.hpp"

#include "support/ErrCapture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace gl = zk::priv::gl;
using namespace zk::priv;

// The numbers are handed out only when integerQueries is true; text is what the string query
// returns, with null for a driver that gives none.
struct VersionCase
{
    std::string name;
    bool integerQueries; // else the driver refuses them with GL_INVALID_ENUM
    GLint major;
    GLint minor;
    const char* text;
    bool warns;
    GLenum pending = 0; // an error that earlier work left
};

// The fakes are plain functions without a context argument, so they find the current case here; it
// must be set before any of them is called.
const VersionCase* driver = nullptr;
// One error flag, as such drivers have: a pending error is kept, and reading clears it.
GLenum errorFlag = 0;

void ZK_APIENTRY fakeGetIntegerv(GLenum name, GLint* value)
{
    if (!driver->integerQueries)
    {
        // The first error stays: with 0x0502 pending, a refused query leaves 0x0502 in the flag,
        // not INVALID_ENUM.
        if (!errorFlag)
            errorFlag = gl::INVALID_ENUM;
        // The caller's variable keeps whatever it held, as nothing is written on a refusal.
        return;
    }
    *value = name == gl::MAJOR_VERSION ? driver->major : driver->minor;
}
GLenum ZK_APIENTRY fakeGetError()
{
    const GLenum error = errorFlag;
    errorFlag = 0;
    return error;
}
const GLubyte* ZK_APIENTRY fakeGetString(GLenum)
{
    // The requested name is ignored, so any string query gets the version text.
    return reinterpret_cast<const GLubyte*>(driver->text);
}

class VersionCheck : public ::testing::TestWithParam<VersionCase>
{
protected:
    VersionCheck()
    {
        driver = &GetParam();
        errorFlag = driver->pending;
        glGetIntegerv = &fakeGetIntegerv;
        glGetError = &fakeGetError;
        glGetString = &fakeGetString;
    }
    ~VersionCheck() override
    {
        // The entry points are globals shared by the whole program, so later tests must get back
        // the pointers that were there before.
        glGetIntegerv = savedGetIntegerv;
        glGetError = savedGetError;
        glGetString = savedGetString;
    }

    // These initialisers run before the constructor's body, so they save the pointers before the
    // fakes replace them.
    decltype(glGetIntegerv) savedGetIntegerv = glGetIntegerv;
    decltype(glGetError) savedGetError = glGetError;
    decltype(glGetString) savedGetString = glGetString;
};

TEST_P(VersionCheck, WarnsOnlyBelowOpenGl11)
{
    zk::test::ErrCapture err;
    warnIfBelowOpenGl11();
    EXPECT_EQ(err.text(), GetParam().warns ? "zelk-graphics requires support for OpenGL 1.1 or greater\n"
                                             "Ensure that hardware acceleration is enabled if available\n"
                                           : "");
}

// Both ways of asking are tried on each side of 1.1. A missing text gives no warning, while a text
// too short for a minor number does. The last two cases begin with an error already pending, one
// of them the same INVALID_ENUM that a refused query raises, and neither may lead to a warning.
INSTANTIATE_TEST_SUITE_P(
    Drivers, VersionCheck,
    ::testing::Values(
        VersionCase{"Integers4_5", true, 4, 5, nullptr, false},
        VersionCase{"Integers1_0", true, 1, 0, nullptr, true}, VersionCase{"Text1_0", false, 0, 0, "1.0 Old", true},
        VersionCase{"Text1_1", false, 0, 0, "1.1.0", false}, VersionCase{"Text2_1", false, 0, 0, "2.1 Mesa", false},
        VersionCase{"NoText", false, 0, 0, nullptr, false}, VersionCase{"ShortText", false, 0, 0, "1", true},
        VersionCase{"Text2_1AfterAnError", false, 0, 0, "2.1 Mesa", false, 0x0502},
        VersionCase{"Integers4_5AfterAnError", true, 4, 5, nullptr, false, gl::INVALID_ENUM}),
    [](const auto& info) { return info.param.name; });
} // namespace
