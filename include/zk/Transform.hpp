#pragma once

#include <zk/Config.hpp>
#include <zk/Rect.hpp>
#include <zk/Vector2.hpp>

namespace zk
{
/// A 2D affine transform, kept as the 4x4 column-major matrix that OpenGL's matrix
/// loaders take. Only nine of the sixteen values carry the 2D transform; the other
/// seven are those of the identity and never change.
class ZK_GRAPHICS_API Transform
{
public:
    /// The identity.
    constexpr Transform() : Transform(1, 0, 0, 0, 1, 0, 0, 0, 1) {}

    /// Takes the 3x3 matrix row by row.
    constexpr Transform(float a00, float a01, float a02, float a10, float a11, float a12, float a20, float a21,
                        float a22)
        : m_matrix{a00, a10, 0, a20, a01, a11, 0, a21, 0, 0, 1, 0, a02, a12, 0, a22}
    {
    }

    /// The sixteen values for glLoadMatrixf.
    const float* getMatrix() const { return m_matrix; }

    /// The transform that undoes this one; the identity when there is none (a zero
    /// scale, for example).
    Transform getInverse() const;

    /// Makes this the product this x other: other applies first, then this.
    Transform& combine(const Transform& other);

    /// Moves by `offset`. Each of these three adds its step before the steps already
    /// held, like combine: translate, then rotate, reads "rotate first, then move"; each
    /// returns this transform, for chaining.
    Transform& translate(const Vector2f& offset);
    /// Degrees; with y pointing down, positive angles turn clockwise on screen.
    Transform& rotate(float angle);
    /// Scales along x and y about the origin.
    Transform& scale(const Vector2f& factors);

    /// The point moved by this transform. Inline: the drawing moves every corner of
    /// every sprite through it.
    Vector2f transformPoint(const Vector2f& point) const
    {
        return Vector2f(m_matrix[0] * point.x + m_matrix[4] * point.y + m_matrix[12],
                        m_matrix[1] * point.x + m_matrix[5] * point.y + m_matrix[13]);
    }

    /// The axis-aligned bounding box of the transformed rectangle.
    FloatRect transformRect(const FloatRect& rect) const;

    /// Compares the nine values that carry the transform, as floats (a NaN makes two
    /// transforms unequal).
    bool operator==(const Transform& other) const;
    /// The opposite of ==.
    bool operator!=(const Transform& other) const { return !(*this == other); }

    /// The transform that changes nothing.
    static const Transform Identity;

private:
    float m_matrix[16];
};

/// The product: `right` applies first, then `left`.
inline Transform operator*(const Transform& left, const Transform& right)
{
    return Transform(left).combine(right);
}

/// Combines `right` into `left`, as Transform::combine.
inline Transform& operator*=(Transform& left, const Transform& right)
{
    return left.combine(right);
}

/// The point moved by the transform, as Transform::transformPoint.
inline Vector2f operator*(const Transform& transform, const Vector2f& point)
{
    return transform.transformPoint(point);
}
} // namespace zk
