#pragma once

#include <zk/String.hpp>

#include <windows.h>

namespace zk::priv
{
/// The system's one-line text for a Win32 error code (as GetLastError returns it), or
/// "Unknown error." when the system has none. Win32 failures are reported as a fixed
/// message ending in ": " followed by this text.
String systemErrorText(DWORD code);

/// Writes one line to err: `message` (ending in ": ") and the system's text for the
/// calling thread's last error. Call it straight after the failed call.
void reportLastError(const char* message);
} // namespace zk::priv
