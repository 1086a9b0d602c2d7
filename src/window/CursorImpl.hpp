#pragma once
// The platform's native mouse cursor behind the public Cursor.

#if defined(_WIN32)
#include "win32/CursorImpl.hpp"
#else
#error "zk has mouse cursors only for Windows so far"
#endif
