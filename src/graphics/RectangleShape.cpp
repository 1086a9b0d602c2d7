/*
 * Turns a size into four corners, and calls update() each time a new size has been stored.
 */
#include <zk/RectangleShape.hpp>

namespace zk
{
RectangleShape::RectangleShape(const Vector2f& size) : m_size(size)
{
    update();
}

void RectangleShape::setSize(const Vector2f& size)
{
    m_size = size;
    update();
}

Vector2f RectangleShape::getPoint(std::size_t index) const
{
    switch (index)
    {
        case 1: return Vector2f(m_size.x, 0);
        case 2: return m_size;
        case 3: return Vector2f(0, m_size.y);
        // Index 0, and any past 3, gives the origin.
        default: return Vector2f();
    }
}
} // namespace zk
