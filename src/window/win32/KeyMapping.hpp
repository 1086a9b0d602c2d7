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

/// The virtual-key code whose key state tells whether `key` is held: the left or right
/// one of each modifier pair. 0 for Key::Unknown.
int keyToVirtualKey(Key key);

/// Where a key position sits in the set-1 make codes.
struct ScanCode
{
    UINT code;     ///< 0 when no make code gives the position
    bool extended; ///< sent with the 0xE0 prefix
};

/// The make code of a key position: the inverse of scanCodeToScancode.
ScanCode scancodeToScanCode(Scancode position);

/// The layout's translation of codes, as MapVirtualKeyW gives it.
using LayoutMapping = UINT(WINAPI*)(UINT code, UINT mapType);

/// The virtual-key code whose key state tells whether the key at `position` is held:
/// what the layout puts there for the main block, the fixed meaning of the keypad and of
/// the keys sent with the 0xE0 prefix. 0 for a position no make code gives.
int positionToVirtualKey(Scancode position, LayoutMapping mapping);
} // namespace zk::priv
