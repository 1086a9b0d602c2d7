#pragma once

#include <zk/Keyboard.hpp>

#include <windows.h>

namespace zk::priv
{
/// The key a key message names under the current layout: wParam is the virtual-key code,
/// lParam the message's flags (scan code and extended flag).
Key virtualKeyToKey(WPARAM wParam, LPARAM lParam);

/// The physical key position of a key message. A synthesised message without a scan
/// code gets the one the layout gives its virtual-key code.
Scancode scanCodeToScancode(WPARAM wParam, LPARAM lParam);
} // namespace zk::priv
