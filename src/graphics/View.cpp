#include <zk/View.hpp>

#include "Angle.hpp"

namespace zk
{
View::View(const FloatRect& rect)
{
    reset(rect);
}

void View::reset(const FloatRect& rect)
{
    m_center = Vector2f(rect.width * 0.5f + rect.left, rect.height * 0.5f + rect.top);
    m_size = Vector2f(rect.width, rect.height);
    m_rotation = 0;
    invalidate();
}

void View::setCenter(const Vector2f& center)
{
    m_center = center;
    invalidate();
}

void View::setSize(const Vector2f& size)
{
    m_size = size;
    invalidate();
}

void View::setCenter(float x, float y)
{
    setCenter(Vector2f(x, y));
}

void View::setSize(float width, float height)
{
    setSize(Vector2f(width, height));
}

void View::move(const Vector2f& offset)
{
    setCenter(m_center + offset);
}

void View::move(float x, float y)
{
    move(Vector2f(x, y));
}

void View::rotate(float angle)
{
    setRotation(m_rotation + angle);
}

void View::zoom(float factor)
{
    setSize(m_size * factor);
}

void View::setRotation(float angle)
{
    m_rotation = priv::wrapDegrees(angle);
    invalidate();
}

void View::setViewport(const FloatRect& viewport)
{
    m_viewport = viewport;
    invalidate();
}

const Transform& View::getTransform() const
{
    if (m_transformValid)
        return m_transform;

    // Unlike Transformable the angle keeps its sign: turning the camera one way turns
    // the picture the other. Single precision in exactly this order throughout.
    const float angle = priv::toRadians(m_rotation);
    const float c = priv::cosine(angle);
    const float s = priv::sine(angle);
    // tx and ty keep the centre fixed while everything else turns around it.
    const float tx = m_center.x - (m_center.x * c + m_center.y * s);
    const float ty = (m_center.x * s - m_center.y * c) + m_center.y;
    // For an unrotated view 800 wide centred on x 400, a is 0.0025 and u is -1, so x 0 maps to -1
    // and x 800 to 1. b is negative because world y points down and OpenGL's points up.
    const float a = 2.f / m_size.x;
    const float b = -2.f / m_size.y;
    const float u = -(a * m_center.x);
    const float v = -(b * m_center.y);

    m_transform = Transform(a * c, a * s, a * tx + u, -(b * s), b * c, b * ty + v, 0, 0, 1);
    m_transformValid = true;
    return m_transform;
}

const Transform& View::getInverseTransform() const
{
    if (!m_inverseValid)
    {
        m_inverseTransform = getTransform().getInverse();
        m_inverseValid = true;
    }
    return m_inverseTransform;
}

void View::invalidate()
{
    m_transformValid = false;
    m_inverseValid = false;
}
} // namespace zk
