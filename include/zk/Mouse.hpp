#pragma once

#include <zk/Config.hpp>

namespace zk
{
/// The mouse buttons a window reports.
enum class MouseButton : Uint32
{
    Left = 0,
    Right = 1,
    Middle = 2,
    XButton1 = 3,
    XButton2 = 4
};

/// The wheels a window reports.
enum class MouseWheel : Uint32
{
    VerticalWheel = 0,
    HorizontalWheel = 1
};
} // namespace zk
