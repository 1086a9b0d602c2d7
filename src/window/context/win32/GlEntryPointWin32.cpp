#include "context/win32/GlEntryPointWin32.hpp"

#include <atomic>
#include <cstdint>

namespace zk::priv
{
namespace
{
// NOTE: wglGetProcAddress is documented to answer null for a command it does not
// know, but drivers also answer 1, 2, 3 or -1; and it never knows the OpenGL 1.1
// functions, which only the system module exports. All five answers mean "ask there".
bool isFailureAnswer(PROC address)
{
    const std::intptr_t value = reinterpret_cast<std::intptr_t>(address);
    return value == 0 || value == 1 || value == 2 || value == 3 || value == -1;
}

// Only ever set to the one handle of the module, so threads may race to set it.
std::atomic<HMODULE> openGlModule{nullptr};

// The module is linked into every program that uses the window module, so it is
// already loaded: taking the loaded one never searches the disk for a DLL of that name.
HMODULE systemOpenGlModule()
{
    HMODULE module = openGlModule.load();
    if (!module)
    {
        module = GetModuleHandleA("OpenGL32.dll");
        if (module)
            openGlModule.store(module);
    }
    return module;
}
} // namespace

GlFunctionPointer lookupGlEntryPointThrough(WglProcAddressFunction driverLookup, const char* name)
{
    const PROC address = driverLookup(name);
    if (!isFailureAnswer(address))
        return reinterpret_cast<GlFunctionPointer>(address);

    const HMODULE module = systemOpenGlModule();
    if (!module)
        return nullptr;
    return reinterpret_cast<GlFunctionPointer>(GetProcAddress(module, name));
}

GlFunctionPointer lookupGlEntryPoint(const char* name)
{
    return lookupGlEntryPointThrough(&wglGetProcAddress, name);
}
} // namespace zk::priv
