/*
 * Pins how an object's origin, position, rotation and scale become a matrix and its inverse.
 * Tables of cases drive most tests: a fixture takes one case, applies its values or functions to
 * an object, and compares the result with known numbers, with composed transforms or with a second
 * object. That second object is built anew from the same values, so a matrix kept from before a
 * change shows up as a difference. Points are compared with a tolerance, while stored angles and
 * pinned matrices must match exactly, since their rounding is part of what is tested.
 */
#include "graphics/MatrixElements.hpp"

#include <zk/Transformable.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
using zk::Transform;
using zk::Transformable;
using zk::Vector2f;
using zk::test::near;
using zk::test::rows;

// An angle as given and the value that must be read back for it.
struct WrapCase
{
    std::string name;
    float angle;
    float stored;
};

class TransformableRotation : public ::testing::TestWithParam<WrapCase>
{
};

TEST_P(TransformableRotation, IsStoredWithinOneTurn)
{
    Transformable object;
    object.setRotation(GetParam().angle);
    const float stored = object.getRotation();
    // Exact on purpose: the rounding near a full turn is what several cases are about. The two
    // range checks below also guard the table itself against a wrong expected value.
    EXPECT_EQ(stored, GetParam().stored);
    EXPECT_GE(stored, 0.f);
    EXPECT_LT(stored, 360.f);
}

// -1070 plus three turns is 10, and 1e9 is 2777777 turns and 280 degrees. Just below 360, floats
// are about 3.05e-5 apart: -2e-5 is over half of that and lands on 359.99997, whereas -1e-6 would
// round to 360 and must become 0.
INSTANTIATE_TEST_SUITE_P(
    Angles, TransformableRotation,
    ::testing::Values(WrapCase{"Zero", 0, 0}, WrapCase{"Inside", 123.5f, 123.5f}, WrapCase{"Over", 370, 10},
                      WrapCase{"Negative", -10, 350}, WrapCase{"FullTurn", 360, 0},
                      WrapCase{"NegativeFullTurn", -360, 0}, WrapCase{"SeveralTurns", 720.5f, 0.5f},
                      WrapCase{"SeveralTurnsBack", -1070, 10},
                      // A float remainder would lose the last digits of a large angle.
                      WrapCase{"Large", 1e9f, 280}, WrapCase{"JustBelowATurn", 359.99997f, 359.99997f},
                      // The remainder is closer to zero than 360's float step: adding 360
                      // alone would round to 360, outside the range.
                      WrapCase{"TinyNegative", -1e-6f, 0}, WrapCase{"SmallestNegative", -0x1p-149f, 0},
                      WrapCase{"NegativeOverHalfAStep", -2e-5f, 359.99997f}),
    [](const auto& info) { return info.param.name; });

TEST(TransformableRotationSign, NegativeFullTurnIsNegativeZero)
{
    Transformable object;
    object.setRotation(-360);
    // -0 and +0 compare equal, so only the sign bit can tell them apart; the equality below would
    // accept either.
    EXPECT_TRUE(std::signbit(object.getRotation()));
    EXPECT_EQ(object.getRotation(), 0.f);
}

TEST(TransformableDefaults, PlaceNothing)
{
    const Transformable object;
    EXPECT_EQ(object.getOrigin(), Vector2f(0, 0));
    EXPECT_EQ(object.getPosition(), Vector2f(0, 0));
    EXPECT_EQ(object.getRotation(), 0.f);
    EXPECT_EQ(object.getScale(), Vector2f(1, 1));
    EXPECT_EQ(object.getTransform(), Transform::Identity);
    EXPECT_EQ(object.getInverseTransform(), Transform::Identity);
}

TEST(TransformableOrigin, PositionAtTheOriginGivesExactlyTheIdentity)
{
    Transformable object;
    object.setOrigin({100, 75});
    object.setPosition(object.getOrigin());
    // Compared exactly, without a tolerance: position and origin must cancel completely, leaving
    // no offset that could blur a picture.
    EXPECT_EQ(rows(object.getTransform()), rows(Transform::Identity));
}

