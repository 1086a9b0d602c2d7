// Blend modes as values, and their translation into OpenGL calls on a recording
// stand-in for the driver, with and without the blending extensions.
#include "BlendModeGl.hpp"
#include "gl/GlConstants.hpp"

#include "support/ErrCapture.hpp"

#include <zk/BlendMode.hpp>
#include <zk/RenderStates.hpp>
#include <zk/Shader.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using zk::BlendMode;
namespace gl = zk::priv::gl;
using zk::priv::GLenum;

// Each mode lists its colour source, destination and equation first, then the same three for
// alpha. BlendAlpha is compared only with the default constructor here; which factors it holds is
// checked where it reaches the driver, in the BlendDriver tests.
TEST(BlendMode, PredefinedModesHoldTheirSixFields)
{
    using B = BlendMode;
    EXPECT_EQ(zk::BlendAlpha, BlendMode());
    EXPECT_EQ(zk::BlendAdd, BlendMode(B::SrcAlpha, B::One, B::Add, B::One, B::One, B::Add));
    EXPECT_EQ(zk::BlendMultiply, BlendMode(B::DstColor, B::Zero, B::Add, B::DstColor, B::Zero, B::Add));
    EXPECT_EQ(zk::BlendMin, BlendMode(B::One, B::One, B::Min, B::One, B::One, B::Min));
    EXPECT_EQ(zk::BlendMax, BlendMode(B::One, B::One, B::Max, B::One, B::One, B::Max));
    EXPECT_EQ(zk::BlendNone, BlendMode(B::One, B::Zero, B::Add, B::One, B::Zero, B::Add));
    EXPECT_NE(zk::BlendAlpha, zk::BlendNone);
    // Only the last of the six fields is changed, so a comparison that stopped after the colour
    // half, or after the factors, would still call the two equal.
    BlendMode differentAlphaEquation = zk::BlendAlpha;
    differentAlphaEquation.alphaEquation = B::Max;
    EXPECT_NE(differentAlphaEquation, zk::BlendAlpha) << "every field takes part in the comparison";
}

TEST(RenderStates, DefaultIsAlphaBlendingWithNothingElse)
{
    EXPECT_EQ(zk::RenderStates::Default.blendMode, zk::BlendAlpha);
    EXPECT_EQ(zk::RenderStates::Default.transform, zk::Transform::Identity);
    EXPECT_EQ(zk::RenderStates::Default.texture, nullptr);
    EXPECT_EQ(zk::RenderStates::Default.shader, nullptr);
}

// Made from one of the four alone, the others as in Default (the texture's form is
// drawn with in VertexArrayTest).
TEST(RenderStates, FromOneOfTheFourAloneKeepsTheDefaultsOfTheOthers)
{
    zk::Transform moved;
    moved.translate({5, 6});
    // A default-constructed shader is enough, since only its address is compared and nothing is
    // drawn.
    const zk::Shader shader;
    const zk::RenderStates blended(zk::BlendAdd);
    const zk::RenderStates transformed(moved);
    const zk::RenderStates shaded(&shader);
    EXPECT_EQ(blended.blendMode, zk::BlendAdd);
    EXPECT_EQ(blended.transform, zk::Transform::Identity);
    EXPECT_EQ(transformed.transform, moved);
    EXPECT_EQ(transformed.blendMode, zk::BlendAlpha);
    EXPECT_EQ(shaded.shader, &shader);
    EXPECT_EQ(shaded.blendMode, zk::BlendAlpha);
    for (const zk::RenderStates* states : {&blended, &transformed, &shaded})
        EXPECT_EQ(states->texture, nullptr);
    // The shaded states are left out of this loop because theirs is the one shader pointer that is
    // set.
    for (const zk::RenderStates* states : {&blended, &transformed})
        EXPECT_EQ(states->shader, nullptr);
}

TEST(BlendFactor, EachFactorHasItsGlConstantAndAnUnknownOneIsZeroWithALine)
{
    // The position in this table is the numeric value of the factor: index 6, for example, must
    // convert to SRC_ALPHA. Reordering or inserting a factor in BlendMode::Factor therefore means
    // changing this table too.
    const GLenum expected[] = {gl::ZERO,      gl::ONE,
                               gl::SRC_COLOR, gl::ONE_MINUS_SRC_COLOR,
                               gl::DST_COLOR, gl::ONE_MINUS_DST_COLOR,
                               gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA,
                               gl::DST_ALPHA, gl::ONE_MINUS_DST_ALPHA};
    zk::test::ErrCapture err;
    for (unsigned int i = 0; i < 10; ++i)
        EXPECT_EQ(zk::priv::blendFactorToGl(static_cast<BlendMode::Factor>(i)), expected[i]) << i;
    // Checked before the unknown value is tried, so that the two lines expected at the end can
    // only come from the two conversions below.
    EXPECT_EQ(err.text(), "");
    // The valid factors are 0 to 9, so 10 is the first value past the table.
    const auto unknown = static_cast<BlendMode::Factor>(10);
    EXPECT_EQ(zk::priv::blendFactorToGl(unknown), gl::ZERO);
    EXPECT_EQ(zk::priv::blendFactorToGl(unknown), gl::ZERO);
    const std::string line = "Invalid value for zk::BlendMode::Factor! Fallback to zk::BlendMode::Zero.\n";
    EXPECT_EQ(err.text(), line + line) << "one line per conversion";
}

