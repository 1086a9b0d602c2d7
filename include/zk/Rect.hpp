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

    /// Whether the point lies inside: from the left and top edges (included) to the right
    /// and bottom ones (left out), whichever way a negative width or height turns it.
    constexpr bool contains(const Vector2<T>& point) const { return contains(point.x, point.y); }
    /// Whether (x, y) lies inside, as contains(point).
    constexpr bool contains(T x, T y) const
    {
        return lowest(left, width) <= x && x < highest(left, width) && lowest(top, height) <= y &&
               y < highest(top, height);
    }

    /// Whether the two rectangles share some area (touching edges share none).
    constexpr bool intersects(const Rect<T>& other) const
    {
        Rect<T> overlap;
        return intersects(other, overlap);
    }
    /// The same, and the shared area in `intersection` (the empty rectangle when none).
    constexpr bool intersects(const Rect<T>& other, Rect<T>& intersection) const
    {
        const T overlapLeft = greater(lowest(left, width), lowest(other.left, other.width));
        const T overlapTop = greater(lowest(top, height), lowest(other.top, other.height));
        const T overlapRight = lesser(highest(left, width), highest(other.left, other.width));
        const T overlapBottom = lesser(highest(top, height), highest(other.top, other.height));
        if (overlapLeft < overlapRight && overlapTop < overlapBottom)
        {
            intersection = Rect<T>(overlapLeft, overlapTop, overlapRight - overlapLeft, overlapBottom - overlapTop);
            return true;
        }
        intersection = Rect<T>();
        return false;
    }

    T left = T();   ///< x of the top-left corner
    T top = T();    ///< y of the top-left corner
    T width = T();  ///< extent along x
    T height = T(); ///< extent along y

private:
    // The two edges along one axis, in order: a negative extent runs left or up.
    static constexpr T lowest(T start, T extent) { return extent < T() ? start + extent : start; }
    static constexpr T highest(T start, T extent) { return extent < T() ? start : start + extent; }
    static constexpr T lesser(T a, T b) { return a < b ? a : b; }
    static constexpr T greater(T a, T b) { return a < b ? b : a; }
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
