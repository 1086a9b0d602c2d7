#include <zk/RenderTarget.hpp>
#include <zk/VertexArray.hpp>

#include <algorithm>

namespace zk
{
FloatRect VertexArray::getBounds() const
{
    if (m_vertices.empty())
        return FloatRect();
    Vector2f low = m_vertices.front().position;
    Vector2f high = low;
    for (const Vertex& vertex : m_vertices)
    {
        low.x = std::min(low.x, vertex.position.x);
        low.y = std::min(low.y, vertex.position.y);
        high.x = std::max(high.x, vertex.position.x);
        high.y = std::max(high.y, vertex.position.y);
    }
    return FloatRect(low.x, low.y, high.x - low.x, high.y - low.y);
}

void VertexArray::draw(RenderTarget& target, RenderStates states) const
{
    // An empty array is a no-op in the target as well: no activation, no OpenGL call.
    target.draw(m_vertices.data(), m_vertices.size(), m_primitiveType, states);
}
} // namespace zk
