#pragma once

#include <windows.h>

namespace zk::priv
{
/// The library's place in the procedure chain of a native window that it attached to.
/// There is one per window, however many library windows attach to it. When the last
/// one lets go, the window's former procedure goes back only if the library's is still
/// the window's procedure: somebody who subclassed the window after the library (the
/// host, or comctl32 for a tooltip) still calls it, so it stays and forwards every
/// message until its procedure is the window's again, and only then steps out.
class WindowSubclassWin32
{
public:
    /// Puts `procedure` in front of the window's own procedure, or joins the place it
    /// already has. False when the system refuses (a window of another process); the
    /// reason is then in GetLastError.
    static bool attach(HWND window, WNDPROC procedure);

    /// One library window fewer on this window; the last one out takes the library's
    /// procedure out of the chain when it can.
    static void detach(HWND window);

    /// The procedure that the library's replaced on this window; null when it replaced
    /// none (a window whose own procedure it is).
    static WNDPROC next(HWND window);

    /// To be called by the library's procedure after each message it passed on: steps
    /// out of a chain that has become free, and forgets a window at WM_NCDESTROY.
    static void afterMessage(HWND window, UINT message);
};
} // namespace zk::priv
