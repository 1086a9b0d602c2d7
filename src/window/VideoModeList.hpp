#pragma once

#include <zk/VideoMode.hpp>

#include <vector>

namespace zk::priv
{
/// The modes a display reported, in its order, made into the list of fullscreen modes:
/// each mode once (displays report one entry per refresh rate, orientation and so on)
/// and best first.
std::vector<VideoMode> makeFullscreenModeList(const std::vector<VideoMode>& reported);
} // namespace zk::priv