TEST(TransformableOrigin, TurnsAboutTheOrigin)
{
    // A 100x100 picture turned about its centre: a quarter turn clockwise on screen takes
    // its top-left corner to the top-right.
    Transformable object;
    object.setOrigin({50, 50});
    object.setPosition(50, 50);
    object.setRotation(90);
    // The corner is (-50, -50) from the origin; with y pointing down, 90 degrees takes (x, y) to
    // (-y, x), giving (50, -50), and adding the position gives (100, 0).
    EXPECT_TRUE(near(object.getTransform().transformPoint({0, 0}), {100, 0}));
    EXPECT_TRUE(near(object.getTransform().transformPoint({50, 50}), {50, 50}));
}

// A placement with one point in both spaces: local is the point before the placement and placed is
// where it must land.
struct PlacementCase
{
    std::string name;
    Vector2f origin;
    Vector2f position;
    float rotation;
    Vector2f scale;
    Vector2f local;
    Vector2f placed;
};

class TransformablePlacement : public ::testing::TestWithParam<PlacementCase>
{
};

Transformable placed(const PlacementCase& c)
{
    Transformable object;
    object.setOrigin(c.origin);
    object.setPosition(c.position);
    object.setRotation(c.rotation);
    object.setScale(c.scale);
    return object;
}

TEST_P(TransformablePlacement, MapsLocalPointsAndBack)
{
    const PlacementCase& c = GetParam();
    const Transformable object = placed(c);
    EXPECT_TRUE(near(object.getTransform().transformPoint(c.local), c.placed));
    // The same pair is run backwards, so none of the scales in the table may be zero: such a
    // matrix has no inverse.
    EXPECT_TRUE(near(object.getInverseTransform().transformPoint(c.placed), c.local));
}

TEST_P(TransformablePlacement, MatchesTheComposedSteps)
{
    const PlacementCase& c = GetParam();
    // The last step applies to a point first: it is moved by minus the origin, then scaled, turned
    // and finally put at the position. The comparison has a tolerance because composing rounds
    // differently from building the matrix at once.
    const Transform steps =
        Transform().translate(c.position).rotate(c.rotation).scale(c.scale).translate(-c.origin);
    EXPECT_TRUE(near(placed(c).getTransform(), steps));
}

// AllSteps traced: (20, 0) less the origin is (10, 0), scaled (20, 0), turned by 90 degrees (0,
// 20), and moved (100, 120). In ScaleAboutOrigin, (0 - 10) * 2 + 10 gives -10.
INSTANTIATE_TEST_SUITE_P(
    Placements, TransformablePlacement,
    ::testing::Values(PlacementCase{"Move", {0, 0}, {10, 20}, 0, {1, 1}, {1, 2}, {11, 22}},
                      PlacementCase{"OriginShifts", {5, 5}, {10, 20}, 0, {1, 1}, {5, 5}, {10, 20}},
                      PlacementCase{"Scale", {0, 0}, {0, 0}, 0, {2, 3}, {1, 1}, {2, 3}},
                      PlacementCase{"ScaleAboutOrigin", {10, 10}, {10, 10}, 0, {2, 2}, {0, 0}, {-10, -10}},
                      PlacementCase{"Rotate", {0, 0}, {0, 0}, 90, {1, 1}, {1, 0}, {0, 1}},
                      PlacementCase{"AllSteps", {10, 0}, {100, 100}, 90, {2, 1}, {20, 0}, {100, 120}}),
    [](const auto& info) { return info.param.name; });

