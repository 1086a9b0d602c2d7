#pragma once

#include <windows.h>

namespace zk::priv
{
/// Loads a DLL from the system folder only, never through the default search order
/// (which would run a DLL of that name planted beside the program or in the working
/// directory). Null when the system folder has none.
HMODULE loadSystemLibrary(const wchar_t* fileName);
} // namespace zk::priv
