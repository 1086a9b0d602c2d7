#include "ClipboardImpl.hpp"

#include <zk/Err.hpp>

#include "win32/SystemErrorText.hpp"

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>

namespace zk::priv
{
namespace
{
// Clipboard viewers, and Wine's bridge to the X selections, open the clipboard for a
// moment after each change: a short wait gets past them, a program that holds it longer
// is reported.
constexpr int openAttempts = 10;
constexpr DWORD attemptDelayMilliseconds = 5;

// The clipboard, open for the lifetime of the object. Putting data on it needs an owner
// window: a hidden message-only one of its own, which the system never shows.
class OpenClipboardScope
{
public:
    explicit OpenClipboardScope(bool withOwner)
    {
        if (withOwner)
            m_owner = CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
        for (int attempt = 0; attempt < openAttempts && !m_open; ++attempt)
        {
            if (attempt > 0)
                Sleep(attemptDelayMilliseconds);
            m_open = OpenClipboard(m_owner) != FALSE;
        }
        if (!m_open)
            reportLastError("Failed to open the clipboard: ");
    }
    ~OpenClipboardScope()
    {
        if (m_open)
            CloseClipboard();
        if (m_owner)
            DestroyWindow(m_owner);
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;

    bool isOpen() const { return m_open; }

private:
    HWND m_owner = nullptr;
    bool m_open = false;
};

// The text of a global block of UTF-16, up to its first NUL or its end, whichever comes
// first: another program's block need not be terminated.
String readText(HANDLE data)
{
    const auto* units = static_cast<const wchar_t*>(GlobalLock(data));
    if (!units)
        return String();
    const std::size_t capacity = GlobalSize(data) / sizeof(wchar_t);
    std::size_t length = 0;
    while (length < capacity && units[length] != L'\0')
        ++length;
    const std::wstring text(units, length);
    GlobalUnlock(data);
    return String(text.c_str());
}

HGLOBAL copyToGlobal(const std::wstring& text)
{
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!block)
        return nullptr;
    void* target = GlobalLock(block);
    if (!target)
    {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(target, text.c_str(), bytes);
    GlobalUnlock(block);
    return block;
}
} // namespace

String ClipboardImpl::getString()
{
    const OpenClipboardScope clipboard(false);
    if (!clipboard.isOpen())
        return String();
    HANDLE data = IsClipboardFormatAvailable(CF_UNICODETEXT) ? GetClipboardData(CF_UNICODETEXT) : nullptr;
    if (!data)
    {
        err() << "The clipboard holds no text" << std::endl;
        return String();
    }
    return readText(data);
}

bool ClipboardImpl::setString(const String& text)
{
    const OpenClipboardScope clipboard(true);
    if (!clipboard.isOpen())
        return false;
    HGLOBAL block = copyToGlobal(text.toWideString());
    if (!block || !EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, block))
    {
        reportLastError("Failed to put text on the clipboard: ");
        if (block)
            GlobalFree(block);
        return false;
    }
    // The system owns the block from here on.
    return true;
}
} // namespace zk::priv
