#include <zk/RenderTarget.hpp>
#include <zk/VertexArray.hpp>

#include "VertexBounds.hpp"

namespace zk
{
FloatRect VertexArray::getBounds() const
{
    return priv::boundsOf(m_vertices.data(), m_vertices.data() + m_vertices.size());
}

void VertexArray::draw(RenderTarget& target, RenderStates states) const
{
    // An empty array is a no-op in the target as well: no activation, no OpenGL call.
    target.draw(m_vertices.data(), m_vertices.size(), m_primitiveType, states);
}
} // namespace zk
