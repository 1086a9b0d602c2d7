#pragma once
// What a test reads and drives of the desktop that every program shares: the cursor's
// confinement, window areas on the screen, the clipboard's text and injected input.

#include <windows.h>

#include <cwchar>
#include <string>

namespace zk::test
{
/// The cursor's confinement; the whole virtual screen when there is none.
inline RECT cursorArea()
{
    RECT area{};
    GetClipCursor(&area);
    return area;
}

inline bool isCursorArea(const RECT& expected)
{
    const RECT area = cursorArea();
    return EqualRect(&area, &expected) != FALSE;
}

/// The window's client area in screen coordinates.
inline RECT clientOnScreen(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

/// The clipboard's CF_UNICODETEXT as another program reads it; "(busy)" when it cannot
/// be opened.
inline std::wstring clipboardUnicodeText()
{
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return L"(busy)";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT))
    {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

/// Puts CF_UNICODETEXT on the clipboard as another program does; false when it cannot.
inline bool putClipboardUnicodeText(HWND owner, const std::wstring& text)
{
    if (!OpenClipboard(owner))
        return false;
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::wmemcpy(static_cast<wchar_t*>(GlobalLock(block)), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    const bool put = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    CloseClipboard();
    return put;
}

/// A key press or release as a keyboard driver injects it (SendInput).
inline void sendKey(WORD virtualKey, WORD scanCode, bool down, bool extended = false)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = scanCode;
    input.ki.dwFlags = (extended ? KEYEVENTF_EXTENDEDKEY : 0) | (down ? 0 : KEYEVENTF_KEYUP);
    SendInput(1, &input, sizeof(input));
}

/// A mouse button event as a mouse driver injects it (SendInput).
inline void sendMouse(DWORD flags, DWORD data = 0)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    input.mi.mouseData = data;
    SendInput(1, &input, sizeof(input));
}
} // namespace zk::test