// What the stand-in driver was asked to do.
std::vector<std::vector<GLenum>> calls;

// Every recorder stores a tag of the tests' own first, 0x1 to 0x4 for the four entry points, then
// the arguments in the order they came. Comparing the whole list thus checks which function was
// called, with what, and in which order.
void ZK_APIENTRY recordBlendFunc(GLenum s, GLenum d)
{
    calls.push_back({0x1, s, d});
}
void ZK_APIENTRY recordBlendFuncSeparate(GLenum s, GLenum d, GLenum sa, GLenum da)
{
    calls.push_back({0x2, s, d, sa, da});
}
void ZK_APIENTRY recordBlendEquation(GLenum e)
{
    calls.push_back({0x3, e});
}
void ZK_APIENTRY recordBlendEquationSeparate(GLenum e, GLenum ea)
{
    calls.push_back({0x4, e, ea});
}

// The loader's flags and pointers stand for the driver; each test says which
// extensions it has, and everything is put back afterwards.
class BlendDriver : public ::testing::Test
{
protected:
    // The member `saved` is initialised before this body runs, so it already holds the real
    // pointers when they are replaced. The list of calls is global and would otherwise still hold
    // those of the previous test. The extension flags are not set here: a test calls has() before
    // it applies a mode.
    BlendDriver()
    {
        using namespace zk::priv;
        glBlendFunc = &recordBlendFunc;
        glBlendFuncSeparateEXT = &recordBlendFuncSeparate;
        glBlendEquationEXT = &recordBlendEquation;
        glBlendEquationSeparateEXT = &recordBlendEquationSeparate;
        calls.clear();
    }
    // The pointers and flags are globals that outlive the fixture. The flags are put back too,
    // although the constructor leaves them alone, because has() overwrites them.
    ~BlendDriver() override
    {
        using namespace zk::priv;
        glBlendFunc = saved.blendFunc;
        glBlendFuncSeparateEXT = saved.blendFuncSeparate;
        glBlendEquationEXT = saved.blendEquation;
        glBlendEquationSeparateEXT = saved.blendEquationSeparate;
        GLFLAG_EXT_blend_func_separate = saved.funcSeparate;
        GLFLAG_EXT_blend_equation_separate = saved.equationSeparate;
        GLFLAG_EXT_blend_minmax = saved.minmax;
        GLFLAG_EXT_blend_subtract = saved.subtract;
    }

    // The first two flags decide whether colour and alpha can be sent separately, the last two
    // which equations exist. Call it before applyBlendMode, which chooses its calls by them.
    static void has(bool funcSeparate, bool equationSeparate, bool minmax, bool subtract)
    {
        using namespace zk::priv;
        GLFLAG_EXT_blend_func_separate = funcSeparate;
        GLFLAG_EXT_blend_equation_separate = equationSeparate;
        GLFLAG_EXT_blend_minmax = minmax;
        GLFLAG_EXT_blend_subtract = subtract;
    }

    // The default initialisers read the globals at the moment the fixture is built, which is what
    // makes this a snapshot. A pointer or flag that a test newly overrides needs a field here and
    // a line in the destructor.
    struct Saved
    {
        decltype(zk::priv::glBlendFunc) blendFunc = zk::priv::glBlendFunc;
        decltype(zk::priv::glBlendFuncSeparateEXT) blendFuncSeparate = zk::priv::glBlendFuncSeparateEXT;
        decltype(zk::priv::glBlendEquationEXT) blendEquation = zk::priv::glBlendEquationEXT;
        decltype(zk::priv::glBlendEquationSeparateEXT) blendEquationSeparate = zk::priv::glBlendEquationSeparateEXT;
        int funcSeparate = zk::priv::GLFLAG_EXT_blend_func_separate;
        int equationSeparate = zk::priv::GLFLAG_EXT_blend_equation_separate;
        int minmax = zk::priv::GLFLAG_EXT_blend_minmax;
        int subtract = zk::priv::GLFLAG_EXT_blend_subtract;
    } saved;
};

