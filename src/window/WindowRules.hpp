#pragma once

#include <zk/Vector2.hpp>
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
/// False, with a line on err, for a client size without pixels: the system would make a
/// window of another size than asked without a word.
bool checkWindowSize(Vector2u size);

/// Writes a line on err when the system gave a window another client size than asked
/// (it keeps windows with a title bar wide enough for their buttons).
void reportSizeTaken(Vector2u requested, Vector2u given);

WindowRequest applyWindowRules(VideoMode mode, Uint32 style, bool fullscreenTaken,
                               const std::vector<VideoMode>& fullscreenModes);
} // namespace zk::priv