TEST(TransformableArithmetic, RoundsEveryStepToFloatInOrder)
{
    // Pinned from the single-precision steps; a double-precision or reordered sum
    // differs in the last bits, which moves sprites by a fraction of a pixel.
    Transformable object;
    object.setOrigin({100, 75});
    object.setPosition(130, 90);
    object.setRotation(30);
    object.setScale({2, 0.5f});
    // Hexadecimal floats state the exact bits. Row by row, the first entry is 2 * cos 30 and the
    // second -0.5 * sin 30 = -0.25; the third is the x offset, about -24.455, from 130 - 173.205 +
    // 18.75.
    const std::array<float, 9> expected = {
        0x1.bb67aep+0f, -0x1p-2f, -0x1.8748p+4f, 0x1p+0f, 0x1.bb67aep-2f, -0x1.53cecp+5f, 0, 0, 1};
    EXPECT_EQ(rows(object.getTransform()), expected);
}

struct SetterCase
{
    std::string name;
    std::function<void(Transformable&)> change;
};

class TransformableCache : public ::testing::TestWithParam<SetterCase>
{
};

TEST_P(TransformableCache, EverySetterRebuildsBothMatrices)
{
    Transformable object;
    object.setOrigin({3, 4});
    // Both matrices are asked for before the change so that they are already computed. Otherwise a
    // setter that failed to mark them as outdated would still pass.
    const Transform before = object.getTransform();
    const Transform inverseBefore = object.getInverseTransform();

    GetParam().change(object);
    Transformable fresh;
    fresh.setOrigin({3, 4});
    GetParam().change(fresh);

    // Makes sure the change had an effect; without it, a setter that did nothing would match its
    // equally unchanged counterpart.
    EXPECT_NE(object.getTransform(), before);
    EXPECT_EQ(object.getTransform(), fresh.getTransform());
    EXPECT_NE(object.getInverseTransform(), inverseBefore);
    EXPECT_EQ(object.getInverseTransform(), fresh.getInverseTransform());
}

// The rotation's cosine and sine are kept between turns: after any run of moves and
// turns the matrix must be, to the bit (signed zeros included), that of an object given
// only the last values.
TEST(TransformableCacheSequence, MovesAndTurnsGiveTheMatrixOfTheLastValues)
{
    // Turning to 0 and then to -360 stores +0 and then -0. These are equal by value, so a kept
    // sine that is renewed only on a value difference would have the wrong sign.
    const std::vector<std::function<void(Transformable&)>> steps = {
        [](Transformable& o) { o.setRotation(30); },    [](Transformable& o) { o.setPosition(5, 6); },
        [](Transformable& o) { o.setPosition(7, -1); }, [](Transformable& o) { o.setRotation(0); },
        [](Transformable& o) { o.setRotation(-360); },  [](Transformable& o) { o.setScale({2, 3}); },
        [](Transformable& o) { o.setRotation(120); },   [](Transformable& o) { o.setPosition(-4, 2); }};
    Transformable object;
    object.setOrigin({3, 4});
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        steps[i](object);
        Transformable fresh;
        fresh.setOrigin({3, 4});
        // Takes the stored angle and not the one passed in, so the new object starts from the same
        // wrapped value, including its sign of zero.
        fresh.setRotation(object.getRotation());
        fresh.setPosition(object.getPosition());
        fresh.setScale(object.getScale());
        // Bit for bit on purpose: a value comparison would let -0 pass for +0.
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
        EXPECT_EQ(std::memcmp(object.getTransform().getMatrix(), fresh.getTransform().getMatrix(),
                              16 * sizeof(float)),
                  0)
            << "after step " << i;
    }
}

// Each case has to alter the matrix of an object whose only setting is the origin (3, 4), or the
// inequality checks fail.
INSTANTIATE_TEST_SUITE_P(Setters, TransformableCache,
                         ::testing::Values(SetterCase{"Origin",
                                                      [](Transformable& o) {
                                                          o.setOrigin({7, 1});
                                                      }},
                                           SetterCase{"Position", [](Transformable& o) { o.setPosition(9, 9); }},
                                           SetterCase{"PositionVector",
                                                      [](Transformable& o) { o.setPosition(Vector2f(-2, 5)); }},
                                           SetterCase{"Rotation", [](Transformable& o) { o.setRotation(45); }},
                                           SetterCase{"Scale",
                                                      [](Transformable& o) {
                                                          o.setScale({3, 2});
                                                      }}),
                         [](const auto& info) { return info.param.name; });

