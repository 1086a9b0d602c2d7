// Drawing into a real WGL context and reading the pixels back: sprite placement,
// blend modes, nearest-pixel sampling, and the state the render target's cache keeps
// from reaching OpenGL again, counted at OpenGL's side.
#include "graphics/DrawingSupport.hpp"
#include "TargetRegistry.hpp"

#include "support/GlCallCounter.hpp"
#include "support/ThreadTurns.hpp"

#include <zk/BlendMode.hpp>
#include <zk/ContextGuard.hpp>
#include <zk/Sprite.hpp>
#include <zk/Texture.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using zk::Color;
using zk::Vector2f;
using zk::test::expectPixels;
using zk::test::Probe;
using zk::test::sameRgb;
using zk::test::TestTarget;

const Color background(0, 0, 0, 255);
const Color red(255, 0, 0, 255);
const Color green(0, 255, 0, 255);
const Color blue(0, 0, 255, 255);
const Color white(255, 255, 255, 255);

// White corners of a rectangle as a triangle strip.
std::vector<zk::Vertex> whiteQuad(float width, float height)
{
    // Top left, bottom left, top right, bottom right: the strip's two triangles share the middle
    // two corners, so the rectangle is covered without overlap.
    return {zk::Vertex({0, 0}), zk::Vertex({0, height}), zk::Vertex({width, 0}), zk::Vertex({width, height})};
}

// Storage of width x height filled with `pixels`, rows from the top.
void fill(zk::Texture& texture, unsigned int width, unsigned int height, const std::vector<Color>& pixels)
{
    // ASSERT_TRUE returns only from this helper, which is why it returns void. On a failure the
    // update below is skipped, but the calling test runs on.
    ASSERT_TRUE(texture.create(width, height));
    // The vector is handed over as raw bytes starting at the first red component, so Color has to
    // be four adjacent bytes, and `pixels` must hold width * height entries and not be empty.
    texture.update(&pixels[0].r, width, height, 0, 0);
}

// 20 x 10: left half red, right half green.
void fillHalves(zk::Texture& texture)
{
    std::vector<Color> pixels;
    // Rows are the outer loop, because the pixels are uploaded row by row. Column 9 is the last
    // red one and column 10 the first green one.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            pixels.push_back(x < 10 ? red : green);
    fill(texture, 20, 10, pixels);
}

using Calls = std::vector<std::pair<std::string, std::uint64_t>>;
const Calls onlyTheDraw = {{"glDrawArrays", 1}};

// Before any test, while nothing in the process has loaded the graphics layer's entry
// points: a render target of the tests' own, which needs no OpenGL to become current,
// whose first OpenGL work is a draw. And the first texture of the process.
Color firstDrawn;
zk::Uint64 firstTextureId = 0;

class FirstWork : public ::testing::Environment
{
public:
    void SetUp() override
    {
        TestTarget target(8, 8);
        const std::vector<zk::Vertex> quad = whiteQuad(8, 8);
        target.draw(quad.data(), quad.size(), zk::TriangleStrip);
        firstDrawn = target.pixel(4, 4);
        firstTextureId = zk::Texture().getCacheId();
    }
};

const ::testing::Environment* const firstWork = ::testing::AddGlobalTestEnvironment(new FirstWork);

TEST(FirstWork, ADrawLoadsTheEntryPointsBeforeItsFirstCall)
{
    EXPECT_EQ(firstDrawn, white);
}

TEST(FirstWork, TheFirstTextureHasIdentifierOne)
{
    EXPECT_EQ(firstTextureId, 1u) << "0 means no texture to the render targets";
}

// The name becomes part of the test's name, so it has to be unique within the suite and made of
// letters, digits or underscores. The origin is a point in the sprite's own pixels: it lands on
// the position, and the rotation, in degrees, turns the sprite about it.
struct PlacementCase
{
    std::string name;
    Vector2f position;
    Vector2f origin;
    float rotation;
    std::vector<Probe> probes;
};

class SpritePlacement : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(SpritePlacement, LandsOnTheExpectedPixels)
{
    const PlacementCase& c = GetParam();
    TestTarget target(100, 80);
    zk::Texture texture;
    fillHalves(texture);
    zk::Sprite sprite(texture);
    sprite.setOrigin(c.origin);
    sprite.setPosition(c.position);
    sprite.setRotation(c.rotation);

    target.clear(background);
    target.draw(sprite);
    expectPixels(target.snapshot(), c.probes);
}

