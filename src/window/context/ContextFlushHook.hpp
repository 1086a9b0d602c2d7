#pragma once
// What the drawing layer may ask of the context registry and the windows: to be called
// before anything could find the draws it has gathered, and not yet sent, missing.

#include <zk/Config.hpp>

namespace zk::priv
{
/// Sends to OpenGL, in the context current on the calling thread, what a drawing layer
/// has gathered there without sending it yet.
using ContextFlushHook = void (*)();

/// The hook run on the calling thread before its current context changes or is
/// destroyed, before a window presents, and whenever a window is activated (a program
/// that takes the context for calls of its own must find the earlier draws sent). Null
/// for none. Exported from a DLL build: the graphics module sets its own.
ZK_WINDOW_API void setContextFlushHook(ContextFlushHook hook);
} // namespace zk::priv
