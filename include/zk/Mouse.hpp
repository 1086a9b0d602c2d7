#pragma once

#include <zk/Config.hpp>

namespace zk
{
/// The mouse buttons a window reports.
enum class MouseButton : Uint32
{
    Left = 0,     ///< left button
    Right = 1,    ///< right button
    Middle = 2,   ///< middle button (wheel press)
    XButton1 = 3, ///< first extra button
    XButton2 = 4  ///< second extra button
};

/// The wheels a window reports.
enum class MouseWheel : Uint32
{
    VerticalWheel = 0,  ///< the usual wheel
    HorizontalWheel = 1 ///< a tilting wheel or a horizontal one
};
} // namespace zk
