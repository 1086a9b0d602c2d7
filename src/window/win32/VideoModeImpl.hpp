#pragma once

#include <zk/VideoMode.hpp>

#include <vector>

namespace zk::priv
{
/// The primary display's modes as Windows reports them.
class VideoModeImpl
{
public:
    static VideoMode getDesktopMode();

    /// Every mode the display lists, in its order, repeats included (Windows lists one
    /// entry per refresh rate and orientation).
    static std::vector<VideoMode> getFullscreenModes();
};
} // namespace zk::priv
