#pragma once
// The benchmarks, each of which adds its rows to the one table (Measuring.hpp).

namespace zk::bench
{
/// 1 and 7: the demo's frame in the demo's order and grouped by panel, and the OpenGL
/// calls of its steady frame. False when the demo's pictures are not beside the program.
bool runDemoFrame();
/// 2, 3 and 4: sprites one by one and gathered, vertex arrays of three sizes, and the
/// same sprites drawn by the peer.
void runSprites();
/// 5: a frame of text against its quads in one vertex array.
void runText();
/// 6: from process start to the demo's first presented frame.
void runStartUp();
/// 8: pictures loaded into textures.
void runLoading();
} // namespace zk::bench
