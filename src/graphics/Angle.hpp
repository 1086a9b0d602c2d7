#pragma once

namespace zk::priv
{
/// The angle in degrees brought into [0, 360).
float wrapDegrees(float angle);

/// Degrees to radians in single precision, with pi as a float; the multiplication comes
/// before the division, so results match to the last bit wherever this is used.
float toRadians(float degrees);

/// Cosine and sine taken in double precision, rounded to float.
float cosine(float radians);
float sine(float radians);
} // namespace zk::priv
