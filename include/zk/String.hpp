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
    /// The empty string.
    String() = default;

    /// Each byte is widened through the locale into one code point. Null gives "".
    String(const char* text, const std::locale& locale = std::locale());
    /// As the `const char*` form, for the whole string.
    String(const std::string& text, const std::locale& locale = std::locale());

    /// UTF-16: a valid surrogate pair becomes one code point; a lone surrogate is kept
    /// as the code point of its unit. Null gives "".
    String(const wchar_t* text);
    /// As the `const wchar_t*` form, for the whole string.
    String(const std::wstring& text);

    /// Takes the code points as they are.
    String(const std::u32string& codePoints);

    /// One byte per code point, narrowed through the locale; a character the locale
    /// cannot represent becomes a zero byte, so the length always matches getSize().
    std::string toAnsiString(const std::locale& locale = std::locale()) const;

    /// UTF-16: code points above 0xFFFF become surrogate pairs; surrogate code points
    /// and values above 0x10FFFF, which UTF-16 cannot carry, are left out.
    std::wstring toWideString() const;

    /// The code points themselves.
    const std::u32string& toUtf32() const { return m_string; }

    /// The number of code points.
    std::size_t getSize() const { return m_string.size(); }
    /// Whether there is no code point.
    bool isEmpty() const { return m_string.empty(); }
    /// The code point at `index`, which must be below getSize().
    char32_t operator[](std::size_t index) const { return m_string[index]; }

    /// Equal when the code points are.
    friend bool operator==(const String& left, const String& right) { return left.m_string == right.m_string; }
    /// Differs in at least one code point or in length.
    friend bool operator!=(const String& left, const String& right) { return !(left == right); }

private:
    void appendNarrow(const char* begin, const char* end, const std::locale& locale);
    void appendWide(const wchar_t* begin, const wchar_t* end);

    std::u32string m_string;
};
} // namespace zk