// Probes sit on both sides of the edges, since a sprite's right and bottom ends are exclusive. The
// moved one covers x 30 to 49 and y 40 to 49, so 29, 39 and 50 miss it. A quarter turn swaps the
// sides: around (50, 40) it covers x 45 to 54 and y 30 to 49, with red down to row 39 and green
// from row 40.
INSTANTIATE_TEST_SUITE_P(
    Placements, SpritePlacement,
    ::testing::Values(
        PlacementCase{
            "AtTheOrigin",
            {0, 0},
            {0, 0},
            0,
            {{0, 0, red}, {9, 9, red}, {10, 0, green}, {19, 9, green}, {20, 0, background}, {0, 10, background}}},
        PlacementCase{
            "Moved",
            {30, 40},
            {0, 0},
            0,
            {{30, 40, red}, {49, 49, green}, {29, 40, background}, {30, 39, background}, {50, 49, background}}},
        // Turned clockwise about its centre: the red left half ends up on top.
        PlacementCase{"TurnedAboutItsCentre",
                      {50, 40},
                      {10, 5},
                      90,
                      {{50, 31, red},
                       {50, 38, red},
                       {50, 41, green},
                       {50, 48, green},
                       {44, 40, background},
                       {55, 40, background},
                       {50, 29, background},
                       {50, 50, background}}}),
    [](const auto& info) { return info.param.name; });

struct BlendCase
{
    std::string name;
    zk::BlendMode mode;
    Color expected;
};

class BlendOnBackground : public ::testing::TestWithParam<BlendCase>
{
};

// Source (200, 100, 50) at half opacity over (100, 150, 200).
TEST_P(BlendOnBackground, GivesTheExpectedColour)
{
    // The quad covers the whole target and each pixel once, so the blend is applied a single time
    // at the pixel that is read.
    TestTarget target(16, 16);
    target.clear(Color(100, 150, 200, 255));
    const Color source(200, 100, 50, 128);
    const zk::Vertex quad[] = {{{0, 0}, source}, {{0, 16}, source}, {{16, 0}, source}, {{16, 16}, source}};
    zk::RenderStates states;
    states.blendMode = GetParam().mode;
    target.draw(quad, 4, zk::TriangleStrip, states);
    const Color drawn = target.pixel(8, 8);
    // One step of tolerance leaves room for the driver's rounding, and alpha stays out of the
    // comparison.
    EXPECT_TRUE(sameRgb(drawn, GetParam().expected, 1)) << ::testing::PrintToString(drawn);
}

// Half opacity is 128/255, about 0.502. Alpha gives red 200 * 0.502 + 100 * 0.498 = 150, and Add
// gives 100 + 100 = 200. Multiply ignores the opacity: 200 * 100 / 255 = 78. Min and Max compare
// the unweighted components, so Min takes 100, 100 and 50. None writes the source as it is.
INSTANTIATE_TEST_SUITE_P(Modes, BlendOnBackground,
                         ::testing::Values(BlendCase{"Alpha", zk::BlendAlpha, Color(150, 125, 125, 255)},
                                           BlendCase{"Add", zk::BlendAdd, Color(200, 200, 225, 255)},
                                           BlendCase{"Multiply", zk::BlendMultiply, Color(78, 59, 39, 255)},
                                           BlendCase{"Min", zk::BlendMin, Color(100, 100, 50, 255)},
                                           BlendCase{"Max", zk::BlendMax, Color(200, 150, 200, 255)},
                                           BlendCase{"None", zk::BlendNone, Color(200, 100, 50, 255)}),
                         [](const auto& info) { return info.param.name; });

// 2 x 2 pixels drawn ten times their size.
class Sampling : public ::testing::Test
{
protected:
    // The texture is created here, so a test that changes a texture setting first also checks that
    // the setting survives creation.
    void drawScaled()
    {
        fill(texture, 2, 2, {red, green, blue, white});
        zk::Sprite sprite(texture);
        sprite.setScale({10, 10});
        target.clear(background);
        target.draw(sprite);
    }

    // Members are destroyed in reverse order, so the texture goes while the target's context still
    // exists. Keep the target first.
    TestTarget target{20, 20};
    zk::Texture texture;
};

// The blocks meet between pixels 9 and 10 on both axes, so the probes around that corner would
// catch a shift of a single pixel.
TEST_F(Sampling, WithoutSmoothingEachTexelFillsItsBlockExactly)
{
    drawScaled();
    EXPECT_EQ(target.pixel(0, 0), red);
    EXPECT_EQ(target.pixel(9, 9), red);
    EXPECT_EQ(target.pixel(10, 9), green);
    EXPECT_EQ(target.pixel(9, 10), blue);
    EXPECT_EQ(target.pixel(10, 10), white);
    EXPECT_EQ(target.pixel(19, 19), white);
}

