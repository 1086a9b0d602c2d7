/*
 * Checks how a view turns a rectangle of the plane into clip coordinates, and how its setters
 * change that mapping. One table of cases sends known points through the matrix and back through
 * its inverse. Two more tables run a change on one view and compare the result with a second view
 * built another way. The remaining tests pin the defaults, single setters, exact float results and
 * a zero size. The views are local to each test, so no order between tests matters.
 */
#include "graphics/MatrixElements.hpp"

#include <zk/View.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
using zk::FloatRect;
using zk::Transform;
using zk::Vector2f;
using zk::View;
using zk::test::near;
using zk::test::rows;

// One point and where it must land. Clip y grows upwards while plane y grows downwards, so the top
// left corner of the shown rectangle pairs with (-1, 1).
struct Mapping
{
    Vector2f plane;
    Vector2f clip;
};

struct ProjectionCase
{
    // Becomes the last part of the test's name, so it must be unique within its suite and hold
    // only letters, digits or underscores.
    std::string name;
    // A factory rather than a finished view: the view is built inside the test body, so a failure
    // in building it is reported under its own case.
    std::function<View()> make;
    std::vector<Mapping> mappings;
};

class ViewProjection : public ::testing::TestWithParam<ProjectionCase>
{
};

TEST_P(ViewProjection, MapsTheShownRectangleOntoTheClipSquare)
{
    const View view = GetParam().make();
    for (const Mapping& m : GetParam().mappings)
    {
        EXPECT_TRUE(near(view.getTransform().transformPoint(m.plane), m.clip))
            << "at " << m.plane.x << "," << m.plane.y;
        // The way back gets its own tolerance in plane units: coordinates reach 1000, where
        // neighbouring floats are already about 6e-5 apart.
        EXPECT_TRUE(near(view.getInverseTransform().transformPoint(m.clip), m.plane, 1e-3f));
    }
}

View resetTo(const FloatRect& rect)
{
    View view;
    view.reset(rect);
    return view;
}

View turned(float angle)
{
    View view;
    view.setRotation(angle);
    return view;
}

// Each case gives opposite corners, or edge midpoints for the quarter turn, and mostly the centre,
// which must land on (0, 0). Scale is 2 / size, negated for y: in Panel, x = 300 gives (300 - 150)
// * 2 / 300 = 1 and y = 400 gives -(400 - 200) * 2 / 400 = -1.
INSTANTIATE_TEST_SUITE_P(
    Views, ViewProjection,
    ::testing::Values(
        ProjectionCase{"Default",
                       [] { return View(); },
                       {{{0, 0}, {-1, 1}}, {{1000, 1000}, {1, -1}}, {{500, 500}, {0, 0}}}},
        // The view a render target resets to its pixel size: y grows downwards.
        ProjectionCase{"Panel",
                       [] {
                           return resetTo({0, 0, 300, 400});
                       },
                       {{{0, 0}, {-1, 1}}, {{300, 400}, {1, -1}}, {{150, 200}, {0, 0}}, {{300, 0}, {1, 1}}}},
        ProjectionCase{"Offset",
                       [] {
                           // An origin away from zero shows that the centre includes it: 100 + 200
                           // / 2 = 200, so x = 100 gives (100 - 200) * 2 / 200 = -1.
                           return resetTo({100, 50, 200, 100});
                       },
                       {{{100, 50}, {-1, 1}}, {{300, 150}, {1, -1}}, {{200, 100}, {0, 0}}}},
        // Turning the camera a quarter turn shows the plane's top edge at the left and its
        // right edge at the top.
        ProjectionCase{"QuarterTurn",
                       [] { return turned(90); },
                       {{{500, 0}, {-1, 0}}, {{1000, 500}, {0, 1}}, {{500, 500}, {0, 0}}}},
        ProjectionCase{"Moved",
                       [] {
                           View view;
                           // Centre and size set one by one must act like a rectangle from (-10,
                           // -5) to (10, 5).
                           view.setCenter({0, 0});
                           view.setSize({20, 10});
                           return view;
                       },
                       {{{-10, -5}, {-1, 1}}, {{10, 5}, {1, -1}}}}),
    [](const auto& info) { return info.param.name; });

