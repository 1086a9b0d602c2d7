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

bool checkWindowSize(Vector2u size)
{
    if (size.x != 0 && size.y != 0)
        return true;
    err() << "Refused a window size of " << size.x << "x" << size.y
          << ": a window needs at least one pixel each way" << std::endl;
    return false;
}

void reportSizeTaken(Vector2u requested, Vector2u given)
{
    if (given != requested)
        err() << "The system gave the window a client area of " << given.x << "x" << given.y << " instead of "
              << requested.x << "x" << requested.y << std::endl;
}

WindowRequest applyWindowRules(VideoMode mode, Uint32 style, bool fullscreenTaken,
                               const std::vector<VideoMode>& fullscreenModes)
{
    if (style & Style::Fullscreen)
    {
        if (fullscreenTaken)
        {
            err() << "Creating two fullscreen windows is not allowed, switching to windowed mode" << std::endl;
            // The requested mode stays as it is: the display's list limits only fullscreen
            // windows.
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
    // Either flag is enough: Resize alone comes out as Resize with Titlebar.
    if (style & (Style::Resize | Style::Close))
        style |= Style::Titlebar;
    return WindowRequest{mode, style};
}
} // namespace zk::priv