// Each relative step (and each (x, y) form) lands where the absolute setters put it,
// from a placement that is not the default one.
struct RelativeCase
{
    // The two functions start from the same placement and must end in the same one, by a step or
    // by setting the final value.
    std::string name;
    std::function<void(Transformable&)> relative;
    std::function<void(Transformable&)> absolute;
};

class TransformableRelative : public ::testing::TestWithParam<RelativeCase>
{
};

void placeAsBefore(Transformable& object)
{
    object.setOrigin({3, 4});
    object.setPosition(10, 20);
    // Ten degrees short of a full turn, so a small step forward already has to wrap. The scale is
    // not 1 either, which tells multiplying from replacing.
    object.setRotation(350);
    object.setScale({3, 4});
}

TEST_P(TransformableRelative, LandsWhereTheAbsoluteSettersPutIt)
{
    Transformable moved;
    placeAsBefore(moved);
    GetParam().relative(moved);
    Transformable placed;
    placeAsBefore(placed);
    GetParam().absolute(placed);
    EXPECT_EQ(moved.getPosition(), placed.getPosition());
    EXPECT_EQ(moved.getRotation(), placed.getRotation());
    EXPECT_EQ(moved.getScale(), placed.getScale());
    EXPECT_EQ(moved.getOrigin(), placed.getOrigin());
    // Comparing the matrices as well catches a relative step that updates the values but leaves an
    // old matrix in use.
    EXPECT_EQ(moved.getTransform(), placed.getTransform());
}

// From 350 degrees, a step of 20 gives 370, stored as 10, and -400 gives -50, stored as 310. Moves
// add up: 10 + 1 - 6 = 5 and 20 + 1 + 0.5 = 21.5. Scales multiply: (3, 4) by (2, 0.5) is (6, 2).
INSTANTIATE_TEST_SUITE_P(
    Steps, TransformableRelative,
    ::testing::Values(RelativeCase{"Move",
                                   [](Transformable& o) {
                                       o.move({3, -2});
                                   },
                                   [](Transformable& o) { o.setPosition(13, 18); }},
                      RelativeCase{"MoveTwiceByXAndY",
                                   [](Transformable& o) {
                                       o.move(1, 1);
                                       o.move(-6, 0.5f);
                                   },
                                   [](Transformable& o) { o.setPosition(5, 21.5f); }},
                      RelativeCase{"RotatePastAFullTurn", [](Transformable& o) { o.rotate(20); },
                                   [](Transformable& o) { o.setRotation(10); }},
                      RelativeCase{"RotateBack", [](Transformable& o) { o.rotate(-400); },
                                   [](Transformable& o) { o.setRotation(310); }},
                      RelativeCase{"Scale",
                                   [](Transformable& o) {
                                       o.scale({2, 0.5f});
                                   },
                                   [](Transformable& o) {
                                       o.setScale({6, 2});
                                   }},
                      RelativeCase{"ScaleByXAndY", [](Transformable& o) { o.scale(-1, 3); },
                                   [](Transformable& o) {
                                       o.setScale({-3, 12});
                                   }},
                      RelativeCase{"OriginByXAndY", [](Transformable& o) { o.setOrigin(7, 8); },
                                   [](Transformable& o) {
                                       o.setOrigin({7, 8});
                                   }},
                      RelativeCase{"ScaleSetByXAndY", [](Transformable& o) { o.setScale(5, 6); },
                                   [](Transformable& o) {
                                       o.setScale({5, 6});
                                   }}),
    [](const auto& info) { return info.param.name; });
} // namespace
