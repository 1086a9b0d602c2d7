#pragma once

#include <zk/Config.hpp>

namespace zk
{
/// The OpenGL calls a render target has made since it was created, by kind: what its
/// state cache let through. Read them before and after a frame to see what the frame
/// cost; state that was already in place is not sent again and does not count.
struct RenderStatistics
{
    Uint64 glStateResets = 0;         ///< full resets of the drawing state
    Uint64 viewApplies = 0;           ///< viewports and projections sent
    Uint64 blendModeApplies = 0;      ///< blend modes sent
    Uint64 textureBinds = 0;          ///< textures bound (or unbound)
    Uint64 modelViewLoads = 0;        ///< model-view matrices loaded
    Uint64 arrayPointerSets = 0;      ///< vertex array pointers set
    Uint64 texCoordArraySwitches = 0; ///< texture-coordinate arrays switched on or off
    Uint64 drawCalls = 0;             ///< draws sent
};
} // namespace zk