TEST(ViewDefaults, ShowTheSquareOfAThousandOverTheWholeTarget)
{
    const View view;
    EXPECT_EQ(view.getCenter(), Vector2f(500, 500));
    EXPECT_EQ(view.getSize(), Vector2f(1000, 1000));
    EXPECT_EQ(view.getRotation(), 0.f);
    EXPECT_EQ(view.getViewport(), FloatRect(0, 0, 1, 1));
}

// The viewport and the rotation are both changed before the reset, so the test can tell what it
// overwrites (30 degrees back to 0) from what it leaves alone.
TEST(ViewReset, ShowsTheRectangleUnrotatedAndKeepsTheViewport)
{
    View view;
    view.setViewport({0.5f, 0, 0.5f, 1});
    view.setRotation(30);
    view.reset({0, 0, 300, 400});
    EXPECT_EQ(view.getCenter(), Vector2f(150, 200));
    EXPECT_EQ(view.getSize(), Vector2f(300, 400));
    EXPECT_EQ(view.getRotation(), 0.f);
    EXPECT_EQ(view.getViewport(), FloatRect(0.5f, 0, 0.5f, 1));
}

// A negative angle wraps upwards: -90 + 360 = 270.
TEST(ViewRotation, IsStoredWithinOneTurn)
{
    View view;
    view.setRotation(-90);
    EXPECT_EQ(view.getRotation(), 270.f);
}

TEST(ViewArithmetic, RoundsEveryStepToFloatInOrder)
{
    // Pinned from the single-precision steps; computing in double gives other last bits.
    View view;
    view.reset({0, 0, 300, 400});
    view.setRotation(30);
    // Row by row, with the offset third. The first row is 2 / 300 * cos 30 = 0.005774, 2 / 300 *
    // sin 30 = 0.003333 and -1.5327, which brings the centre (150, 200) to 0. Hexadecimal literals
    // state every bit, and the comparison is exact, so even reordering the arithmetic can fail
    // here.
    const std::array<float, 9> expected = {
        0x1.7a5f4ep-8f, 0x1.b4e81cp-9f, -0x1.885e82p+0f, 0x1.47ae14p-9f, -0x1.1bc77ap-8f, 0x1.f6cf5cp-2f, 0, 0, 1};
    EXPECT_EQ(rows(view.getTransform()), expected);
}

TEST(ViewDegenerate, AZeroSizeGivesInfinities)
{
    View view;
    view.setSize({0, 100});
    // The first element is the x scale, a division by the width; in IEEE floats 2 / 0 is an
    // infinity and does not trap.
    EXPECT_TRUE(std::isinf(rows(view.getTransform())[0]));
}

struct ChangeCase
{
    std::string name;
    std::function<void(View&)> change;
};

class ViewCache : public ::testing::TestWithParam<ChangeCase>
{
};

TEST_P(ViewCache, EveryChangeRebuildsBothMatrices)
{
    View view;
    // Both matrices are read before the change, so that a view which keeps computed matrices has
    // old ones to hand out by mistake.
    const Transform before = view.getTransform();
    const Transform inverseBefore = view.getInverseTransform();
    GetParam().change(view);
    // Changed before its matrices are first read, so this view has nothing stale and serves as the
    // reference.
    View fresh;
    GetParam().change(fresh);

    // Guards the comparison below: a change without effect would make both views agree for the
    // wrong reason. Each case must therefore differ from the defaults, centre (500, 500), size
    // 1000 x 1000 and rotation 0.
    EXPECT_NE(view.getTransform(), before);
    EXPECT_EQ(view.getTransform(), fresh.getTransform());
    EXPECT_NE(view.getInverseTransform(), inverseBefore);
    EXPECT_EQ(view.getInverseTransform(), fresh.getInverseTransform());
}

