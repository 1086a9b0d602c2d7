#pragma once

#include <zk/Config.hpp>
#include <zk/Rect.hpp>
#include <zk/Transform.hpp>
#include <zk/Vector2.hpp>

namespace zk
{
/// The 2D camera of a render target: the rectangle of the drawing plane that is shown
/// (centre, size and rotation) and where in the target it is shown (the viewport, as
/// fractions of the target's width and height).
class ZK_GRAPHICS_API View
{
public:
    /// Shows the rectangle (0, 0, 1000, 1000) over the whole target.
    View() = default;
    /// Shows exactly `rect`, unrotated, over the whole target.
    explicit View(const FloatRect& rect);

    /// Shows exactly rect, unrotated; the viewport stays as it is.
    void reset(const FloatRect& rect);

    /// The centre of the shown rectangle.
    void setCenter(const Vector2f& center);
    /// The centre (x, y) of the shown rectangle.
    void setCenter(float x, float y);
    /// The centre of the shown rectangle; (500, 500) by default.
    const Vector2f& getCenter() const { return m_center; }

    /// The width and height of the shown rectangle.
    void setSize(const Vector2f& size);
    /// The width and height of the shown rectangle, one by one.
    void setSize(float width, float height);
    /// The width and height of the shown rectangle.
    const Vector2f& getSize() const { return m_size; }

    /// Degrees; stored wrapped into [0, 360). The drawing plane turns about the centre.
    void setRotation(float angle);
    /// The rotation in degrees, in [0, 360).
    float getRotation() const { return m_rotation; }

    /// Moves the centre by `offset`: the picture moves the other way.
    void move(const Vector2f& offset);
    /// Moves the centre by (x, y).
    void move(float x, float y);
    /// Turns the view by `angle` degrees from where it is.
    void rotate(float angle);
    /// Multiplies the shown size by `factor`: above 1 shows more (things look smaller),
    /// below 1 shows less (they look larger).
    void zoom(float factor);

    /// Where in the target the view is shown, as fractions of its width and height.
    void setViewport(const FloatRect& viewport);
    /// The viewport; (0, 0, 1, 1), the whole target, by default.
    const FloatRect& getViewport() const { return m_viewport; }

    /// The projection that maps the shown rectangle onto OpenGL's clip square
    /// [-1, 1] x [-1, 1]: its centre to (0, 0), its top edge to y = +1. A zero width or
    /// height gives infinities.
    const Transform& getTransform() const;
    /// Maps clip coordinates back to the drawing plane.
    const Transform& getInverseTransform() const;

private:
    void invalidate();

    Vector2f m_center{500, 500};
    Vector2f m_size{1000, 1000};
    float m_rotation = 0;
    FloatRect m_viewport{0, 0, 1, 1};
    mutable Transform m_transform;
    mutable Transform m_inverseTransform;
    mutable bool m_transformValid = false;
    mutable bool m_inverseValid = false;
};
} // namespace zk
