#pragma once

#include <zk/Config.hpp>
#include <zk/Shape.hpp>
#include <zk/Vector2.hpp>

namespace zk
{
/// An axis-aligned rectangle with its top-left corner at the local (0, 0).
class ZK_GRAPHICS_API RectangleShape : public Shape
{
public:
    /// A rectangle of the width and height.
    explicit RectangleShape(const Vector2f& size = Vector2f());

    /// The width and height.
    void setSize(const Vector2f& size);
    /// The width and height.
    const Vector2f& getSize() const { return m_size; }

    /// Four: the corners clockwise on screen from the top-left one.
    std::size_t getPointCount() const override { return 4; }
    /// The corner at `index`: top-left, top-right, bottom-right, bottom-left.
    Vector2f getPoint(std::size_t index) const override;

private:
    Vector2f m_size;
};
} // namespace zk
