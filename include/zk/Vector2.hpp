#pragma once

namespace zk
{
/// A two-component vector: a position, a size or an offset.
template <typename T>
struct Vector2
{
    /// (0, 0).
    constexpr Vector2() = default;
    /// From its two components.
    constexpr Vector2(T xValue, T yValue) : x(xValue), y(yValue) {}

    /// Converts each component with static_cast, so it is always written out.
    template <typename U>
    constexpr explicit Vector2(const Vector2<U>& other) : x(static_cast<T>(other.x)), y(static_cast<T>(other.y))
    {
    }

    T x = T(); ///< horizontal component, to the right
    T y = T(); ///< vertical component, downwards on screen
};

template <typename T>
/// Both components negated.
constexpr Vector2<T> operator-(const Vector2<T>& v)
{
    return Vector2<T>(-v.x, -v.y);
}

template <typename T>
/// The sum, component by component.
constexpr Vector2<T> operator+(const Vector2<T>& l, const Vector2<T>& r)
{
    return Vector2<T>(l.x + r.x, l.y + r.y);
}

template <typename T>
/// The difference, component by component.
constexpr Vector2<T> operator-(const Vector2<T>& l, const Vector2<T>& r)
{
    return Vector2<T>(l.x - r.x, l.y - r.y);
}

template <typename T>
/// Both components multiplied by `factor`.
constexpr Vector2<T> operator*(const Vector2<T>& v, T factor)
{
    return Vector2<T>(v.x * factor, v.y * factor);
}

template <typename T>
/// Both components multiplied by `factor`.
constexpr Vector2<T> operator*(T factor, const Vector2<T>& v)
{
    return v * factor;
}

template <typename T>
/// Both components divided by `divisor`.
constexpr Vector2<T> operator/(const Vector2<T>& v, T divisor)
{
    return Vector2<T>(v.x / divisor, v.y / divisor);
}

template <typename T>
/// Adds `r` to `l`.
constexpr Vector2<T>& operator+=(Vector2<T>& l, const Vector2<T>& r)
{
    return l = l + r;
}

template <typename T>
/// Subtracts `r` from `l`.
constexpr Vector2<T>& operator-=(Vector2<T>& l, const Vector2<T>& r)
{
    return l = l - r;
}

template <typename T>
/// Multiplies both components by `factor`.
constexpr Vector2<T>& operator*=(Vector2<T>& v, T factor)
{
    return v = v * factor;
}

template <typename T>
/// Divides both components by `divisor`.
constexpr Vector2<T>& operator/=(Vector2<T>& v, T divisor)
{
    return v = v / divisor;
}

template <typename T>
/// Equal when both components are.
constexpr bool operator==(const Vector2<T>& l, const Vector2<T>& r)
{
    return l.x == r.x && l.y == r.y;
}

template <typename T>
/// Differs in at least one component.
constexpr bool operator!=(const Vector2<T>& l, const Vector2<T>& r)
{
    return !(l == r);
}

using Vector2f = Vector2<float>;        ///< positions and sizes in the drawing plane
using Vector2i = Vector2<int>;          ///< signed pixel positions
using Vector2u = Vector2<unsigned int>; ///< sizes in pixels
} // namespace zk
