#pragma once
// What other modules may ask of the context registry: to be told whenever a context is
// destroyed, while it is still current, so that they can let go of what they keep for it.

#include <zk/Config.hpp>

namespace zk::priv
{
/// Called, with its argument and the dying context's id, whenever any context is
/// destroyed: the moment to delete objects that belong to it alone. The dying context is
/// current on the calling thread unless it is current on another thread, which only lets
/// go of it later: then nothing is made current for the callbacks, and only the id tells
/// them which context goes.
using ContextDestroyCallback = void (*)(void* argument, Uint64 contextId);

/// Registers `callback`, or gives it a new argument if it is registered already.
/// Exported from a DLL build: the graphics module registers its own.
ZK_WINDOW_API void addContextDestroyCallback(ContextDestroyCallback callback, void* argument);

/// Stops calling `callback`; one that is not registered is ignored.
ZK_WINDOW_API void removeContextDestroyCallback(ContextDestroyCallback callback);
} // namespace zk::priv
