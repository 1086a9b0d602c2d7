#include <zk/VideoMode.hpp>

#include "VideoModeList.hpp"
#include "win32/VideoModeImpl.hpp"

#include <algorithm>

namespace zk
{
VideoMode::VideoMode(Uint32 modeWidth, Uint32 modeHeight, Uint32 modeBitsPerPixel)
    : width(modeWidth), height(modeHeight), bitsPerPixel(modeBitsPerPixel)
{
}

VideoMode VideoMode::getDesktopMode()
{
    return priv::VideoModeImpl::getDesktopMode();
}

const std::vector<VideoMode>& VideoMode::getFullscreenModes()
{
    // Filled on the first call that finds modes and never changed after, so references
    // handed out stay valid. Not locked: windows are created on one thread, which is
    // also the first to ask.
    static std::vector<VideoMode> modes;
    if (modes.empty())
        modes = priv::makeFullscreenModeList(priv::VideoModeImpl::getFullscreenModes());
    return modes;
}

bool VideoMode::isValid() const
{
    const std::vector<VideoMode>& modes = getFullscreenModes();
    return std::find(modes.begin(), modes.end(), *this) != modes.end();
}
} // namespace zk
