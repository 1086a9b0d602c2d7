#include <zk/Transformable.hpp>

#include "Angle.hpp"

namespace zk
{
void Transformable::setOrigin(const Vector2f& origin)
{
    m_origin = origin;
    invalidate();
}

void Transformable::setOrigin(float x, float y)
{
    setOrigin(Vector2f(x, y));
}

void Transformable::setPosition(float x, float y)
{
    setPosition(Vector2f(x, y));
}

void Transformable::setPosition(const Vector2f& position)
{
    m_position = position;
    invalidate();
}

void Transformable::setRotation(float angle)
{
    m_rotation = priv::wrapDegrees(angle);
    m_rotationDirty = true;
    invalidate();
}

void Transformable::setScale(const Vector2f& factors)
{
    m_scale = factors;
    invalidate();
}

void Transformable::setScale(float x, float y)
{
    setScale(Vector2f(x, y));
}

void Transformable::move(const Vector2f& offset)
{
    setPosition(m_position + offset);
}

void Transformable::move(float x, float y)
{
    move(Vector2f(x, y));
}

void Transformable::rotate(float angle)
{
    setRotation(m_rotation + angle);
}

void Transformable::scale(const Vector2f& factors)
{
    setScale(m_scale.x * factors.x, m_scale.y * factors.y);
}

void Transformable::scale(float x, float y)
{
    scale(Vector2f(x, y));
}

const Transform& Transformable::getTransform() const
{
    if (!m_transformDirty)
        return m_transform;

    // The angle is negated so that, with y pointing down, positive angles turn
    // clockwise. Every step is single precision in this order: sprites must land on the
    // same pixels wherever they are placed the same way.
    if (m_rotationDirty)
    {
        const float angle = priv::toRadians(-m_rotation);
        m_cosine = priv::cosine(angle);
        m_sine = priv::sine(angle);
        m_rotationDirty = false;
    }
    const float c = m_cosine;
    const float s = m_sine;
    const float sxc = m_scale.x * c;
    const float syc = m_scale.y * c;
    const float sxs = m_scale.x * s;
    const float sys = m_scale.y * s;
    const float tx = m_position.x - (m_origin.x * sxc + m_origin.y * sys);
    const float ty = (m_origin.x * sxs - m_origin.y * syc) + m_position.y;

    m_transform = Transform(sxc, sys, tx, -sxs, syc, ty, 0, 0, 1);
    m_transformDirty = false;
    return m_transform;
}

const Transform& Transformable::getInverseTransform() const
{
    if (m_inverseDirty)
    {
        m_inverseTransform = getTransform().getInverse();
        m_inverseDirty = false;
    }
    return m_inverseTransform;
}

void Transformable::invalidate()
{
    m_transformDirty = true;
    m_inverseDirty = true;
}
} // namespace zk
