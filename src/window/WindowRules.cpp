#include "WindowRules.hpp"

#include <zk/Err.hpp>
#include <zk/WindowStyle.hpp>

#include <algorithm>
#include <ostream>

namespace zk::priv
{
namespace
{
Uint32 windowed(Uint32 style)
{
    return style & ~static_cast<Uint32>(Style::Fullscreen);
}
} // namespace

WindowRequest applyWindowRules(VideoMode mode, Uint32 style, bool fullscreenTaken,
                               const std::vector<VideoMode>& fullscreenModes)
{
    if (style & Style::Fullscreen)
    {
        if (fullscreenTaken)
        {
            err() << "Creating two fullscreen windows is not allowed, switching to windowed mode" << std::endl;
            style = windowed(style);
        }
        else if (std::find(fullscreenModes.begin(), fullscreenModes.end(), mode) == fullscreenModes.end())
        {
            if (fullscreenModes.empty())
            {
                err() << "No fullscreen video mode is available, switching to windowed mode" << std::endl;
                style = windowed(style);
            }
            else
            {
                err() << "The requested video mode is not available, switching to a valid mode" << std::endl;
                mode = fullscreenModes.front();
            }
        }
    }
    if (style & (Style::Resize | Style::Close))
        style |= Style::Titlebar;
    return WindowRequest{mode, style};
}
} // namespace zk::priv
