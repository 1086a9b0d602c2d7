// The vertex array drawn on a real WGL context and read back: many quads in one draw
// call, with the transform and the texture of the render states.
#include "graphics/DrawingSupport.hpp"

#include <zk/Texture.hpp>
#include <zk/Transform.hpp>
#include <zk/VertexArray.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace
{
using zk::Color;
using zk::Vector2f;
using zk::Vertex;
using zk::test::TestTarget;

const Color background(0, 0, 0, 255);
const Color red(255, 0, 0, 255);
const Color green(0, 255, 0, 255);
const Color blue(0, 0, 255, 255);
const Color white(255, 255, 255, 255);

// An axis-aligned quad as four corners in the order Quads takes them.
void appendQuad(zk::VertexArray& array, float left, float top, float size, const Color& colour,
                Vector2f texel = Vector2f())
{
    array.append(Vertex({left, top}, colour, texel));
    array.append(Vertex({left + size, top}, colour, texel + Vector2f(size, 0)));
    array.append(Vertex({left + size, top + size}, colour, texel + Vector2f(size, size)));
    array.append(Vertex({left, top + size}, colour, texel + Vector2f(0, size)));
}

// 2 x 2 texels: red, green / blue, white.
void fillQuadrants(zk::Texture& texture)
{
    const std::vector<Color> texels = {red, green, blue, white};
    ASSERT_TRUE(texture.create(2, 2));
    texture.update(&texels[0].r, 2, 2, 0, 0);
}

// First in a fresh process: its clear is the first OpenGL work, before any texture.
TEST(VertexArray, ManyQuadsLandOnTheirPixelsInOneDrawCall)
{
    TestTarget target(64, 48);
    zk::VertexArray array(zk::Quads);
    // A row of 8 x 8 quads, alternately red and blue, then one green quad below them.
    for (int i = 0; i < 8; ++i)
        appendQuad(array, static_cast<float>(i * 8), 0, 8, i % 2 == 0 ? red : blue);
    appendQuad(array, 0, 16, 8, green);
    target.clear(background);
    const zk::Uint64 drawsBefore = target.getStatistics().drawCalls;
    target.draw(array);
    target.flush();
    EXPECT_EQ(target.getStatistics().drawCalls, drawsBefore + 1);

    EXPECT_EQ(target.pixel(3, 3), red);
    EXPECT_EQ(target.pixel(11, 3), blue);
    EXPECT_EQ(target.pixel(60, 7), blue);
    EXPECT_EQ(target.pixel(4, 20), green);
    EXPECT_EQ(target.pixel(4, 12), background) << "between the row and the green quad";
    EXPECT_EQ(target.pixel(12, 20), background);
}

TEST(VertexArray, TakesTheTransformAndTextureOfTheStates)
{
    TestTarget target(64, 48);
    zk::Texture texture;
    fillQuadrants(texture);

    // Two textured quads (more than a sprite's four vertices, so the transform is
    // loaded as the model-view matrix): the whole texture at 20 x 20, then its green
    // texel alone.
    zk::VertexArray array(zk::Triangles);
    const Vector2f corners[6] = {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vector2f& c : corners)
        array.append(Vertex(Vector2f(c.x * 20, c.y * 20), white, Vector2f(c.x * 2, c.y * 2)));
    for (const Vector2f& c : corners)
        array.append(Vertex(Vector2f(24 + c.x * 8, c.y * 8), white, Vector2f(1 + c.x, c.y)));
    ASSERT_EQ(array.getVertexCount(), 12u);

    zk::RenderStates states;
    states.texture = &texture;
    states.transform.translate(Vector2f(10, 10));
    target.clear(background);
    target.draw(array, states);

    EXPECT_EQ(target.pixel(5, 5), background) << "moved away by the transform";
    EXPECT_EQ(target.pixel(15, 15), red);
    EXPECT_EQ(target.pixel(25, 15), green);
    EXPECT_EQ(target.pixel(15, 25), blue);
    EXPECT_EQ(target.pixel(25, 25), white);
    EXPECT_EQ(target.pixel(38, 14), green);
}

// States made from a texture, a blend mode or a transform alone, straight in the draw
// call, of a vertex array and of a plain array of vertices.
TEST(VertexArray, DrawsWithStatesMadeFromOneOfThemAlone)
{
    TestTarget target(64, 48);
    zk::Texture texture;
    fillQuadrants(texture);
    zk::VertexArray array(zk::Quads);
    appendQuad(array, 0, 0, 2, white);
    array[1].texCoords = Vector2f(2, 0);
    array[2].texCoords = Vector2f(2, 2);
    array[3].texCoords = Vector2f(0, 2);
    zk::Transform moved;
    moved.translate({40, 20});

    target.clear(Color(0, 0, 100));
    target.draw(array, &texture);
    EXPECT_EQ(target.pixel(0, 0), red);
    EXPECT_EQ(target.pixel(1, 1), white);
    target.draw(array, moved);
    EXPECT_EQ(target.pixel(40, 20), white) << "moved, and drawn untextured";
    // Four vertices: the plain array of a sprite's size, added onto the blue background.
    const Vertex quad[4] = {Vertex({10, 10}, red), Vertex({14, 10}, red), Vertex({10, 14}, red),
                            Vertex({14, 14}, red)};
    target.draw(quad, 4, zk::TriangleStrip, zk::BlendAdd);
    EXPECT_EQ(target.pixel(12, 12), Color(255, 0, 100));
}

TEST(VertexArray, EmptyDrawsNothingAndHasNoBounds)
{
    TestTarget target(16, 16);
    target.clear(background);
    zk::VertexArray array(zk::Triangles);
    const zk::Uint64 drawsBefore = target.getStatistics().drawCalls;
    target.draw(array);
    target.flush();
    EXPECT_EQ(target.getStatistics().drawCalls, drawsBefore);
    EXPECT_EQ(array.getBounds(), zk::FloatRect());

    appendQuad(array, -2, 3, 5, white);
    EXPECT_EQ(array.getBounds(), zk::FloatRect(-2, 3, 5, 5));
}
} // namespace
