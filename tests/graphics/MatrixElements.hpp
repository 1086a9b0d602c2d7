#pragma once

#include <zk/Transform.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace zk::test
{
/// The 3x3 matrix of a transform, row by row, read from the OpenGL-ordered floats.
inline std::array<float, 9> rows(const Transform& transform)
{
    const float* m = transform.getMatrix();
    return {m[0], m[4], m[12], m[1], m[5], m[13], m[3], m[7], m[15]};
}

/// Element-wise comparison within a tolerance, for results that went through
/// trigonometry or division.
inline ::testing::AssertionResult near(const Transform& actual, const Transform& expected, float tolerance = 1e-4f)
{
    const auto a = rows(actual);
    const auto e = rows(expected);
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(std::abs(a[i] - e[i]) <= tolerance))
            return ::testing::AssertionFailure()
                   << "element " << i / 3 << "," << i % 3 << " is " << a[i] << ", expected " << e[i];
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult near(const Vector2f& actual, const Vector2f& expected, float tolerance = 1e-4f)
{
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") instead of (" << expected.x << ", " << expected.y << ")";
}
} // namespace zk::test
