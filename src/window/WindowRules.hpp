#pragma once

#include <zk/VideoMode.hpp>

#include <vector>

namespace zk::priv
{
/// What a window creation really asks of the platform once the library's rules apply.
struct WindowRequest
{
    VideoMode mode;
    Uint32 style;
};

/// One fullscreen window at a time, and only in a mode the display offers (else the best
/// one it offers, or a windowed window when it offers none); Resize and Close need a
/// title bar. Writes one line to err for each fallback taken.
WindowRequest applyWindowRules(VideoMode mode, Uint32 style, bool fullscreenTaken,
                               const std::vector<VideoMode>& fullscreenModes);
} // namespace zk::priv
