#pragma once

#include <zk/Config.hpp>
#include <zk/Transform.hpp>
#include <zk/Vector2.hpp>

namespace zk
{
/// Places a drawable object: a local point p lands at
/// position + rotation(scale * (p - origin)). The matrix is rebuilt only on the first
/// request after a change, so objects that stand still cost no trigonometry.
class ZK_GRAPHICS_API Transformable
{
public:
    /// At the origin, unrotated, unscaled.
    Transformable() = default;
    /// Used as a base of drawable objects.
    virtual ~Transformable() = default;

    /// The local point that position, rotation and scale refer to.
    void setOrigin(const Vector2f& origin);
    /// The local point (x, y) that position, rotation and scale refer to.
    void setOrigin(float x, float y);
    /// The local point that position, rotation and scale refer to; (0, 0) by default.
    const Vector2f& getOrigin() const { return m_origin; }

    /// Where the origin lands, in the drawing plane.
    void setPosition(float x, float y);
    /// Where the origin lands, in the drawing plane.
    void setPosition(const Vector2f& position);
    /// Where the origin lands; (0, 0) by default.
    const Vector2f& getPosition() const { return m_position; }

    /// Degrees, clockwise on screen (y points down); stored wrapped into [0, 360).
    void setRotation(float angle);
    /// The rotation in degrees, in [0, 360).
    float getRotation() const { return m_rotation; }

    /// Factors along the local x and y axes; negative ones mirror.
    void setScale(const Vector2f& factors);
    /// Factors x and y along the local axes; negative ones mirror.
    void setScale(float x, float y);
    /// The scale factors; (1, 1) by default.
    const Vector2f& getScale() const { return m_scale; }

    /// Moves by `offset` from where it is.
    void move(const Vector2f& offset);
    /// Moves by (x, y) from where it is.
    void move(float x, float y);
    /// Turns by `angle` degrees from where it points, clockwise on screen.
    void rotate(float angle);
    /// Multiplies the scale factors by these.
    void scale(const Vector2f& factors);
    /// Multiplies the scale factors by x and y.
    void scale(float x, float y);

    /// Maps local points to drawn ones.
    const Transform& getTransform() const;
    /// Maps drawn points back to local ones; the identity while the scale is zero.
    const Transform& getInverseTransform() const;

private:
    void invalidate();

    Vector2f m_origin;
    Vector2f m_position;
    float m_rotation = 0;
    Vector2f m_scale{1, 1};
    // The cosine and sine of the rotation, taken again only when it changes: moving a
    // sprite is far more common than turning it, and they cost most of a new transform.
    mutable float m_cosine = 1;
    mutable float m_sine = 0;
    mutable bool m_rotationDirty = true;
    mutable Transform m_transform;
    mutable bool m_transformDirty = true;
    mutable Transform m_inverseTransform;
    mutable bool m_inverseDirty = true;
};
} // namespace zk
