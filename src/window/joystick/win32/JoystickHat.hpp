#pragma once

#include <zk/Joystick.hpp>

#include <cmath>

namespace zk::priv
{
constexpr float hatPi = 3.141592654f;

/// The hat as a direction of length 100: straight up is (0, 100), right is (100, 0).
/// Sine and cosine are taken in double precision and rounded before the scaling.
inline void setHatAngle(JoystickState& state, float angle)
{
    state.axes[Joystick::PovX] = static_cast<float>(std::sin(static_cast<double>(angle))) * 100.f;
    state.axes[Joystick::PovY] = static_cast<float>(std::cos(static_cast<double>(angle))) * 100.f;
}

inline void setHatCentred(JoystickState& state)
{
    state.axes[Joystick::PovX] = 0.f;
    state.axes[Joystick::PovY] = 0.f;
}
} // namespace zk::priv
