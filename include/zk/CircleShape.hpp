#pragma once

#include <zk/Config.hpp>
#include <zk/Shape.hpp>

#include <cstddef>

namespace zk
{
/// A circle drawn as a regular polygon, inside the box from the local (0, 0) to
/// (2 x radius, 2 x radius). With few points it is a triangle, a square, a hexagon...
class ZK_GRAPHICS_API CircleShape : public Shape
{
public:
    /// A circle of the radius, with `pointCount` points (30 by default).
    explicit CircleShape(float radius = 0, std::size_t pointCount = 30);

    /// The distance from the centre to each point.
    void setRadius(float radius);
    /// The distance from the centre to each point.
    float getRadius() const { return m_radius; }

    /// How many points make the circle; the first is at the top.
    void setPointCount(std::size_t count);
    /// How many points make the circle.
    std::size_t getPointCount() const override { return m_pointCount; }
    /// The point at `index`, clockwise on screen from the top.
    Vector2f getPoint(std::size_t index) const override;

private:
    float m_radius;
    std::size_t m_pointCount;
};
} // namespace zk
