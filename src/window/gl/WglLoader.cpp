#include "gl/WglLoader.hpp"

#include "gl/EntryPointTable.hpp"

#include <mutex>

namespace zk::priv
{
namespace
{
// Contexts are made on any thread: a caller that comes while another loads waits for
// it. The loading takes no lock of its own (its look-ups take none).
std::once_flag wglLoadedWithoutDevice;
std::once_flag wglLoadedForDevice;

template <typename Pointer>
Pointer lookUp(GlLoadFunction load, void* userData, const char* name)
{
    return reinterpret_cast<Pointer>(load(userData, name));
}

// Asked anew for every extension, as the loader always has.
const char* extensionString(HDC deviceContext)
{
    const HDC allBitsSet = reinterpret_cast<HDC>(INVALID_HANDLE_VALUE);
    if (wglGetExtensionsStringARB && deviceContext != allBitsSet)
        return wglGetExtensionsStringARB(deviceContext);
    // The ARB query is available but the handle asks for the EXT one, which may be
    // missing: then there is no string to search.
    return wglGetExtensionsStringEXT ? wglGetExtensionsStringEXT() : nullptr;
}

void runOnce(std::once_flag& done, HDC deviceContext)
{
    std::call_once(done, [deviceContext] {
        GlLookupFunction lookup = &lookupGlEntryPoint;
        loadWglEntryPoints(deviceContext, &loadThroughLookup, &lookup);
    });
}
} // namespace

int loadWglEntryPoints(HDC deviceContext, GlLoadFunction load, void* userData)
{
    wglGetExtensionsStringARB =
        lookUp<decltype(wglGetExtensionsStringARB)>(load, userData, "wglGetExtensionsStringARB");
    wglGetExtensionsStringEXT =
        lookUp<decltype(wglGetExtensionsStringEXT)>(load, userData, "wglGetExtensionsStringEXT");
    if (!wglGetExtensionsStringARB && !wglGetExtensionsStringEXT)
        return 0;

    WGLFLAG_VERSION_1_0 = 1;
    for (const ExtensionEntryPoints& extension : wglExtensionTable)
        *extension.flag = hasExtensionToken(extensionString(deviceContext), extension.name) ? 1 : 0;

    for (const ExtensionEntryPoints& extension : wglExtensionTable)
    {
        if (*extension.flag)
            loadEntryPoints(extension.entryPoints, load, userData);
    }
    return 10000;
}

void initWglExtensions()
{
    runOnce(wglLoadedWithoutDevice, nullptr);
}

void initWglExtensionsForDevice(HDC deviceContext)
{
    runOnce(wglLoadedForDevice, deviceContext);
}
} // namespace zk::priv
