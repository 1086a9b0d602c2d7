#include "DrawBatch.hpp"

namespace zk::priv
{
namespace
{
// Past this many vertices a batch is sent and a new one begun, which keeps the memory a
// target holds for gathering bounded (about 5 MiB).
constexpr std::size_t maxBatchVertices = std::size_t{1} << 18;

// The primitive type a joined list is drawn as.
PrimitiveType joinedType(JoinedKind kind)
{
    switch (kind)
    {
        case JoinedKind::Points: return Points;
        case JoinedKind::Lines: return Lines;
        case JoinedKind::Quads: return Quads;
        case JoinedKind::Triangles:
        case JoinedKind::None: break;
    }
    return Triangles;
}

// How many vertices each primitive of a joined list has.
std::size_t verticesPerPrimitive(JoinedKind kind)
{
    switch (kind)
    {
        case JoinedKind::Points: return 1;
        case JoinedKind::Lines: return 2;
        case JoinedKind::Quads: return 4;
        case JoinedKind::Triangles:
        case JoinedKind::None: break;
    }
    return 3;
}

Vertex placed(const Vertex& vertex, const Transform* transform)
{
    if (!transform)
        return vertex;
    Vertex moved = vertex;
    moved.position = transform->transformPoint(vertex.position);
    return moved;
}

// The i-th triangle of a strip: every other one reversed, so that all keep the first
// one's winding, as OpenGL assembles them.
void appendStrip(std::vector<Vertex>& joined, const Vertex* vertices, std::size_t count, const Transform* transform)
{
    for (std::size_t i = 0; i + 2 < count; ++i)
    {
        const bool odd = (i % 2) == 1;
        joined.push_back(placed(vertices[odd ? i + 1 : i], transform));
        joined.push_back(placed(vertices[odd ? i : i + 1], transform));
        joined.push_back(placed(vertices[i + 2], transform));
    }
}

// A sprite's four corners: the two triangles of appendStrip. Each corner is moved once
// and the six vertices are written in place behind the ones already there.
void appendQuadStrip(std::vector<Vertex>& joined, const Vertex* vertices, const Transform* transform)
{
    Vertex corners[4] = {vertices[0], vertices[1], vertices[2], vertices[3]};
    if (transform)
        for (Vertex& corner : corners)
            corner.position = transform->transformPoint(corner.position);
    const std::size_t at = joined.size();
    joined.resize(at + 6);
    Vertex* out = joined.data() + at;
    out[0] = corners[0];
    out[1] = corners[1];
    out[2] = corners[2];
    out[3] = corners[2];
    out[4] = corners[1];
    out[5] = corners[3];
}

void appendFan(std::vector<Vertex>& joined, const Vertex* vertices, std::size_t count, const Transform* transform)
{
    for (std::size_t i = 1; i + 1 < count; ++i)
    {
        joined.push_back(placed(vertices[0], transform));
        joined.push_back(placed(vertices[i], transform));
        joined.push_back(placed(vertices[i + 1], transform));
    }
}
} // namespace

bool haveOneColor(const Vertex* vertices, std::size_t count)
{
    for (std::size_t i = 1; i < count; ++i)
        if (vertices[i].color != vertices[0].color)
            return false;
    return true;
}

JoinedKind joinedKindOf(PrimitiveType type)
{
    switch (type)
    {
        case Points: return JoinedKind::Points;
        case Lines: return JoinedKind::Lines;
        case Triangles:
        case TriangleStrip:
        case TriangleFan: return JoinedKind::Triangles;
        case Quads: return JoinedKind::Quads;
        case LineStrip: break;
    }
    return JoinedKind::None;
}

void appendPrimitives(std::vector<Vertex>& joined, const Vertex* vertices, std::size_t count, PrimitiveType type,
                      const Transform* transform)
{
    if (type == TriangleStrip && count == 4)
        return appendQuadStrip(joined, vertices, transform);
    if (type == TriangleStrip)
        return appendStrip(joined, vertices, count, transform);
    if (type == TriangleFan)
        return appendFan(joined, vertices, count, transform);
    const std::size_t complete = count - count % verticesPerPrimitive(joinedKindOf(type));
    for (std::size_t i = 0; i < complete; ++i)
        joined.push_back(placed(vertices[i], transform));
}

void DrawBatch::open(const DrawKey& key, PrimitiveType type, const Vertex* vertices, std::size_t count,
                     bool inCache)
{
    m_open = true;
    m_textureId = key.textureId;
    m_textured = key.textured;
    m_blendMode = key.blendMode;
    m_kind = key.kind;
    m_shader = key.shader;
    m_identityModelView = key.modelView == nullptr;
    if (key.modelView)
        m_modelView = *key.modelView;
    m_type = type;
    m_draws = 1;
    m_firstCount = count;
    m_firstInCache = inCache;
    m_color = vertices[0].color;
    m_oneColor = haveOneColor(vertices, count);
    m_vertices.clear();
    if (!inCache)
        m_vertices.assign(vertices, vertices + count);
}

bool DrawBatch::accepts(const DrawKey& key, std::size_t count) const
{
    const bool sameModelView =
        key.modelView ? !m_identityModelView && *key.modelView == m_modelView : m_identityModelView;
    // A strip or a fan of n vertices becomes n - 2 triangles of three.
    return m_open && key.textureId == m_textureId && key.textured == m_textured && key.kind == m_kind &&
           key.shader == m_shader && key.blendMode == m_blendMode && sameModelView &&
           m_vertices.size() + 3 * count + 3 * m_firstCount <= maxBatchVertices;
}

void DrawBatch::join(const Vertex* cache, const Vertex* vertices, std::size_t count, PrimitiveType type,
                     const Transform* transform)
{
    if (m_draws == 1)
    {
        // From now on every draw's primitives, the first one's included, in one list.
        // Both lists keep their memory from batch to batch.
        m_spare.clear();
        appendPrimitives(m_spare, m_firstInCache ? cache : m_vertices.data(), m_firstCount, m_type, nullptr);
        m_vertices.swap(m_spare);
        m_type = joinedType(m_kind);
    }
    appendPrimitives(m_vertices, vertices, count, type, transform);
    // Kept up as draws join, so that sending need not read every vertex again.
    for (std::size_t i = 0; i < count && m_oneColor; ++i)
        m_oneColor = vertices[i].color == m_color;
    ++m_draws;
}

void DrawBatch::close()
{
    m_open = false;
    m_draws = 0;
    m_vertices.clear();
}
} // namespace zk::priv