INSTANTIATE_TEST_SUITE_P(Changes, ViewCache,
                         ::testing::Values(ChangeCase{"Reset",
                                                      [](View& v) {
                                                          v.reset({0, 0, 300, 400});
                                                      }},
                                           ChangeCase{"Center",
                                                      [](View& v) {
                                                          v.setCenter({10, 10});
                                                      }},
                                           ChangeCase{"Size",
                                                      [](View& v) {
                                                          v.setSize({10, 10});
                                                      }},
                                           ChangeCase{"Rotation", [](View& v) { v.setRotation(10); }}),
                         [](const auto& info) { return info.param.name; });

// Each relative step (and each (x, y) form) shows what the absolute setters show, from
// a view that is not the default one.
struct RelativeCase
{
    std::string name;
    std::function<void(View&)> relative;
    std::function<void(View&)> absolute;
};

class ViewRelative : public ::testing::TestWithParam<RelativeCase>
{
};

TEST_P(ViewRelative, ShowsWhatTheAbsoluteSettersShow)
{
    // Built by the constructor, while the other view goes through reset, so the two ways of giving
    // a rectangle are compared as well.
    View stepped(FloatRect(0, 0, 300, 400));
    // Close to a full turn, so that a small relative rotation has to wrap.
    stepped.setRotation(350);
    GetParam().relative(stepped);
    View set;
    set.reset({0, 0, 300, 400});
    set.setRotation(350);
    GetParam().absolute(set);
    EXPECT_EQ(stepped.getCenter(), set.getCenter());
    EXPECT_EQ(stepped.getSize(), set.getSize());
    EXPECT_EQ(stepped.getRotation(), set.getRotation());
    EXPECT_EQ(stepped.getTransform(), set.getTransform());
}

// All steps start from centre (150, 200), size 300 x 400 and rotation 350. Zooming multiplies the
// size: 0.25 gives 75 x 100. Moving adds to the centre: (5, -5) gives (155, 195). Rotating adds
// and wraps: 350 + 30 = 380 becomes 20. These values are exact in float, which allows comparison
// without a tolerance.
INSTANTIATE_TEST_SUITE_P(Steps, ViewRelative,
                         ::testing::Values(RelativeCase{"ZoomOut", [](View& v) { v.zoom(2); },
                                                        [](View& v) {
                                                            v.setSize({600, 800});
                                                        }},
                                           RelativeCase{"ZoomIn", [](View& v) { v.zoom(0.25f); },
                                                        [](View& v) { v.setSize(75, 100); }},
                                           RelativeCase{"Move",
                                                        [](View& v) {
                                                            v.move({5, -5});
                                                        },
                                                        [](View& v) {
                                                            v.setCenter({155, 195});
                                                        }},
                                           RelativeCase{"MoveByXAndY", [](View& v) { v.move(-150, 0); },
                                                        [](View& v) { v.setCenter(0, 200); }},
                                           RelativeCase{"RotatePastAFullTurn", [](View& v) { v.rotate(30); },
                                                        [](View& v) { v.setRotation(20); }}),
                         [](const auto& info) { return info.param.name; });

// Zoomed out twice, the rectangle that was shown fills half of the clip square.
TEST(ViewZoom, ShowsTheRectangleAtHalfItsSizeWhenZoomedOutTwice)
{
    View view(FloatRect(0, 0, 300, 400));
    view.zoom(2);
    // The size is now 600 x 800 around the same centre, so the old corner lies at 150 * 2 / 600 =
    // 0.5 and -200 * 2 / 800 = -0.5.
    const Vector2f corner = view.getTransform().transformPoint({300, 400});
    EXPECT_TRUE(near(corner, {0.5f, -0.5f})) << corner.x << ", " << corner.y;
}
} // namespace
