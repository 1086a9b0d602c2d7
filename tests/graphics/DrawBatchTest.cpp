// The primitives that draws join into, vertex by vertex, and which draws may join: what
// the drawing tests can only see as pixels, and a driver may draw from in other orders.
#include "DrawBatch.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using zk::Vertex;
using zk::priv::appendPrimitives;
using zk::priv::DrawBatch;
using zk::priv::DrawKey;
using zk::priv::JoinedKind;

// Vertex i sits at (i, 0), so that a joined list names its vertices by their x.
std::vector<Vertex> numbered(std::size_t count)
{
    std::vector<Vertex> vertices;
    for (std::size_t i = 0; i < count; ++i)
        vertices.emplace_back(zk::Vector2f(static_cast<float>(i), 0));
    return vertices;
}

// Turns the x positions back into vertex numbers. Small whole numbers are exact in a float, so the
// cast loses nothing, but the list only means something while no transform has moved the vertices.
std::vector<int> indicesOf(const std::vector<Vertex>& joined)
{
    std::vector<int> indices;
    for (const Vertex& vertex : joined)
        indices.push_back(static_cast<int>(vertex.position.x));
    return indices;
}

// `expected` names the vertices of numbered(count) in the order they must be joined, and `name`
// becomes the last part of the test's name.
struct AssemblyCase
{
    std::string name;
    zk::PrimitiveType type;
    std::size_t count;
    std::vector<int> expected;
};

class Assembly : public ::testing::TestWithParam<AssemblyCase>
{
};

TEST_P(Assembly, IsTheOrderOpenGlAssemblesTheDrawIn)
{
    const AssemblyCase& c = GetParam();
    const std::vector<Vertex> vertices = numbered(c.count);
    std::vector<Vertex> joined;
    appendPrimitives(joined, vertices.data(), vertices.size(), c.type, nullptr);
    EXPECT_EQ(indicesOf(joined), c.expected);
}

// Vertices left over after the last whole primitive are dropped: 8 vertices as Triangles give 0 to
// 5 and lose 6 and 7, 5 as Lines lose the last, 7 as Quads keep one quad and lose three. A strip
// of two has no triangle at all. Quads stay groups of four and are not split into triangles.
INSTANTIATE_TEST_SUITE_P(Types, Assembly,
                         ::testing::Values(
                             // Every other triangle of a strip turned round, so that all keep the first's winding.
                             AssemblyCase{"Strip", zk::TriangleStrip, 6, {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5}},
                             AssemblyCase{"Fan", zk::TriangleFan, 5, {0, 1, 2, 0, 2, 3, 0, 3, 4}},
                             AssemblyCase{"StripOfTwo", zk::TriangleStrip, 2, {}},
                             AssemblyCase{"IncompleteTriangle", zk::Triangles, 8, {0, 1, 2, 3, 4, 5}},
                             AssemblyCase{"IncompleteLine", zk::Lines, 5, {0, 1, 2, 3}},
                             AssemblyCase{"IncompleteQuad", zk::Quads, 7, {0, 1, 2, 3}},
                             AssemblyCase{"Points", zk::Points, 3, {0, 1, 2}}),
                         [](const auto& info) { return info.param.name; });

TEST(Assembly, MovesThePositionsThroughTheTransformOnly)
{
    // Only the first vertex has a colour and texture coordinates of its own, which must arrive
    // unchanged while its position moves.
    const Vertex quad[4] = {Vertex({0, 0}, zk::Color::Red, {1, 2}), Vertex({0, 1}), Vertex({1, 0}), Vertex({1, 1})};
    zk::Transform moved;
    moved.translate({10, 20});
    std::vector<Vertex> joined;
    appendPrimitives(joined, quad, 4, zk::TriangleStrip, &moved);
    ASSERT_EQ(joined.size(), 6u);
    EXPECT_EQ(joined[0].position, zk::Vector2f(10, 20));
    EXPECT_EQ(joined[0].color, zk::Color::Red);
    EXPECT_EQ(joined[0].texCoords, zk::Vector2f(1, 2));
    // Four strip vertices become two triangles, 0 1 2 and 2 1 3, so the sixth joined vertex is the
    // quad's last: (1, 1) moved by (10, 20).
    EXPECT_EQ(joined[5].position, zk::Vector2f(11, 21));
}

TEST(JoinedKind, ALineStripJoinsNothing)
{
    EXPECT_EQ(zk::priv::joinedKindOf(zk::LineStrip), JoinedKind::None);
    EXPECT_EQ(zk::priv::joinedKindOf(zk::TriangleFan), JoinedKind::Triangles);
    EXPECT_EQ(zk::priv::joinedKindOf(zk::Quads), JoinedKind::Quads);
}

