// Shapes drawn into a real WGL context and read back: filled with a colour or a
// texture, with outlines of constant thickness, outward (or inward), right at sharp
// corners, whichever way round the points go.
#include "graphics/DrawingSupport.hpp"

#include <zk/CircleShape.hpp>
#include <zk/ConvexShape.hpp>
#include <zk/RectangleShape.hpp>
#include <zk/Texture.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using zk::Color;
using zk::FloatRect;
using zk::Vector2f;
using zk::test::expectPixels;
using zk::test::TestTarget;

const Color background(0, 0, 0, 255);
const Color red(255, 0, 0, 255);
const Color green(0, 255, 0, 255);
const Color blue(0, 0, 255, 255);

TEST(Shapes, AFilledRectangleWithAnOutlineAroundIt)
{
    TestTarget target(64, 48);
    zk::RectangleShape rectangle({20, 10});
    rectangle.setPosition(10, 10);
    rectangle.setFillColor(green);
    rectangle.setOutlineColor(red);
    rectangle.setOutlineThickness(3);
    target.clear(background);
    target.draw(rectangle);
    expectPixels(target.snapshot(), {{10, 10, green},
                                     {29, 19, green},
                                     {7, 15, red},
                                     {9, 15, red},
                                     {32, 15, red},
                                     {20, 7, red},
                                     {20, 22, red},
                                     // The corners are square: each side's band runs on to the next one's.
                                     {7, 7, red},
                                     {32, 22, red},
                                     {6, 15, background},
                                     {33, 15, background},
                                     {20, 6, background},
                                     {20, 23, background},
                                     {6, 6, background}});
    EXPECT_EQ(rectangle.getLocalBounds(), FloatRect(-3, -3, 26, 16));
    EXPECT_EQ(rectangle.getGlobalBounds(), FloatRect(7, 7, 26, 16));
}

TEST(Shapes, ANegativeThicknessPutsTheOutlineInside)
{
    TestTarget target(64, 48);
    zk::RectangleShape rectangle({20, 10});
    rectangle.setPosition(10, 10);
    rectangle.setFillColor(green);
    rectangle.setOutlineColor(red);
    rectangle.setOutlineThickness(-3);
    target.clear(background);
    target.draw(rectangle);
    expectPixels(target.snapshot(),
                 {{10, 10, red}, {12, 15, red}, {13, 13, green}, {26, 16, green}, {9, 15, background}});
    EXPECT_EQ(rectangle.getLocalBounds(), FloatRect(0, 0, 20, 10));
}

TEST(Shapes, ACircleOfManyPointsIsRound)
{
    TestTarget target(64, 48);
    zk::CircleShape circle(12, 60);
    circle.setPosition(20, 8);
    circle.setFillColor(blue);
    target.clear(background);
    target.draw(circle);
    // Centre (32, 20): pixels whose centres lie within 11 pixels are inside, those beyond
    // 13 outside, and so are the corners of the box around it.
    expectPixels(target.snapshot(), {{32, 20, blue},
                                     {42, 20, blue},
                                     {21, 20, blue},
                                     {32, 9, blue},
                                     {39, 27, blue},
                                     {45, 20, background},
                                     {32, 33, background},
                                     {21, 9, background},
                                     {42, 30, background}});
    EXPECT_EQ(circle.getGlobalBounds(), FloatRect(20, 8, 24, 24));

    circle.setPointCount(4);
    target.clear(background);
    target.draw(circle);
    // A diamond with its corners at the top, right, bottom and left.
    expectPixels(target.snapshot(), {{32, 9, blue}, {42, 20, blue}, {25, 13, background}, {39, 27, background}});
}

// A thin triangle whose tip, at (60, 25), has an angle of about 10 degrees.
zk::ConvexShape sliver(bool clockwise)
{
    zk::ConvexShape shape(3);
    const Vector2f points[3] = {{5, 20}, {60, 25}, {5, 30}};
    for (std::size_t i = 0; i < 3; ++i)
        shape.setPoint(i, points[clockwise ? i : 2 - i]);
    shape.setFillColor(green);
    shape.setOutlineColor(red);
    shape.setOutlineThickness(2);
    return shape;
}

