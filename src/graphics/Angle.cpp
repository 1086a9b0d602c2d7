#include "Angle.hpp"

#include <cmath>

namespace zk::priv
{
float wrapDegrees(float angle)
{
    // The remainder is exact and takes the angle's sign, so -360 gives negative zero,
    // which compares equal to 0.
    float wrapped = static_cast<float>(std::fmod(static_cast<double>(angle), 360.0));
    if (wrapped < 0)
    {
        wrapped += 360.f;
        // NOTE: a remainder closer to zero than half a float step at 360 (say -1e-6)
        // rounds up to 360 itself, which is outside the range; the angle it stands for
        // is a hair below a full turn, so 0 is the float for it.
        if (wrapped >= 360.f)
            wrapped = 0.f;
    }
    return wrapped;
}

float toRadians(float degrees)
{
    return degrees * 3.1415927f / 180.f;
}

float cosine(float radians)
{
    return static_cast<float>(std::cos(static_cast<double>(radians)));
}

float sine(float radians)
{
    return static_cast<float>(std::sin(static_cast<double>(radians)));
}
} // namespace zk::priv
