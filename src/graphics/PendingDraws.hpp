#pragma once
// Render targets gather consecutive draws and send them together. Whatever could see
// them missing, or must come after them, sends them first through this.

namespace zk::priv
{
/// Sends the draws gathered on the calling thread (by whichever target gathered them)
/// to OpenGL, in the context current there.
void flushPendingDraws();

/// Sends them, and forgets which target the calling thread draws for: its current
/// context is about to change, or a program takes it for calls of its own. The next
/// draw finds its target's state again.
void leaveActiveTarget();
} // namespace zk::priv
