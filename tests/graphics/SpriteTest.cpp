// A sprite's quad: its corners and texture coordinates for the rectangles it shows.
#include "graphics/DrawingSupport.hpp"

#include <zk/Sprite.hpp>
#include <zk/Texture.hpp>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{
using zk::IntRect;
using zk::Vector2f;
using Corners = std::array<Vector2f, 4>;

// The corners come in vertex order: top left, bottom left, top right, bottom right. Expected
// values must be listed the same way.
Corners positions(const zk::Sprite& sprite)
{
    const zk::Vertex* v = sprite.getVertices();
    return {v[0].position, v[1].position, v[2].position, v[3].position};
}

Corners texCoords(const zk::Sprite& sprite)
{
    const zk::Vertex* v = sprite.getVertices();
    return {v[0].texCoords, v[1].texCoords, v[2].texCoords, v[3].texCoords};
}

struct RectCase
{
    // Becomes part of the test's name through the generator below, so it may hold only letters,
    // digits and underscores and must be unique.
    std::string name;
    IntRect rect;
    Corners positions;
    Corners texCoords;
};

class SpriteRect : public ::testing::TestWithParam<RectCase>
{
protected:
    // A fixture member, so it outlives the texture and sprite that are local to the test body.
    zk::test::SharedContextKeeper keeper;
};

TEST_P(SpriteRect, GivesTheQuadAndItsCoordinates)
{
    zk::Texture texture;
    ASSERT_TRUE(texture.create(300, 200));
    zk::Sprite sprite(texture);
    sprite.setTextureRect(GetParam().rect);
    // The rectangle comes back with its sign. For the mirrored case, width -30 gives corners from
    // 0 to 30, while the coordinates run from 10 to 10 - 30 = -20. Coordinates are in pixels, not
    // in the range 0 to 1.
    EXPECT_EQ(sprite.getTextureRect(), GetParam().rect);
    EXPECT_EQ(positions(sprite), GetParam().positions);
    EXPECT_EQ(texCoords(sprite), GetParam().texCoords);
}

INSTANTIATE_TEST_SUITE_P(
    Rects, SpriteRect,
    ::testing::Values(RectCase{"WholeTexture",
                               {0, 0, 300, 200},
                               {{{0, 0}, {0, 200}, {300, 0}, {300, 200}}},
                               {{{0, 0}, {0, 200}, {300, 0}, {300, 200}}}},
                      // A negative width mirrors: the quad stays positive, the coordinates run back.
                      RectCase{"Mirrored",
                               {10, 20, -30, 40},
                               {{{0, 0}, {0, 40}, {30, 0}, {30, 40}}},
                               {{{10, 20}, {10, 60}, {-20, 20}, {-20, 60}}}}),
    [](const auto& info) { return info.param.name; });

TEST(Sprite, OfAnEmptyTextureKeepsItsDefaultCorners)
{
    zk::test::SharedContextKeeper keeper;
    zk::Texture texture;
    zk::Sprite sprite(texture);
    // The texture was never created, so the sprite has no size to take over: its rectangle equals
    // a default one and all four corners stay at the default position.
    EXPECT_EQ(sprite.getTextureRect(), IntRect());
    EXPECT_EQ(positions(sprite), Corners());
}
} // namespace
