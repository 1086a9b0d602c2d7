#pragma once

#if defined(_WIN32)
// The type behind HWND, declared without <windows.h> so that public headers stay free of it.
struct HWND__;
#endif

namespace zk
{
#if defined(_WIN32)
/// The native window handle: an HWND.
using WindowHandle = HWND__*;
#endif
} // namespace zk
