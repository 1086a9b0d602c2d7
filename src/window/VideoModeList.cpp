#include "VideoModeList.hpp"

#include <algorithm>
#include <functional>

namespace zk::priv
{
std::vector<VideoMode> makeFullscreenModeList(const std::vector<VideoMode>& reported)
{
    std::vector<VideoMode> modes;
    for (const VideoMode& mode : reported)
        if (std::find(modes.begin(), modes.end(), mode) == modes.end())
            modes.push_back(mode);
    // The entries are unique, so the order is total and needs no tie-break.
    std::sort(modes.begin(), modes.end(), std::greater<VideoMode>());
    return modes;
}
} // namespace zk::priv