TEST_F(BlendDriver, WithEveryExtensionBothChannelsGetTheirOwnFactorsAndEquations)
{
    has(true, true, true, true);
    zk::priv::applyBlendMode(zk::BlendAlpha);
    zk::priv::applyBlendMode(zk::BlendMax);
    // BlendAlpha has SRC_ALPHA as its colour source but ONE as its alpha source, so swapped or
    // duplicated halves would show in the first row. Each mode sends its factors before its
    // equation, and the equation is sent even when it is plain addition.
    const std::vector<std::vector<GLenum>> expected = {{0x2, gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA, gl::ONE,
                                                        gl::ONE_MINUS_SRC_ALPHA},
                                                       {0x4, gl::FUNC_ADD, gl::FUNC_ADD},
                                                       {0x2, gl::ONE, gl::ONE, gl::ONE, gl::ONE},
                                                       {0x4, gl::MAX, gl::MAX}};
    EXPECT_EQ(calls, expected);
}

TEST_F(BlendDriver, WithoutSeparateCallsTheColourChannelsDecide)
{
    has(false, false, true, true);
    // The alpha half differs from the colour half in all three fields, and its destination factor
    // is the invalid 10. Had that been converted, a line would appear in the captured errors; had
    // the alpha equation been used, FUNC_ADD would be recorded instead of FUNC_REVERSE_SUBTRACT.
    BlendMode mode(BlendMode::SrcAlpha, BlendMode::One, BlendMode::ReverseSubtract, BlendMode::Zero,
                   static_cast<BlendMode::Factor>(10), BlendMode::Add);
    zk::test::ErrCapture err;
    zk::priv::applyBlendMode(mode);
    const std::vector<std::vector<GLenum>> expected = {{0x1, gl::SRC_ALPHA, gl::ONE},
                                                       {0x3, gl::FUNC_REVERSE_SUBTRACT}};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(err.text(), "") << "the ignored alpha factors are never converted";
}

// The two warning groups are written once per process, so each has exactly one test.
TEST_F(BlendDriver, MissingMinMaxFallsBackToAddWithOneWarning)
{
    // Subtraction stays available, so equations can still be selected and only those that need the
    // missing extension fall back.
    has(true, true, false, true);
    zk::test::ErrCapture err;
    zk::priv::applyBlendMode(zk::BlendMax);
    zk::priv::applyBlendMode(zk::BlendMin);
    // The last call belongs to BlendMin: an equation call is still made, with FUNC_ADD for both
    // channels.
    EXPECT_EQ(calls.back(), (std::vector<GLenum>{0x4, gl::FUNC_ADD, gl::FUNC_ADD}));
    // Subtract keeps its own constant because the fallback is decided for each equation, not for
    // all of them at once.
    EXPECT_EQ(zk::priv::blendEquationToGl(BlendMode::Subtract), gl::FUNC_SUBTRACT);
    // An unknown equation also becomes FUNC_ADD. It is converted after the warning has been
    // written, and the text compared below still holds that warning only once.
    EXPECT_EQ(zk::priv::blendEquationToGl(static_cast<BlendMode::Equation>(5)), gl::FUNC_ADD);
    EXPECT_EQ(err.text(), "OpenGL extension EXT_blend_minmax or EXT_blend_subtract unavailable\n"
                          "Some blending equations will fallback to zk::BlendMode::Add\n"
                          "Ensure that hardware acceleration is enabled if available\n");
}

TEST_F(BlendDriver, WithoutEquationExtensionsNoEquationIsSentAndOnlyOtherEquationsWarnOnce)
{
    has(true, true, false, false);
    zk::test::ErrCapture err;
    zk::priv::applyBlendMode(zk::BlendAlpha);
    EXPECT_EQ(err.text(), "") << "addition needs no extension";
    // Applied twice so that the comparison at the end also shows that the second use stays silent.
    zk::priv::applyBlendMode(zk::BlendMin);
    zk::priv::applyBlendMode(zk::BlendMin);
    // Covers the calls of all three modes applied above: the tag 0x2 is the separate factor call,
    // so a recorded equation call of either kind would fail here.
    for (const auto& call : calls)
        EXPECT_EQ(call[0], 0x2u) << "only factor calls may be made";
    EXPECT_EQ(err.text(), "OpenGL extension EXT_blend_minmax and EXT_blend_subtract unavailable\n"
                          "Selecting a blend equation not possible\n"
                          "Ensure that hardware acceleration is enabled if available\n");
}
} // namespace
