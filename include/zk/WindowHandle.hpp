#pragma once

#if defined(_WIN32)
// The type behind HWND, declared without <windows.h> so that public headers stay free of it.
// The name is reserved for the implementation, which is what <windows.h> is here.
struct HWND__; // NOLINT(bugprone-reserved-identifier)
#endif

namespace zk
{
#if defined(_WIN32)
/// The native window handle: an HWND.
using WindowHandle = HWND__*;
#endif
} // namespace zk
