#pragma once

#include "support/ChildProcess.hpp"

#include <windows.h>

#include <functional>
#include <string>

namespace zk::test
{
/// The text of a window's title, as GetWindowTextA gives it (at most 255 characters).
std::string windowText(HWND window);
/// The window's class name.
std::string windowClassName(HWND window);

/// Waits until the program shows a top-level window for which isWanted is true, and
/// returns it; null when the timeout passes or the program ends first. Only the
/// program's own visible windows are shown to isWanted.
HWND waitForProcessWindow(const ChildProcess& program, DWORD timeoutMilliseconds,
                          const std::function<bool(HWND)>& isWanted);
} // namespace zk::test
