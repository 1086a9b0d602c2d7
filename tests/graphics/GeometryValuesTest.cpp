// The small value types of the drawing layer: vectors scaled in place, rectangles that
// hold points and overlap others (whichever way their extents run), colours opaque
// unless told otherwise.
#include <zk/Color.hpp>
#include <zk/Rect.hpp>
#include <zk/Vector2.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using zk::Color;
using zk::FloatRect;
using zk::IntRect;
using zk::Vector2f;
using zk::Vector2i;

TEST(Vector2, IsScaledInPlaceByAScalar)
{
    Vector2f v(3, -4);
    // Halves and quarters of small integers are exact in a float, so plain equality is enough
    // here: 3 * 2 / 4 is 1.5 and -4 * 2 / 4 is -2.
    v *= 2.f;
    EXPECT_EQ(v, Vector2f(6, -8));
    v /= 4.f;
    EXPECT_EQ(v, Vector2f(1.5f, -2));
    Vector2i pixels(7, 9);
    // Both components are odd so that the truncation shows: 7 / 2 gives 3 and 9 / 2 gives 4.
    pixels /= 2;
    EXPECT_EQ(pixels, Vector2i(3, 4)) << "integer vectors divide as integers";
    // Addresses are compared because equal values could not tell v from another vector; the factor
    // 1 leaves v unchanged.
    EXPECT_EQ(&(v *= 1.f), &v) << "the compound operators return the vector itself";
}

TEST(Color, IsOpaqueUnlessAnAlphaIsGiven)
{
    EXPECT_EQ(Color(10, 20, 30), Color(10, 20, 30, 255));
    EXPECT_EQ(Color(10, 20, 30, 40).a, 40);
    // The alpha has to be written out, since the three-argument form would give opaque black.
    EXPECT_EQ(Color::Transparent, Color(0, 0, 0, 0));
}

// One rectangle with the points to try on it; an empty list simply checks nothing on that side.
struct ContainsCase
{
    std::string name;
    IntRect rect;
    std::vector<Vector2i> inside;
    std::vector<Vector2i> outside;
};

class RectContains : public ::testing::TestWithParam<ContainsCase>
{
};

TEST_P(RectContains, HoldsItsPointsFromTheLeftAndTopEdgesToJustBeforeTheOthers)
{
    const IntRect& rect = GetParam().rect;
    for (const Vector2i& p : GetParam().inside)
    {
        // The vector and the two-number overloads have to agree on each point.
        EXPECT_TRUE(rect.contains(p)) << p.x << ", " << p.y;
        EXPECT_TRUE(rect.contains(p.x, p.y)) << p.x << ", " << p.y;
    }
    for (const Vector2i& p : GetParam().outside)
    {
        EXPECT_FALSE(rect.contains(p)) << p.x << ", " << p.y;
        EXPECT_FALSE(rect.contains(p.x, p.y)) << p.x << ", " << p.y;
    }
}

// The far edge is excluded: Plain starts at x 10 with width 5, so 14 is inside and 15 is not. A
// negative extent runs back from the corner: 10 and -5 cover x 5 to 9, so the corner (10, 20)
// itself falls outside. With no extent not even the corner is held.
INSTANTIATE_TEST_SUITE_P(Rects, RectContains,
                         ::testing::Values(ContainsCase{"Plain",
                                                        {10, 20, 5, 4},
                                                        {{10, 20}, {14, 23}, {12, 21}},
                                                        {{9, 20}, {15, 20}, {10, 24}, {10, 19}, {-10, -20}}},
                                           ContainsCase{"NegativeExtents",
                                                        {10, 20, -5, -4},
                                                        {{5, 16}, {9, 19}},
                                                        {{10, 20}, {4, 16}, {5, 15}}},
                                           ContainsCase{"Empty", {3, 3, 0, 0}, {}, {{3, 3}, {0, 0}}}),
                         [](const auto& info) { return info.param.name; });

struct OverlapCase
{
    std::string name;
    FloatRect a;
    FloatRect b;
    bool overlaps;
    FloatRect overlap; // the empty rectangle when they do not overlap
};

class RectIntersects : public ::testing::TestWithParam<OverlapCase>
{
};

TEST_P(RectIntersects, FindsTheSharedAreaEitherWayRound)
{
    const OverlapCase& c = GetParam();
    // These values match no expected overlap, so the first comparison passes only if intersects()
    // writes its result, including the empty rectangle when nothing is shared.
    FloatRect shared(1, 2, 3, 4);
    EXPECT_EQ(c.a.intersects(c.b, shared), c.overlaps);
    EXPECT_EQ(shared, c.overlap);
    EXPECT_EQ(c.b.intersects(c.a, shared), c.overlaps);
    EXPECT_EQ(shared, c.overlap);
    EXPECT_EQ(c.a.intersects(c.b), c.overlaps);
}

// Crossing shares x 5 to 10 and y 6 to 10, hence {5, 6, 5, 4}. TouchingEdges meets only at x 10,
// and an area without width counts as no overlap. NegativeExtent covers 0 to 10 on both axes.
INSTANTIATE_TEST_SUITE_P(
    Rects, RectIntersects,
    ::testing::Values(OverlapCase{"Crossing", {0, 0, 10, 10}, {5, 6, 10, 10}, true, {5, 6, 5, 4}},
                      OverlapCase{"Inside", {0, 0, 10, 10}, {2, 3, 4, 5}, true, {2, 3, 4, 5}},
                      OverlapCase{"TouchingEdges", {0, 0, 10, 10}, {10, 0, 5, 5}, false, {}},
                      OverlapCase{"Apart", {0, 0, 10, 10}, {20, 20, 5, 5}, false, {}},
                      OverlapCase{"NegativeExtent", {10, 10, -10, -10}, {5, 5, 10, 10}, true, {5, 5, 5, 5}}),
    [](const auto& info) { return info.param.name; });
} // namespace
