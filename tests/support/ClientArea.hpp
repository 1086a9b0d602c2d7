#pragma once
// Sizing a top-level window as a host program does it, by its client area.

#include <windows.h>

namespace zk::test
{
/// Gives a top-level window the outer size whose client area is width x height, with
/// SetWindowPos; `flags` go with SWP_NOZORDER (SWP_NOMOVE, the default, keeps it where
/// it is; 0 moves it to the screen's top-left corner).
inline void setClientSize(HWND window, int width, int height, UINT flags = SWP_NOMOVE)
{
    RECT outer = {0, 0, width, height};
    AdjustWindowRect(&outer, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE);
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top, flags | SWP_NOZORDER);
}
} // namespace zk::test
