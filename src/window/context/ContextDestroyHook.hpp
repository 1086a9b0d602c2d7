#pragma once
// What other modules may ask of the context registry: to be told whenever a context is
// destroyed, while it is still current, so that they can let go of what they keep for it.

#include <zk/Config.hpp>

namespace zk::priv
{
/// Called, with its argument, whenever any context is destroyed, while that context is
/// current: the moment to delete objects that belong to it alone.
using ContextDestroyCallback = void (*)(void* argument);

/// Registers `callback`, or gives it a new argument if it is registered already.
/// Exported from a DLL build: the graphics module registers its own.
ZK_WINDOW_API void addContextDestroyCallback(ContextDestroyCallback callback, void* argument);

/// Stops calling `callback`; one that is not registered is ignored.
ZK_WINDOW_API void removeContextDestroyCallback(ContextDestroyCallback callback);
} // namespace zk::priv