// Texel centres lie at 5 and 15: a pixel centre at 9.5 takes 55 % of the left texel and
// 45 % of the right one; rows nearer the edge than a texel centre keep their own row.
TEST_F(Sampling, WithSmoothingNeighbouringTexelsMixInProportionToTheirDistance)
{
    texture.setSmooth(true);
    drawScaled();
    expectPixels(target.snapshot(),
                 {{9, 4, Color(140, 115, 0, 255)}, {9, 15, Color(115, 115, 255, 255)}, {4, 4, red}}, 2);
}

// A rectangle twice the width of a red-green texture, drawn ten times its size.
struct WrapCase
{
    std::string name;
    bool repeated;
    // Chooses whether repeating is set before the storage exists or on a texture that already has
    // it; both orders must give the same picture.
    bool setAfterCreation;
    Color third; // the colour of the third tenth-block, beyond the texture's right edge
};

class Wrapping : public ::testing::TestWithParam<WrapCase>
{
};

TEST_P(Wrapping, BeyondTheEdgeRepeatsOrClamps)
{
    TestTarget target(40, 10);
    zk::Texture texture;
    if (!GetParam().setAfterCreation)
        texture.setRepeated(GetParam().repeated);
    fill(texture, 2, 1, {red, green});
    if (GetParam().setAfterCreation)
        texture.setRepeated(GetParam().repeated);
    zk::Sprite sprite(texture);
    // The rectangle is four texels wide on a two-texel texture, so its right half lies beyond the
    // edge. Scaled by ten it fills the 40 x 10 target with four blocks, probed at their middles.
    sprite.setTextureRect(zk::IntRect(0, 0, 4, 1));
    sprite.setScale({10, 10});
    target.clear(background);
    target.draw(sprite);
    EXPECT_EQ(target.pixel(5, 5), red);
    EXPECT_EQ(target.pixel(15, 5), green);
    // Only this block tells the modes apart. Repeating wraps texel 2 back to texel 0, red, while
    // clamping holds the last texel, green. The fourth block is green either way.
    EXPECT_EQ(target.pixel(25, 5), GetParam().third);
    EXPECT_EQ(target.pixel(35, 5), green);
}

INSTANTIATE_TEST_SUITE_P(Modes, Wrapping,
                         ::testing::Values(WrapCase{"Repeated", true, false, red},
                                           WrapCase{"RepeatedAfterCreation", true, true, red},
                                           WrapCase{"Clamped", false, false, green}),
                         [](const auto& info) { return info.param.name; });

TEST(DrawCache, TheSameSpriteTwiceSendsNothingButTheDrawTheSecondTime)
{
    TestTarget target;
    zk::Texture texture;
    fillHalves(texture);
    zk::Sprite sprite(texture);
    target.clear(background);
    target.draw(sprite);
    target.flush();
    EXPECT_EQ(target.getStatistics().glStateResets, 1u);
    zk::test::GlCallCounter counter;
    target.draw(sprite);
    target.flush();
    EXPECT_EQ(counter.calls(), onlyTheDraw);
    EXPECT_EQ(target.pixel(0, 0), red);
}

TEST(DrawCache, TheTextureCoordinateArrayFollowsWhetherADrawIsTextured)
{
    TestTarget target;
    zk::Texture texture;
    fillHalves(texture);
    zk::Sprite sprite(texture);
    const std::vector<zk::Vertex> quad = whiteQuad(8, 8);
    target.draw(sprite);
    target.flush();
    const zk::RenderStatistics textured = target.getStatistics();

    target.draw(quad.data(), 4, zk::TriangleStrip);
    target.flush();
    const zk::RenderStatistics untextured = target.getStatistics();
    EXPECT_EQ(untextured.texCoordArraySwitches, textured.texCoordArraySwitches + 1) << "the array goes off";
    EXPECT_EQ(untextured.textureBinds, textured.textureBinds + 1) << "no texture is bound";
    EXPECT_EQ(untextured.arrayPointerSets, textured.arrayPointerSets);

    target.draw(sprite);
    target.flush();
    const zk::RenderStatistics again = target.getStatistics();
    EXPECT_EQ(again.texCoordArraySwitches, untextured.texCoordArraySwitches + 1) << "the array comes back";
    EXPECT_EQ(again.arrayPointerSets, untextured.arrayPointerSets + 1) << "only the coordinate pointer is set";
    EXPECT_EQ(again.modelViewLoads, textured.modelViewLoads);
    EXPECT_EQ(target.pixel(0, 0), red);
    EXPECT_EQ(target.pixel(19, 0), green);
}

