#pragma once
// Puts the loaders' process-wide pointers and flags back to their initial null and 0,
// so that each test starts from a known state.

#include "gl/EntryPointTable.hpp"
#if defined(_WIN32)
#include "gl/WglFunctions.hpp"
#endif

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

#if defined(_WIN32)
inline void clearWglLoaderState()
{
    priv::WGLFLAG_VERSION_1_0 = 0;
    priv::wglGetExtensionsStringARB = nullptr;
    priv::wglGetExtensionsStringEXT = nullptr;
    for (const priv::ExtensionEntryPoints& extension : priv::wglExtensionTable)
    {
        *extension.flag = 0;
        clearEntryPoints(extension.entryPoints);
    }
}
#endif
} // namespace zk::test
