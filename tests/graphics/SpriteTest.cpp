// A sprite's quad: its corners and texture coordinates for the rectangles it shows; a
// sprite given its texture later, tinted, and the bounds it is drawn in.
#include "graphics/DrawingSupport.hpp"

#include <zk/Sprite.hpp>
#include <zk/Texture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace
{
using zk::Color;
using zk::FloatRect;
using zk::IntRect;
using zk::Vector2f;
using zk::test::TestTarget;
using Corners = std::array<Vector2f, 4>;

// The order is the one the sprite stores: top left, bottom left, top right, bottom right, as the
// expected values below show. Corners compare with exact float equality, which suits the whole
// numbers used here.
Corners positions(const zk::Sprite& sprite)
{
    const zk::Vertex* v = sprite.getVertices();
    return {v[0].position, v[1].position, v[2].position, v[3].position};
}

// Same corner order as positions(). The expected values are in texture pixels, not in the range 0
// to 1.
Corners texCoords(const zk::Sprite& sprite)
{
    const zk::Vertex* v = sprite.getVertices();
    return {v[0].texCoords, v[1].texCoords, v[2].texCoords, v[3].texCoords};
}

struct RectCase
{
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    std::string name;
    IntRect rect;
    Corners positions;
    Corners texCoords;
};

class SpriteRect : public ::testing::TestWithParam<RectCase>
{
protected:
    // A fixture member is built before the test body and destroyed after it, so it outlives the
    // texture and sprite made there.
    zk::test::SharedContextKeeper keeper;
};

TEST_P(SpriteRect, GivesTheQuadAndItsCoordinates)
{
    zk::Texture texture;
    ASSERT_TRUE(texture.create(300, 200));
    zk::Sprite sprite(texture);
    sprite.setTextureRect(GetParam().rect);
    EXPECT_EQ(sprite.getTextureRect(), GetParam().rect);
    EXPECT_EQ(positions(sprite), GetParam().positions);
    EXPECT_EQ(texCoords(sprite), GetParam().texCoords);
}

// In the mirrored case the far column is 10 + (-30) = -20 and the lower row 20 + 40 = 60, while
// the quad measures 30 by 40.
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
    // create() is not called, so there is no size to take a rectangle from.
    zk::Texture texture;
    zk::Sprite sprite(texture);
    EXPECT_EQ(sprite.getTextureRect(), IntRect());
    EXPECT_EQ(positions(sprite), Corners());
}

const Color background(0, 0, 40, 255);
const Color red(255, 0, 0, 255);
const Color green(0, 255, 0, 255);

// Storage of width x height in one colour.
void fill(zk::Texture& texture, unsigned int width, unsigned int height, const Color& colour)
{
    // ASSERT_TRUE returns without a value on failure, which is why this helper has to return void.
    ASSERT_TRUE(texture.create(width, height));
    // Widening first makes the multiplication run in size_t rather than unsigned int.
    const std::vector<Color> pixels(std::size_t{width} * height, colour);
    // Passes the whole vector as one run of components from the first pixel's red, so neither
    // dimension may be zero: pixels[0] must exist.
    texture.update(&pixels[0].r, width, height, 0, 0);
}

TEST(SpriteTexture, ADefaultSpriteDrawsNothingUntilItIsGivenATexture)
{
    TestTarget target(64, 48);
    zk::Sprite sprite;
    EXPECT_EQ(sprite.getTexture(), nullptr);
    target.clear(background);
    target.draw(sprite);
    EXPECT_EQ(target.pixel(0, 0), background);

    zk::Texture texture;
    fill(texture, 20, 10, red);
    sprite.setTexture(texture);
    // The sprite refers to the caller's texture, so the texture has to live for as long as the
    // sprite is drawn.
    EXPECT_EQ(sprite.getTexture(), &texture);
    EXPECT_EQ(sprite.getTextureRect(), IntRect(0, 0, 20, 10)) << "the whole texture: none was set before";
    target.clear(background);
    target.draw(sprite);
    EXPECT_EQ(target.pixel(0, 0), red);
    // The 20 by 10 quad covers columns 0 to 19, so this is its last pixel and (20, 9) the first
    // one beside it.
    EXPECT_EQ(target.pixel(19, 9), red);
    EXPECT_EQ(target.pixel(20, 9), background);
}