TEST(DrawCache, ClearUnbindsSoTheNextDrawBindsAgain)
{
    TestTarget target;
    zk::Texture texture;
    fillHalves(texture);
    zk::Sprite sprite(texture);
    target.draw(sprite);
    const zk::Uint64 binds = target.getStatistics().textureBinds;
    target.clear(background);
    target.draw(sprite);
    EXPECT_EQ(target.getStatistics().textureBinds, binds + 2) << "one unbind by clear, one bind by the draw";
    EXPECT_EQ(target.pixel(0, 0), red);
}

TEST(DrawCache, ADifferentBlendModeOrALargeBatchIsSent)
{
    TestTarget target;
    std::vector<zk::Vertex> quad = whiteQuad(8, 8);
    quad.push_back(quad.back());
    target.draw(quad.data(), 4, zk::TriangleStrip);
    const zk::RenderStatistics first = target.getStatistics();
    zk::RenderStates states;
    states.blendMode = zk::BlendAdd;
    target.draw(quad.data(), 5, zk::TriangleStrip, states);
    const zk::RenderStatistics second = target.getStatistics();
    EXPECT_EQ(second.blendModeApplies, first.blendModeApplies + 1);
    EXPECT_EQ(second.arrayPointerSets, first.arrayPointerSets + 1)
        << "five vertices are drawn from the caller's array";
    EXPECT_EQ(second.modelViewLoads, first.modelViewLoads + 1);
}

TEST(DrawCache, TwoTargetsOnTheirOwnContextsStayTrustedWhenDrawnInTurn)
{
    TestTarget left;
    TestTarget right;
    const std::vector<zk::Vertex> quad = whiteQuad(8, 8);
    left.draw(quad.data(), 4, zk::TriangleStrip);
    right.draw(quad.data(), 4, zk::TriangleStrip);
    const zk::Uint64 leftViews = left.getStatistics().viewApplies;
    const zk::Uint64 rightViews = right.getStatistics().viewApplies;
    for (int i = 0; i < 3; ++i)
    {
        left.draw(quad.data(), 4, zk::TriangleStrip);
        right.draw(quad.data(), 4, zk::TriangleStrip);
    }
    EXPECT_EQ(left.getStatistics().viewApplies, leftViews);
    EXPECT_EQ(right.getStatistics().viewApplies, rightViews);
    EXPECT_EQ(left.getStatistics().glStateResets, 1u);
}

TEST(DrawCache, ViewportCoversTheLowerHalfOfTheTarget)
{
    TestTarget target(30, 40);
    zk::View view = target.getDefaultView();
    // The viewport is given in fractions of the target: 0.5 * 40 puts its top at row 20 with a
    // height of 20. The whole view is squeezed into it, so the full-size quad reaches only rows 20
    // to 39.
    view.setViewport(zk::FloatRect(0, 0.5f, 1, 0.5f));
    EXPECT_EQ(target.getViewport(view), zk::IntRect(0, 20, 30, 20));
    target.setView(view);
    target.clear(background);
    const std::vector<zk::Vertex> quad = whiteQuad(30, 40);
    target.draw(quad.data(), 4, zk::TriangleStrip);
    EXPECT_EQ(target.pixel(15, 10), background);
    EXPECT_EQ(target.pixel(15, 30), white);
}

// Its context is not current, so it has nothing to let go of: the context that is
// current, and the target that last drew there, keep their state.
TEST(DrawCache, DeactivatingATargetThatIsNotCurrentLeavesTheCurrentOneTrusted)
{
    TestTarget current;
    TestTarget other;
    const std::vector<zk::Vertex> quad = whiteQuad(8, 8);
    other.draw(quad.data(), 4, zk::TriangleStrip);
    current.draw(quad.data(), 4, zk::TriangleStrip);
    ASSERT_TRUE(other.setActive(false));
    zk::test::GlCallCounter counter;
    current.draw(quad.data(), 4, zk::TriangleStrip);
    current.flush();
    EXPECT_EQ(counter.calls(), onlyTheDraw);
}

