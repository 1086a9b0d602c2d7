#pragma once
// The box around a run of vertices, for the bounds of vertex arrays and shapes.

#include <zk/Rect.hpp>
#include <zk/Vertex.hpp>

#include <algorithm>

namespace zk::priv
{
/// The smallest axis-aligned rectangle holding the positions of [begin, end); empty
/// for no vertices.
inline FloatRect boundsOf(const Vertex* begin, const Vertex* end)
{
    if (begin == end)
        return FloatRect();
    Vector2f low = begin->position;
    Vector2f high = low;
    for (const Vertex* vertex = begin; vertex != end; ++vertex)
    {
        low.x = std::min(low.x, vertex->position.x);
        low.y = std::min(low.y, vertex->position.y);
        high.x = std::max(high.x, vertex->position.x);
        high.y = std::max(high.y, vertex->position.y);
    }
    return FloatRect(low.x, low.y, high.x - low.x, high.y - low.y);
}
} // namespace zk::priv
