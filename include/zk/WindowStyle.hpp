#pragma once

#include <zk/Config.hpp>

namespace zk
{
/// Bits of a window's style, combined with |.
namespace Style
{
enum : Uint32
{
    None = 0,      ///< no frame, no caption: a plain popup
    Titlebar = 1,  ///< a caption with a minimise box
    Resize = 2,    ///< a resizing border and a maximise box (implies Titlebar)
    Close = 4,     ///< a system menu with a close box (implies Titlebar)
    Fullscreen = 8 ///< switches the display to the window's mode; one window at a time
};
} // namespace Style
} // namespace zk
