/*
 * Checks zk::Transform as a 3x3 matrix built row by row: how it is stored, multiplied and
 * inverted, and how it maps points and rectangles. rows() gives the nine elements back for exact
 * comparison, while near() is used where rotation or inversion may leave rounding. The
 * parameterized suites build their transforms by chaining steps, so they also pin the order in
 * which chained steps take effect.
 */
#include "graphics/MatrixElements.hpp"

#include <zk/Transform.hpp>

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

namespace
{
using zk::FloatRect;
using zk::Transform;
using zk::Vector2f;
using zk::test::near;
using zk::test::rows;

TEST(TransformLayout, StoresTheRowsAsOpenGlColumns)
{
    // Nine distinct values, so that a transposed or misplaced element cannot go unnoticed.
    const Transform t(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const float* m = t.getMatrix();
    // The 3x3 matrix is widened to 4x4 and stored column by column: the first row 1, 2, 3 lands at
    // indices 0, 4 and 12. The third row and third column belong to z, which stays untouched, with
    // its 1 at index 10.
    const std::array<float, 16> expected = {1, 4, 0, 7, 2, 5, 0, 8, 0, 0, 1, 0, 3, 6, 0, 9};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(m[i], expected[i]) << "m[" << i << "]";
}

TEST(TransformLayout, DefaultIsTheIdentity)
{
    EXPECT_EQ(rows(Transform()), rows(Transform(1, 0, 0, 0, 1, 0, 0, 0, 1)));
    EXPECT_EQ(Transform(), Transform::Identity);
}

TEST(TransformCombine, MultipliesThisTimesOther)
{
    Transform a(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const Transform b(9, 8, 7, 6, 5, 4, 3, 2, 1);
    a.combine(b);
    // The first element is 1*9 + 2*6 + 3*3 = 30. Multiplying in the other order would start with
    // 9*1 + 8*4 + 7*7 = 90.
    EXPECT_EQ(rows(a), (std::array<float, 9>{30, 24, 18, 84, 69, 54, 138, 114, 90}));
    // The left operand is written out again because combine has already changed a.
    EXPECT_EQ(rows(Transform(1, 2, 3, 4, 5, 6, 7, 8, 9) * b), rows(a));
}

TEST(TransformCombine, IdentityOnEitherSideChangesNothing)
{
    const Transform t(2, -1, 7, 0.5f, 3, -4, 0, 0, 1);
    EXPECT_EQ(rows(Transform(t).combine(Transform::Identity)), rows(t));
    EXPECT_EQ(rows(Transform(Transform::Identity).combine(t)), rows(t));
}

TEST(TransformEquality, ANanElementMakesTransformsUnequal)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Transform t(1, 0, nan, 0, 1, 0, 0, 0, 1);
    // A NaN is unequal even to itself, so comparing the object with itself rules out a shortcut by
    // address or by raw bytes.
    EXPECT_FALSE(t == t);
    EXPECT_TRUE(t != t);
    // Only the bottom-right element differs, so the comparison has to reach the last one.
    EXPECT_NE(Transform(1, 0, 0, 0, 1, 0, 0, 0, 2), Transform::Identity);
}

struct PointCase
{
    std::string name;
    Transform transform;
    Vector2f point;
    Vector2f expected;
};

class TransformPoint : public ::testing::TestWithParam<PointCase>
{
};

TEST_P(TransformPoint, MapsThePoint)
{
    const PointCase& c = GetParam();
    EXPECT_TRUE(near(c.transform.transformPoint(c.point), c.expected));
    EXPECT_TRUE(near(c.transform * c.point, c.expected));
}

// RowsAsGiven computes 1*1 + 2*1 + 3 = 6 and 4*1 + 5*1 + 6 = 15. TranslateThenRotate turns (1, 0)
// into (0, 1) first and then moves it to (10, 1); with the calls swapped, the point moves to (11,
// 0) first and is then turned to (0, 11).
INSTANTIATE_TEST_SUITE_P(
    Steps, TransformPoint,
    ::testing::Values(PointCase{"RowsAsGiven", Transform(1, 2, 3, 4, 5, 6, 0, 0, 1), {1, 1}, {6, 15}},
                      PointCase{"Translate", Transform().translate({10, -5}), {1, 2}, {11, -3}},
                      // With y pointing down, +90 degrees takes the x axis onto the y axis: clockwise.
                      PointCase{"Rotate", Transform().rotate(90), {1, 0}, {0, 1}},
                      PointCase{"RotateNegative", Transform().rotate(-90), {1, 0}, {0, -1}},
                      PointCase{"Scale", Transform().scale({2, 3}), {1, 1}, {2, 3}},
                      // Each step applies before those already held.
                      PointCase{"TranslateThenRotate", Transform().translate({10, 0}).rotate(90), {1, 0}, {10, 1}},
                      PointCase{"RotateThenTranslate", Transform().rotate(90).translate({10, 0}), {1, 0}, {0, 11}},
                      PointCase{"ScaleThenTranslate", Transform().scale({2, 2}).translate({1, 1}), {1, 1}, {4, 4}}),
    [](const auto& info) { return info.param.name; });

struct InverseCase
{
    std::string name;
    Transform transform;
};

class TransformInverse : public ::testing::TestWithParam<InverseCase>
{
};

TEST_P(TransformInverse, UndoesTheTransform)
{
    const Transform& t = GetParam().transform;
    const Transform inverse = t.getInverse();
    // Both products are checked because matrix multiplication depends on the order.
    EXPECT_TRUE(near(t * inverse, Transform::Identity));
    EXPECT_TRUE(near(inverse * t, Transform::Identity));
    // Points are mapped as affine: the round trip holds only without a projective row.
    const auto r = rows(t);
    if (r[6] == 0 && r[7] == 0 && r[8] == 1)
    {
        const Vector2f point(37, -12);
        EXPECT_TRUE(near(inverse.transformPoint(t.transformPoint(point)), point, 1e-3f));
    }
}

// Mixed has a negative scale, so its determinant is negative, which must not count as singular.
// Projective has the determinant 1*(0 - 24) - 2*(0 - 20) + 3*(0 - 5) = 1, so it can be inverted
// although its bottom right element is 0.
INSTANTIATE_TEST_SUITE_P(
    Transforms, TransformInverse,
    ::testing::Values(InverseCase{"Identity", Transform()}, InverseCase{"Translate", Transform().translate({5, 7})},
                      InverseCase{"Rotate", Transform().rotate(33)},
                      InverseCase{"Scale", Transform().scale({4, 0.25f})},
                      InverseCase{"Mixed", Transform().translate({-3, 8}).rotate(-71).scale({2, -3})},
                      InverseCase{"Projective", Transform(1, 2, 3, 0, 1, 4, 5, 6, 0)}),
    [](const auto& info) { return info.param.name; });

TEST(TransformInverseOf, ASingularMatrixGivesTheIdentity)
{
    EXPECT_EQ(Transform().scale({0, 1}).getInverse(), Transform::Identity);
    // The second row is twice the first, so the determinant is 1*4 - 2*2 = 0 although neither row
    // is zero.
    EXPECT_EQ(Transform(1, 2, 0, 2, 4, 0, 0, 0, 1).getInverse(), Transform::Identity);
}

struct RectCase
{
    std::string name;
    Transform transform;
    FloatRect rect;
    FloatRect expected;
};

class TransformRect : public ::testing::TestWithParam<RectCase>
{
};

TEST_P(TransformRect, GivesTheBoundingBox)
{
    const RectCase& c = GetParam();
    const FloatRect box = c.transform.transformRect(c.rect);
    EXPECT_TRUE(near({box.left, box.top}, {c.expected.left, c.expected.top}));
    EXPECT_TRUE(near({box.width, box.height}, {c.expected.width, c.expected.height}));
}

// Rotate90 takes (x, y) to (-y, x), so the 10 x 20 rectangle spans -20 to 0 across and 0 to 10
// down. In Rotate45 the corner (0, 2) becomes the leftmost point at -1.414, and the box is as wide
// as the square's diagonal. NegativeSize runs from 10 back to 6 and to 4, so its box starts at (6,
// 4).
INSTANTIATE_TEST_SUITE_P(
    Transforms, TransformRect,
    ::testing::Values(
        RectCase{"Identity", Transform(), {1, 2, 3, 4}, {1, 2, 3, 4}},
        RectCase{"Translate", Transform().translate({10, 20}), {1, 2, 3, 4}, {11, 22, 3, 4}},
        RectCase{"Rotate90", Transform().rotate(90), {0, 0, 10, 20}, {-20, 0, 20, 10}},
        RectCase{"Rotate45", Transform().rotate(45), {0, 0, 2, 2}, {-1.4142135f, 0, 2.828427f, 2.828427f}},
        // A mirrored rectangle still gives a box with a positive size.
        RectCase{"Mirror", Transform().scale({-1, 1}), {0, 0, 10, 20}, {-10, 0, 10, 20}},
        RectCase{"NegativeSize", Transform(), {10, 10, -4, -6}, {6, 4, 4, 6}}),
    [](const auto& info) { return info.param.name; });
} // namespace