// The first draw stays as it came until a second one joins it; from then on both are
// triangles of one list.
TEST(DrawBatch, KeepsTheFirstDrawAsItCameUntilAnotherJoins)
{
    DrawKey key;
    key.kind = JoinedKind::Triangles;
    const std::vector<Vertex> cache = numbered(4);
    DrawBatch batch;
    // The last argument says that the vertices lie in the vertex cache, which inVertexCache()
    // reports until another draw joins.
    batch.open(key, zk::TriangleStrip, cache.data(), 4, true);
    EXPECT_TRUE(batch.inVertexCache());
    EXPECT_EQ(batch.count(), 4u);
    EXPECT_EQ(batch.type(), zk::TriangleStrip);

    const std::vector<Vertex> fan = numbered(4);
    // The strip is split only now, into 0 1 2 and 2 1 3, and the fan follows as 0 1 2 and 0 2 3:
    // twelve vertices, all from the batch's own list and no longer from the cache.
    batch.join(cache.data(), fan.data(), fan.size(), zk::TriangleFan, nullptr);
    EXPECT_FALSE(batch.inVertexCache());
    EXPECT_EQ(batch.type(), zk::Triangles);
    EXPECT_EQ(indicesOf(std::vector<Vertex>(batch.vertices(), batch.vertices() + batch.count())),
              (std::vector<int>{0, 1, 2, 2, 1, 3, 0, 1, 2, 0, 2, 3}));
}

TEST(DrawBatch, AcceptsOnlyDrawsPreparedWithTheSameState)
{
    DrawKey key;
    key.kind = JoinedKind::Triangles;
    key.textureId = 7;
    key.textured = true;
    const std::vector<Vertex> cache = numbered(4);
    DrawBatch batch;
    EXPECT_FALSE(batch.accepts(key, 4)) << "nothing is open";
    batch.open(key, zk::TriangleStrip, cache.data(), 4, true);
    EXPECT_TRUE(batch.accepts(key, 4));

    zk::Transform moved;
    moved.translate({1, 0});
    // Five copies of the accepted key, each changed in one field, so that every refusal below can
    // be put down to that field. A new field in DrawKey that matters for joining needs another
    // copy here.
    std::vector<DrawKey> others(5, key);
    others[0].textureId = 8;
    others[1].textured = false;
    others[2].blendMode.colorDstFactor = zk::BlendMode::One;
    others[3].kind = JoinedKind::Quads;
    others[4].modelView = &moved;
    for (const DrawKey& other : others)
        EXPECT_FALSE(batch.accepts(other, 4));
    // The key is the one accepted above with 4 vertices, so the count of 262144 alone causes the
    // refusal.
    EXPECT_FALSE(batch.accepts(key, std::size_t{1} << 18)) << "too many vertices for one batch";

    batch.close();
    EXPECT_FALSE(batch.accepts(key, 4));
}

// One colour for every vertex lets the drawing send it once instead of an array.
TEST(DrawBatch, KnowsWhetherEveryVertexHasOneColour)
{
    DrawKey key;
    key.kind = JoinedKind::Triangles;
    std::vector<Vertex> quad = numbered(4);
    DrawBatch batch;
    batch.open(key, zk::TriangleStrip, quad.data(), 4, true);
    // The vertices of numbered() keep the default colour, white, so strip and joined copy agree.
    batch.join(quad.data(), quad.data(), 4, zk::TriangleStrip, nullptr);
    EXPECT_TRUE(batch.hasOneColor());
    EXPECT_EQ(batch.color(), zk::Color::White);
    // The differing vertex is the last of the four, so looking at the first vertex of a draw would
    // not be enough.
    quad[3].color = zk::Color::Red;
    batch.join(quad.data(), quad.data(), 4, zk::TriangleStrip, nullptr);
    EXPECT_FALSE(batch.hasOneColor());
    // Opening again starts a new batch, and the colours of its single draw are examined without
    // any join.
    batch.open(key, zk::TriangleStrip, quad.data(), 4, true);
    EXPECT_FALSE(batch.hasOneColor()) << "the first draw alone";
}

// Larger draws keep their transform as the model-view matrix: only the same one joins.
TEST(DrawBatch, AcceptsALargerDrawOnlyWithTheSameModelView)
{
    zk::Transform moved;
    moved.translate({1, 0});
    // Equal in value but at another address, so accepting it shows that the matrices are compared
    // and not the pointers.
    zk::Transform again = moved;
    zk::Transform other;
    other.translate({0, 1});
    DrawKey key;
    key.kind = JoinedKind::Triangles;
    key.modelView = &moved;
    const std::vector<Vertex> fan = numbered(9);
    DrawBatch batch;
    batch.open(key, zk::TriangleFan, fan.data(), fan.size(), false);
    EXPECT_FALSE(batch.inVertexCache());
    key.modelView = &again;
    EXPECT_TRUE(batch.accepts(key, 9));
    key.modelView = &other;
    EXPECT_FALSE(batch.accepts(key, 9));
    // A null model-view stands for the identity. The batch was opened with a matrix, so even a
    // small draw with the same kind and texture is refused.
    key.modelView = nullptr;
    EXPECT_FALSE(batch.accepts(key, 4)) << "a sprite's quad, transformed here, needs the identity";
}
} // namespace