TEST(SpriteTexture, AnotherTextureKeepsTheRectangleUnlessToldToResetIt)
{
    TestTarget target(64, 48);
    zk::Texture first;
    zk::Texture second;
    fill(first, 20, 10, red);
    fill(second, 8, 8, green);
    zk::Sprite sprite(first);
    sprite.setTextureRect(IntRect(0, 0, 4, 4));
    sprite.setTexture(second);
    EXPECT_EQ(sprite.getTextureRect(), IntRect(0, 0, 4, 4));
    // The texture is the same as before, so only the reset flag can change the rectangle.
    sprite.setTexture(second, true);
    EXPECT_EQ(sprite.getTextureRect(), IntRect(0, 0, 8, 8));
    target.clear(background);
    target.draw(sprite);
    // Lies outside the earlier 4 by 4 rectangle, so it is green only if the quad grew with the
    // reset.
    EXPECT_EQ(target.pixel(7, 7), green);
}

TEST(SpriteColour, MultipliesTheTexture)
{
    TestTarget target(64, 48);
    zk::Texture texture;
    fill(texture, 8, 8, Color(255, 255, 255));
    zk::Sprite sprite(texture);
    EXPECT_EQ(sprite.getColor(), Color(255, 255, 255));
    sprite.setColor(Color(0, 255, 0, 128));
    EXPECT_EQ(sprite.getColor(), Color(0, 255, 0, 128));
    target.clear(Color(0, 0, 0));
    target.draw(sprite);
    // White times the tint leaves green at alpha 128; over black that gives 255 * 128 / 255 = 128,
    // with one level allowed for rounding.
    EXPECT_TRUE(zk::test::sameRgb(target.pixel(4, 4), Color(0, 128, 0), 1));
}

TEST(SpriteBounds, AreTheBoxTheQuadIsDrawnIn)
{
    TestTarget target(64, 48);
    zk::Texture texture;
    fill(texture, 10, 4, red);
    zk::Sprite sprite(texture);
    EXPECT_EQ(sprite.getLocalBounds(), FloatRect(0, 0, 10, 4));
    // Around the origin the quad spans -5 to 5 by -2 to 2, scaled -10 to 10 by -6 to 6. The
    // quarter turn swaps the axes, and the position moves it to x 24 to 36 and y 10 to 30.
    sprite.setOrigin(5, 2);
    sprite.setPosition(30, 20);
    sprite.setScale(2, 3);
    sprite.setRotation(90);
    // Turned a quarter: 12 wide (the height of 4 times 3), 20 high (10 times 2), up to
    // the rounding of the quarter turn's cosine.
    const FloatRect bounds = sprite.getGlobalBounds();
    EXPECT_NEAR(bounds.left, 24, 1e-4);
    EXPECT_NEAR(bounds.top, 10, 1e-4);
    EXPECT_NEAR(bounds.width, 12, 1e-4);
    EXPECT_NEAR(bounds.height, 20, 1e-4);
    target.clear(background);
    target.draw(sprite);
    const zk::Image picture = target.snapshot();
    // Starts inside out so that the first red pixel sets all four sides. With no red pixel the
    // width would be -1 - 64 = -65 and the comparison below would fail.
    int left = 64, top = 48, right = -1, bottom = -1;
    for (unsigned int y = 0; y < 48; ++y)
        for (unsigned int x = 0; x < 64; ++x)
            if (picture.getPixel(x, y) == red)
            {
                left = std::min(left, static_cast<int>(x));
                top = std::min(top, static_cast<int>(y));
                // One past the pixel, so that right - left is a width: columns 24 to 35 give 36 -
                // 24 = 12.
                right = std::max(right, static_cast<int>(x) + 1);
                bottom = std::max(bottom, static_cast<int>(y) + 1);
            }
    EXPECT_EQ(IntRect(left, top, right - left, bottom - top), IntRect(24, 10, 12, 20));
}
} // namespace
