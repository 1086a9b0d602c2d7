#pragma once

#include <zk/Vector2.hpp>

namespace zk
{
/// An axis-aligned rectangle given by its top-left corner and its size. The rectangle
/// whose four fields are 0 is the empty rectangle, which some operations read as "all".
template <typename T>
struct Rect
{
    /// The empty rectangle (0, 0, 0, 0).
    constexpr Rect() = default;
    /// From the top-left corner and the size.
    constexpr Rect(T leftEdge, T topEdge, T widthValue, T heightValue)
        : left(leftEdge), top(topEdge), width(widthValue), height(heightValue)
    {
    }
    /// From the top-left corner and the size as vectors.
    constexpr Rect(const Vector2<T>& corner, const Vector2<T>& extent)
        : Rect(corner.x, corner.y, extent.x, extent.y)
    {
    }

    /// Converts each field with static_cast, so it is always written out.
    template <typename U>
    constexpr explicit Rect(const Rect<U>& other)
        : Rect(static_cast<T>(other.left), static_cast<T>(other.top), static_cast<T>(other.width),
               static_cast<T>(other.height))
    {
    }

    T left = T();   ///< x of the top-left corner
    T top = T();    ///< y of the top-left corner
    T width = T();  ///< extent along x
    T height = T(); ///< extent along y
};

template <typename T>
/// Equal when all four fields are.
constexpr bool operator==(const Rect<T>& l, const Rect<T>& r)
{
    return l.left == r.left && l.top == r.top && l.width == r.width && l.height == r.height;
}

template <typename T>
/// Differs in at least one field.
constexpr bool operator!=(const Rect<T>& l, const Rect<T>& r)
{
    return !(l == r);
}

using FloatRect = Rect<float>; ///< a rectangle of the drawing plane
using IntRect = Rect<int>;     ///< a rectangle of pixels
} // namespace zk
