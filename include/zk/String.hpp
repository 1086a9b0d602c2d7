#pragma once

#include <zk/Config.hpp>

#include <cstddef>
#include <locale>
#include <string>

namespace zk
{
/// Text held as Unicode code points, one per 32-bit unit, with conversions to and from
/// narrow text (bytes read through a locale) and wide text (UTF-16, as the wide Win32
/// functions take and return it).
class ZK_SYSTEM_API String
{
public:
    String() = default;

    /// Each byte is widened through the locale into one code point. Null gives "".
    String(const char* text, const std::locale& locale = std::locale());
    String(const std::string& text, const std::locale& locale = std::locale());

    /// UTF-16: a valid surrogate pair becomes one code point; a lone surrogate is kept
    /// as the code point of its unit. Null gives "".
    String(const wchar_t* text);
    String(const std::wstring& text);

    String(const std::u32string& codePoints);

    /// One byte per code point, narrowed through the locale; a character the locale
    /// cannot represent becomes a zero byte, so the length always matches getSize().
    std::string toAnsiString(const std::locale& locale = std::locale()) const;

    /// UTF-16: code points above 0xFFFF become surrogate pairs; surrogate code points
    /// and values above 0x10FFFF, which UTF-16 cannot carry, are left out.
    std::wstring toWideString() const;

    const std::u32string& toUtf32() const { return m_string; }

    std::size_t getSize() const { return m_string.size(); }
    bool isEmpty() const { return m_string.empty(); }
    char32_t operator[](std::size_t index) const { return m_string[index]; }

    friend bool operator==(const String& left, const String& right) { return left.m_string == right.m_string; }
    friend bool operator!=(const String& left, const String& right) { return !(left == right); }

private:
    void appendNarrow(const char* begin, const char* end, const std::locale& locale);
    void appendWide(const wchar_t* begin, const wchar_t* end);

    std::u32string m_string;
};
} // namespace zk
