#include "win32/SystemErrorText.hpp"

#include <zk/Err.hpp>

#include <ostream>
#include <string>

namespace zk::priv
{
namespace
{
// Owns a buffer that FormatMessageW allocated.
class LocalBuffer
{
public:
    LocalBuffer() = default;
    LocalBuffer(const LocalBuffer&) = delete;
    LocalBuffer& operator=(const LocalBuffer&) = delete;
    ~LocalBuffer()
    {
        if (m_text)
            LocalFree(m_text);
    }

    // Where FormatMessageW stores the address of the buffer it allocates.
    LPWSTR receiver() { return reinterpret_cast<LPWSTR>(&m_text); }
    const wchar_t* text() const { return m_text; }

private:
    wchar_t* m_text = nullptr;
};
} // namespace

String systemErrorText(DWORD code)
{
    // One line of the system's own text, in a buffer the system allocates.
    const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS |
                        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_MAX_WIDTH_MASK;
    LocalBuffer buffer;
    const DWORD length = FormatMessageW(flags, nullptr, code, 0, buffer.receiver(), 256, nullptr);
    if (length == 0)
        return String("Unknown error.");
    // The line breaks that end the system's texts come out as spaces.
    std::wstring text(buffer.text(), length);
    text.erase(text.find_last_not_of(L' ') + 1);
    return String(text);
}

void reportLastError(const char* message)
{
    const DWORD code = GetLastError();
    err() << message << systemErrorText(code).toAnsiString() << std::endl;
}
} // namespace zk::priv
