#include <zk/Transform.hpp>

#include "Angle.hpp"

#include <algorithm>

namespace zk
{
// Constant-initialised (the constructor is constexpr), so it is valid while other
// statics are being constructed.
const Transform Transform::Identity;

namespace
{
// The elements of the 4x4 matrix that a 2D transform sets; the others are those of the
// identity in every transform.
constexpr int meaningfulElements[] = {0, 1, 3, 4, 5, 7, 12, 13, 15};

// The 3x3 view of the matrix: element (row, column) of the 2D transform.
struct Matrix3
{
    // Steps of 4 move along a row. The third row and column of the 4x4 belong to z and are left
    // out, so 12 and 13 hold the translation.
    explicit Matrix3(const float* m) : a{{m[0], m[4], m[12]}, {m[1], m[5], m[13]}, {m[3], m[7], m[15]}} {}

    float a[3][3];
};
} // namespace

Transform Transform::getInverse() const
{
    const Matrix3 m(m_matrix);
    const auto& a = m.a;
    const float cofactor00 = a[2][2] * a[1][1] - a[2][1] * a[1][2];
    const float cofactor10 = -(a[2][2] * a[0][1] - a[2][1] * a[0][2]);
    const float cofactor20 = a[1][2] * a[0][1] - a[1][1] * a[0][2];
    const float determinant = a[0][0] * cofactor00 + a[1][0] * cofactor10 + a[2][0] * cofactor20;
    // A transform that flattens the plane, such as a scale by 0, has no inverse; the identity
    // stands in for it and avoids dividing by zero.
    if (determinant == 0.f)
        return Identity;

    return Transform(cofactor00 / determinant, cofactor10 / determinant, cofactor20 / determinant,
                     -(a[2][2] * a[1][0] - a[2][0] * a[1][2]) / determinant,
                     (a[2][2] * a[0][0] - a[2][0] * a[0][2]) / determinant,
                     -(a[1][2] * a[0][0] - a[1][0] * a[0][2]) / determinant,
                     (a[2][1] * a[1][0] - a[2][0] * a[1][1]) / determinant,
                     -(a[2][1] * a[0][0] - a[2][0] * a[0][1]) / determinant,
                     (a[1][1] * a[0][0] - a[1][0] * a[0][1]) / determinant);
}

Transform& Transform::combine(const Transform& other)
{
    // The product with the identity is the other transform itself (each element one
    // times itself plus zeros), and a drawable drawn with the default states combines
    // its own transform into the identity at every draw.
    if (*this == Identity)
    {
        // Element by element: the other transform has often just been written the same
        // way, and copying it in wider pieces would wait for those writes to land.
        for (int i : meaningfulElements)
            m_matrix[i] = other.m_matrix[i];
        return *this;
    }
    const Matrix3 l(m_matrix);
    const Matrix3 r(other.m_matrix);
    float product[3][3];
    // Summed left to right in single precision: draws must place pixels identically
    // wherever the same transform is built.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            product[i][j] = l.a[i][0] * r.a[0][j] + l.a[i][1] * r.a[1][j] + l.a[i][2] * r.a[2][j];

    *this = Transform(product[0][0], product[0][1], product[0][2], product[1][0], product[1][1], product[1][2],
                      product[2][0], product[2][1], product[2][2]);
    return *this;
}

Transform& Transform::translate(const Vector2f& offset)
{
    return combine(Transform(1, 0, offset.x, 0, 1, offset.y, 0, 0, 1));
}

Transform& Transform::rotate(float angle)
{
    const float radians = priv::toRadians(angle);
    const float c = priv::cosine(radians);
    const float s = priv::sine(radians);
    // The angle is in degrees: 90 takes (1, 0) to (0, 1), up to rounding, which is clockwise where
    // y points down.
    return combine(Transform(c, -s, 0, s, c, 0, 0, 0, 1));
}

Transform& Transform::scale(const Vector2f& factors)
{
    return combine(Transform(factors.x, 0, 0, 0, factors.y, 0, 0, 0, 1));
}

FloatRect Transform::transformRect(const FloatRect& rect) const
{
    const float right = rect.left + rect.width;
    const float bottom = rect.top + rect.height;
    // All four corners are needed, since a rotation can make any of them the extreme one. Turned
    // by 90 degrees, a 4x2 rectangle at the origin yields left -2, top 0, width 2, height 4.
    const Vector2f corners[] = {transformPoint({rect.left, rect.top}), transformPoint({right, rect.top}),
                                transformPoint({rect.left, bottom}), transformPoint({right, bottom})};
    Vector2f low = corners[0];
    Vector2f high = corners[0];
    for (const Vector2f& corner : corners)
    {
        low = Vector2f(std::min(low.x, corner.x), std::min(low.y, corner.y));
        high = Vector2f(std::max(high.x, corner.x), std::max(high.y, corner.y));
    }
    return FloatRect(low, high - low);
}

bool Transform::operator==(const Transform& other) const
{
    for (int i : meaningfulElements)
        if (m_matrix[i] != other.m_matrix[i])
            return false;
    return true;
}
} // namespace zk
