#include "win32/VideoModeImpl.hpp"

#include <windows.h>

namespace zk::priv
{
namespace
{
DEVMODEW emptyDisplayMode()
{
    DEVMODEW mode{};
    // Windows needs dmSize filled in before the call to know which DEVMODEW layout it is given.
    mode.dmSize = sizeof(mode);
    mode.dmDriverExtra = 0;
    return mode;
}

VideoMode toVideoMode(const DEVMODEW& mode)
{
    return VideoMode(mode.dmPelsWidth, mode.dmPelsHeight, mode.dmBitsPerPel);
}
} // namespace

VideoMode VideoModeImpl::getDesktopMode()
{
    // On failure the record stays zeroed, which gives the mode (0, 0, 0).
    DEVMODEW mode = emptyDisplayMode();
    EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode);
    return toVideoMode(mode);
}

std::vector<VideoMode> VideoModeImpl::getFullscreenModes()
{
    std::vector<VideoMode> modes;
    for (DWORD index = 0;; ++index)
    {
        DEVMODEW mode = emptyDisplayMode();
        if (!EnumDisplaySettingsW(nullptr, index, &mode))
            break;
        modes.push_back(toVideoMode(mode));
    }
    return modes;
}
} // namespace zk::priv
