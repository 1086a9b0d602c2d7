#pragma once

#include <zk/Config.hpp>

namespace zk
{
/// The fixed limits of joystick input and the numbering of the axes.
namespace Joystick
{
enum : Uint32
{
    Count = 8,        ///< joystick slots, numbered 0 to 7
    ButtonCount = 32, ///< buttons per joystick, numbered 0 to 31
    AxisCount = 8     ///< axes per joystick
};

/// Index of an axis in every per-axis array. PovX and PovY carry the point-of-view hat
/// as a direction vector.
enum Axis : Uint32
{
    X = 0,
    Y = 1,
    Z = 2,
    R = 3,
    U = 4,
    V = 5,
    PovX = 6,
    PovY = 7
};
} // namespace Joystick
} // namespace zk
