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
    Transformable() = default;
    virtual ~Transformable() = default;

    /// The local point that position, rotation and scale refer to.
    void setOrigin(const Vector2f& origin);
    const Vector2f& getOrigin() const { return m_origin; }

    void setPosition(float x, float y);
    void setPosition(const Vector2f& position);
    const Vector2f& getPosition() const { return m_position; }

    /// Degrees, clockwise on screen (y points down); stored wrapped into [0, 360).
    void setRotation(float angle);
    float getRotation() const { return m_rotation; }

    void setScale(const Vector2f& factors);
    const Vector2f& getScale() const { return m_scale; }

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
