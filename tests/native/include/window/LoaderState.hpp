#pragma once
// The native build's stand-in for tests/window/LoaderState.hpp: the same reset of the
// GL loader's pointers and flags, without the WGL half, which needs windows.h.

#include "window/gl/EntryPointTable.hpp"

namespace zk::test
{
inline void clearEntryPoints(const priv::EntryPointList& list)
{
    for (std::size_t i = 0; i < list.count; ++i)
        priv::writeEntryPoint(list.entries[i], nullptr);
}

inline void clearGlLoaderState()
{
    for (const priv::GlVersionEntryPoints& version : priv::glVersionTable)
    {
        *version.flag = 0;
        clearEntryPoints(version.entryPoints);
    }
    for (const priv::ExtensionEntryPoints& extension : priv::glExtensionTable)
    {
        *extension.flag = 0;
        clearEntryPoints(extension.entryPoints);
    }
}
} // namespace zk::test
