#pragma once

#include <windows.h>

namespace zk::priv
{
/// The system's two ways of declaring the process DPI-aware, as the library calls them;
/// tests put their own in place. A null entry is one the system does not offer.
struct DpiAwarenessFunctions
{
    HRESULT(WINAPI* setProcessDpiAwareness)(int awareness); ///< Shcore's, newer: per monitor
    BOOL(WINAPI* setProcessDPIAware)();                     ///< user32's, older: system-wide
};

/// Asks for per-monitor DPI awareness, else for the older system-wide awareness. A
/// refusal because the awareness is already settled is no failure. For the windows the
/// library creates: a program that gives the library a window of its own owns this choice.
void setProcessDpiAware();

/// Test seam: the functions the next requests call; null puts the system's back.
void setDpiAwarenessFunctions(const DpiAwarenessFunctions* functions);
} // namespace zk::priv
