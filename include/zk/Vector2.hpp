#pragma once

namespace zk
{
/// A two-component vector: a position, a size or an offset.
template <typename T>
struct Vector2
{
    constexpr Vector2() = default;
    constexpr Vector2(T xValue, T yValue) : x(xValue), y(yValue) {}

    /// Converts each component with static_cast, so it is always written out.
    template <typename U>
    constexpr explicit Vector2(const Vector2<U>& other) : x(static_cast<T>(other.x)), y(static_cast<T>(other.y))
    {
    }

    T x = T();
    T y = T();
};

template <typename T>
constexpr Vector2<T> operator-(const Vector2<T>& v)
{
    return Vector2<T>(-v.x, -v.y);
}

template <typename T>
constexpr Vector2<T> operator+(const Vector2<T>& l, const Vector2<T>& r)
{
    return Vector2<T>(l.x + r.x, l.y + r.y);
}

template <typename T>
constexpr Vector2<T> operator-(const Vector2<T>& l, const Vector2<T>& r)
{
    return Vector2<T>(l.x - r.x, l.y - r.y);
}

template <typename T>
constexpr Vector2<T> operator*(const Vector2<T>& v, T factor)
{
    return Vector2<T>(v.x * factor, v.y * factor);
}

template <typename T>
constexpr Vector2<T> operator*(T factor, const Vector2<T>& v)
{
    return v * factor;
}

template <typename T>
constexpr Vector2<T> operator/(const Vector2<T>& v, T divisor)
{
    return Vector2<T>(v.x / divisor, v.y / divisor);
}

template <typename T>
constexpr Vector2<T>& operator+=(Vector2<T>& l, const Vector2<T>& r)
{
    return l = l + r;
}

template <typename T>
constexpr Vector2<T>& operator-=(Vector2<T>& l, const Vector2<T>& r)
{
    return l = l - r;
}

template <typename T>
constexpr bool operator==(const Vector2<T>& l, const Vector2<T>& r)
{
    return l.x == r.x && l.y == r.y;
}

template <typename T>
constexpr bool operator!=(const Vector2<T>& l, const Vector2<T>& r)
{
    return !(l == r);
}

using Vector2f = Vector2<float>;
using Vector2i = Vector2<int>;
using Vector2u = Vector2<unsigned int>;
} // namespace zk
