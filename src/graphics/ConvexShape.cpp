/*
 * Stores a polygon's corners by index, calling update() after each change; setPoint needs an index
 * below the count.
 */
#include <zk/ConvexShape.hpp>

namespace zk
{
ConvexShape::ConvexShape(std::size_t pointCount) : m_points(pointCount)
{
    update();
}

void ConvexShape::setPointCount(std::size_t count)
{
    m_points.resize(count);
    update();
}

void ConvexShape::setPoint(std::size_t index, const Vector2f& point)
{
    m_points[index] = point;
    update();
}
} // namespace zk
