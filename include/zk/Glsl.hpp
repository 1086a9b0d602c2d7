#pragma once

#include <zk/Color.hpp>
#include <zk/Transform.hpp>
#include <zk/Vector2.hpp>

#include <algorithm>
#include <type_traits>

/// The values a shader's uniforms take, one type for each GLSL type (see Shader::setUniform).
namespace zk::Glsl
{
/// Three components: a vec3, ivec3 or bvec3.
template <typename T>
struct Vector3
{
    /// All zero.
    constexpr Vector3() = default;
    /// From its three components.
    constexpr Vector3(T xValue, T yValue, T zValue) : x(xValue), y(yValue), z(zValue) {}

    T x = T(); ///< first component
    T y = T(); ///< second component
    T z = T(); ///< third component
};

/// Four components: a vec4, ivec4 or bvec4.
template <typename T>
struct Vector4
{
    /// All zero.
    constexpr Vector4() = default;
    /// From its four components.
    constexpr Vector4(T xValue, T yValue, T zValue, T wValue) : x(xValue), y(yValue), z(zValue), w(wValue) {}
    /// A colour as red, green, blue and alpha: from 0 to 1 for a vec4, from 0 to 255 for an
    /// ivec4, as GLSL reads colours.
    constexpr explicit Vector4(const Color& color)
        : x(channel(color.r)), y(channel(color.g)), z(channel(color.b)), w(channel(color.a))
    {
    }

    T x = T(); ///< first component (red of a colour)
    T y = T(); ///< second component (green)
    T z = T(); ///< third component (blue)
    T w = T(); ///< fourth component (alpha)

private:
    static constexpr T channel(Uint8 value)
    {
        if constexpr (std::is_floating_point_v<T>)
            return static_cast<T>(value) / T(255);
        else
            return static_cast<T>(value);
    }
};

using Vec2 = Vector2<float>; ///< vec2
using Vec3 = Vector3<float>; ///< vec3
using Vec4 = Vector4<float>; ///< vec4
using Ivec2 = Vector2<int>;  ///< ivec2
using Ivec3 = Vector3<int>;  ///< ivec3
using Ivec4 = Vector4<int>;  ///< ivec4
using Bvec2 = Vector2<bool>; ///< bvec2
using Bvec3 = Vector3<bool>; ///< bvec3
using Bvec4 = Vector4<bool>; ///< bvec4

/// A mat3, column by column.
struct Mat3
{
    /// Nine values, column by column.
    explicit Mat3(const float* columns) { std::copy(columns, columns + 9, array); }
    /// The 3x3 matrix of a 2D transform, which maps (x, y, 1) as the transform maps (x, y).
    Mat3(const Transform& transform)
    {
        const float* m = transform.getMatrix();
        const float columns[9] = {m[0], m[1], m[3], m[4], m[5], m[7], m[12], m[13], m[15]};
        std::copy(columns, columns + 9, array);
    }

    float array[9] = {}; ///< the values, column by column
};

/// A mat4, column by column.
struct Mat4
{
    /// Sixteen values, column by column.
    explicit Mat4(const float* columns) { std::copy(columns, columns + 16, array); }
    /// The 4x4 matrix of a 2D transform, as the drawing layer loads it for OpenGL.
    Mat4(const Transform& transform) : Mat4(transform.getMatrix()) {}

    float array[16] = {}; ///< the values, column by column
};
} // namespace zk::Glsl