TEST(Shapes, AConvexPolygonsOutlineKeepsItsThicknessAndIsCutAtASharpTip)
{
    TestTarget target(80, 48);
    zk::ConvexShape shape = sliver(true);
    target.clear(background);
    target.draw(shape);
    // The upper edge runs from (5, 20) to (60, 25): y = 21.4 at x = 20, 23.6 at x = 45. Its
    // band is 2 pixels high all along: a pixel centre 1 pixel above the edge is in it, one
    // 3 pixels above is not.
    expectPixels(target.snapshot(), {{20, 24, green},
                                     {45, 24, green},
                                     {20, 20, red},
                                     {45, 22, red},
                                     {20, 17, background},
                                     {45, 20, background},
                                     // The tip is cut across at it; its miter would reach out to x = 82.
                                     {59, 24, red},
                                     {61, 24, background},
                                     {70, 24, background}});

    // The same points the other way round give the same pixels.
    const zk::Image clockwise = target.snapshot();
    zk::ConvexShape reversed = sliver(false);
    target.clear(background);
    target.draw(reversed);
    const zk::Image counterClockwise = target.snapshot();
    unsigned int differing = 0;
    for (unsigned int y = 0; y < 48; ++y)
        for (unsigned int x = 0; x < 80; ++x)
            differing += clockwise.getPixel(x, y) == counterClockwise.getPixel(x, y) ? 0u : 1u;
    EXPECT_EQ(differing, 0u);
    EXPECT_LT(shape.getLocalBounds().left + shape.getLocalBounds().width, 61.f);
}

TEST(Shapes, ATexturedShapeStretchesItsTextureRectangleOverItself)
{
    TestTarget target(64, 48);
    // 2 x 1: red, green.
    const zk::Uint8 texels[] = {255, 0, 0, 255, 0, 255, 0, 255};
    zk::Texture texture;
    ASSERT_TRUE(texture.create(2, 1));
    texture.update(texels, 2, 1, 0, 0);
    zk::RectangleShape rectangle({40, 20});
    rectangle.setPosition(10, 10);
    rectangle.setTexture(&texture);
    EXPECT_EQ(rectangle.getTextureRect(), zk::IntRect(0, 0, 2, 1));
    target.clear(background);
    target.draw(rectangle);
    expectPixels(target.snapshot(),
                 {{10, 10, red}, {29, 29, red}, {30, 10, green}, {49, 29, green}, {50, 20, background}});

    // Only the green texel, tinted by the fill colour.
    rectangle.setTextureRect(zk::IntRect(1, 0, 1, 1));
    rectangle.setFillColor(Color(255, 255, 255, 128));
    target.clear(background);
    target.draw(rectangle);
    const Color halfGreen = target.pixel(15, 15);
    EXPECT_TRUE(zk::test::sameRgb(halfGreen, Color(0, 128, 0), 1)) << int(halfGreen.g);
    EXPECT_TRUE(zk::test::sameRgb(target.pixel(45, 25), Color(0, 128, 0), 1));
}

// The base drawn with a shape of the user's own: any number of points.
class Diamond : public zk::Shape
{
public:
    explicit Diamond(float halfWidth) : m_halfWidth(halfWidth) { update(); }
    std::size_t getPointCount() const override { return 4; }
    Vector2f getPoint(std::size_t index) const override
    {
        const Vector2f points[4] = {{m_halfWidth, 0}, {2 * m_halfWidth, 10}, {m_halfWidth, 20}, {0, 10}};
        return points[index];
    }

private:
    float m_halfWidth;
};

TEST(Shapes, AShapeOfItsOwnDrawsThroughTheBase)
{
    TestTarget target(64, 48);
    Diamond diamond(15);
    diamond.setPosition(10, 10);
    diamond.setFillColor(blue);
    target.clear(background);
    target.draw(diamond);
    expectPixels(target.snapshot(), {{25, 20, blue}, {12, 20, blue}, {12, 12, background}, {38, 28, background}});
    EXPECT_EQ(diamond.getGlobalBounds(), FloatRect(10, 10, 30, 20));
}
} // namespace