// Through a view that is moved, zoomed and turned: the point mapped from a pixel's
// centre, drawn as a dot, lands on that pixel, and maps back to it.
TEST(ViewMapping, APixelAndThePointShownThereMapToEachOther)
{
    TestTarget target(64, 48);
    zk::View view(zk::FloatRect(0, 0, 64, 48));
    view.zoom(0.5f);
    view.move(8, 4);
    view.rotate(90);
    target.setView(view);
    const std::vector<zk::Vector2i> pixels = {{0, 0}, {10, 5}, {63, 47}, {40, 30}};
    for (const zk::Vector2i& pixel : pixels)
    {
        const Vector2f corner = target.mapPixelToCoords(pixel);
        const Vector2f centre = (corner + target.mapPixelToCoords(pixel + zk::Vector2i(1, 1))) / 2.f;
        EXPECT_EQ(target.mapCoordsToPixel(centre), pixel) << pixel.x << ", " << pixel.y;
        EXPECT_EQ(target.mapPixelToCoords(pixel, target.getDefaultView()),
                  Vector2f(static_cast<float>(pixel.x), static_cast<float>(pixel.y)));

        // A dot of a tenth of a pixel around it: only that pixel's centre is covered.
        const float d = 0.05f;
        const zk::Vertex dot[4] = {zk::Vertex(centre + Vector2f(-d, -d)), zk::Vertex(centre + Vector2f(-d, d)),
                                   zk::Vertex(centre + Vector2f(d, -d)), zk::Vertex(centre + Vector2f(d, d))};
        target.clear(background);
        target.draw(dot, 4, zk::TriangleStrip);
        EXPECT_EQ(target.pixel(static_cast<unsigned int>(pixel.x), static_cast<unsigned int>(pixel.y)), white)
            << pixel.x << ", " << pixel.y;
    }
}

TEST(TargetRegistry, ADestroyedContextLeavesNoEntry)
{
    const std::size_t before = zk::priv::TargetRegistry::instance().size();
    std::optional<TestTarget> target(std::in_place);
    target->clear(background);
    EXPECT_EQ(zk::priv::TargetRegistry::instance().size(), before + 1);
    target.reset();
    EXPECT_EQ(zk::priv::TargetRegistry::instance().size(), before);
}

TEST(TargetRegistry, DeactivationWithoutAContextKeepsTheEntry)
{
    TestTarget target;
    const std::vector<zk::Vertex> quad = whiteQuad(8, 8);
    target.clear(background);
    target.draw(quad.data(), 4, zk::TriangleStrip);
    const std::size_t registered = zk::priv::TargetRegistry::instance().size();
    // The context goes first, as a window's would: the bookkeeping then sees no context.
    ASSERT_TRUE(target.setActive(false));
    EXPECT_EQ(zk::priv::TargetRegistry::instance().size(), registered);
    // Nothing the target recorded is trusted afterwards: the next draw sends it all again.
    const zk::RenderStatistics before = target.getStatistics();
    target.draw(quad.data(), 4, zk::TriangleStrip);
    const zk::RenderStatistics after = target.getStatistics();
    EXPECT_EQ(after.viewApplies, before.viewApplies + 1);
    EXPECT_EQ(after.blendModeApplies, before.blendModeApplies + 1);
}
// The entry of a context destroyed while another thread has it current goes; the
// destroying thread's own context and target are left as they were.
TEST(TargetRegistry, AContextDestroyedFromAnotherThreadTakesOnlyItsOwnEntry)
{
    const std::vector<zk::Vertex> quad = whiteQuad(8, 8);
    std::optional<TestTarget> there(std::in_place);
    ASSERT_TRUE(there->setActive(false));
    TestTarget here;
    here.draw(quad.data(), 4, zk::TriangleStrip);
    here.flush();
    const std::size_t registered = zk::priv::TargetRegistry::instance().size();
    zk::test::Turns turns;
    std::thread holder([&] {
        there->draw(quad.data(), 4, zk::TriangleStrip);
        turns.reach(1);
        turns.await(2);
        zk::ContextGuard guard; // lets go of what is left of the destroyed context
    });
    turns.await(1);
    EXPECT_EQ(zk::priv::TargetRegistry::instance().size(), registered + 1);
    there.reset();
    turns.reach(2);
    holder.join();
    EXPECT_EQ(zk::priv::TargetRegistry::instance().size(), registered);
    zk::test::GlCallCounter counter;
    here.draw(quad.data(), 4, zk::TriangleStrip);
    here.flush();
    EXPECT_EQ(counter.calls(), onlyTheDraw) << "the destroying thread's target lost its state";
}
} // namespace
