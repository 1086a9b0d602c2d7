#include "win32/DpiAwareness.hpp"

#include "win32/SystemLibrary.hpp"

#include <zk/Err.hpp>

#include <ostream>

namespace zk::priv
{
namespace
{
constexpr HRESULT invalidArgument = static_cast<HRESULT>(0x80070057L);
constexpr int perMonitorDpiAware = 2;

using GenericFunction = void (*)();
using SetProcessDpiAwarenessFunction = HRESULT(WINAPI*)(int);
using SetProcessDPIAwareFunction = BOOL(WINAPI*)();

const DpiAwarenessFunctions* replacement = nullptr;

template <typename Function>
Function lookUp(HMODULE module, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<GenericFunction>(GetProcAddress(module, name)));
}

void reportDpiFailure()
{
    err() << "Failed to set process DPI awareness" << std::endl;
}

// True when the request settled the matter (granted, or already decided before).
bool askPerMonitor(SetProcessDpiAwarenessFunction setAwareness)
{
    if (!setAwareness)
        return false;
    if (setAwareness(perMonitorDpiAware) == invalidArgument)
    {
        reportDpiFailure();
        return false;
    }
    return true;
}

bool setPerMonitorDpiAware()
{
    if (replacement)
        return askPerMonitor(replacement->setProcessDpiAwareness);
    HMODULE shcore = loadSystemLibrary(L"Shcore.dll");
    if (!shcore)
        return false;
    const bool settled = askPerMonitor(lookUp<SetProcessDpiAwarenessFunction>(shcore, "SetProcessDpiAwareness"));
    FreeLibrary(shcore);
    return settled;
}

SetProcessDPIAwareFunction systemWideRequest()
{
    if (replacement)
        return replacement->setProcessDPIAware;
    // user32 is linked in, so it is already loaded: no search, and no reference to free.
    return lookUp<SetProcessDPIAwareFunction>(GetModuleHandleW(L"user32.dll"), "SetProcessDPIAware");
}
} // namespace

void setProcessDpiAware()
{
    if (setPerMonitorDpiAware())
        return;
    const SetProcessDPIAwareFunction setAware = systemWideRequest();
    if (setAware && !setAware())
        reportDpiFailure();
}

void setDpiAwarenessFunctions(const DpiAwarenessFunctions* functions)
{
    replacement = functions;
}
} // namespace zk::priv
