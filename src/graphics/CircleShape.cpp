/*
 * Computes a regular polygon's corners from a radius and a point count, and calls update() after
 * storing either.
 */
#include <zk/CircleShape.hpp>

#include <cmath>

namespace zk
{
CircleShape::CircleShape(float radius, std::size_t pointCount) : m_radius(radius), m_pointCount(pointCount)
{
    update();
}

void CircleShape::setRadius(float radius)
{
    m_radius = radius;
    update();
}

void CircleShape::setPointCount(std::size_t count)
{
    m_pointCount = count;
    update();
}

Vector2f CircleShape::getPoint(std::size_t index) const
{
    // From the top, clockwise on screen (y points down).
    const double pi = 3.141592653589793;
    // Index 0 is the top: radius 10 with 4 points gives (10, 0), then (20, 10) at the right.
    const double angle = 2 * pi * static_cast<double>(index) / static_cast<double>(m_pointCount) - pi / 2;
    return Vector2f(m_radius + m_radius * static_cast<float>(std::cos(angle)),
                    m_radius + m_radius * static_cast<float>(std::sin(angle)));
}
} // namespace zk
