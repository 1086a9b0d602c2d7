#pragma once

#include <zk/Config.hpp>
#include <zk/Drawable.hpp>
#include <zk/PrimitiveType.hpp>
#include <zk/Rect.hpp>
#include <zk/Vertex.hpp>

#include <cstddef>
#include <vector>

namespace zk
{
/// Any number of vertices drawn in one call, as one kind of primitive: the way to draw
/// many quads (thousands of sprites' corners as `Quads` or `Triangles`) without paying
/// the per-draw cost of each. The texture, if any, comes with the RenderStates.
class ZK_GRAPHICS_API VertexArray : public Drawable
{
public:
    /// No vertices, drawn as Points.
    VertexArray() = default;
    /// `vertexCount` default vertices, drawn as `type`.
    explicit VertexArray(PrimitiveType type, std::size_t vertexCount = 0)
        : m_vertices(vertexCount), m_primitiveType(type)
    {
    }

    /// The number of vertices held.
    std::size_t getVertexCount() const { return m_vertices.size(); }

    /// The vertex at `index`, which must be below getVertexCount().
    Vertex& operator[](std::size_t index) { return m_vertices[index]; }
    /// The vertex at `index`, which must be below getVertexCount().
    const Vertex& operator[](std::size_t index) const { return m_vertices[index]; }

    /// Removes every vertex; the memory stays for the next fill.
    void clear() { m_vertices.clear(); }
    /// Keeps the first `vertexCount` vertices, or adds default ones up to it.
    void resize(std::size_t vertexCount) { m_vertices.resize(vertexCount); }
    /// Adds a vertex at the end.
    void append(const Vertex& vertex) { m_vertices.push_back(vertex); }

    /// How the vertices are assembled when drawn.
    void setPrimitiveType(PrimitiveType type) { m_primitiveType = type; }
    /// How the vertices are assembled when drawn.
    PrimitiveType getPrimitiveType() const { return m_primitiveType; }

    /// The smallest rectangle holding every position; empty without vertices.
    FloatRect getBounds() const;

protected:
    /// Draws all vertices in one call; nothing without vertices.
    void draw(RenderTarget& target, RenderStates states) const override;

private:
    std::vector<Vertex> m_vertices;
    PrimitiveType m_primitiveType = Points;
};
} // namespace zk
