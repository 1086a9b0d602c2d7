#pragma once

#include <zk/Config.hpp>
#include <zk/Shape.hpp>
#include <zk/Vector2.hpp>

#include <cstddef>
#include <vector>

namespace zk
{
/// A convex polygon of points set one by one, in order around it (either way round).
/// A polygon that is not convex is drawn wrongly.
class ZK_GRAPHICS_API ConvexShape : public Shape
{
public:
    /// `pointCount` points, all at (0, 0) until set.
    explicit ConvexShape(std::size_t pointCount = 0);

    /// Keeps the first `count` points, or adds points at (0, 0) up to it.
    void setPointCount(std::size_t count);
    /// How many points there are.
    std::size_t getPointCount() const override { return m_points.size(); }

    /// Moves the point at `index`, which must be below getPointCount().
    void setPoint(std::size_t index, const Vector2f& point);
    /// The point at `index`, which must be below getPointCount().
    Vector2f getPoint(std::size_t index) const override { return m_points[index]; }

private:
    std::vector<Vector2f> m_points;
};
} // namespace zk
