#include <zk/String.hpp>

#include <cstring>
#include <cwchar>

namespace zk
{
namespace
{
constexpr char32_t highSurrogateFirst = 0xD800;
constexpr char32_t lowSurrogateFirst = 0xDC00;
constexpr char32_t surrogateLast = 0xDFFF;
constexpr char32_t basicPlaneLast = 0xFFFF;
constexpr char32_t codePointLast = 0x10FFFF;

bool isHighSurrogate(char32_t unit)
{
    return unit >= highSurrogateFirst && unit < lowSurrogateFirst;
}
bool isLowSurrogate(char32_t unit)
{
    return unit >= lowSurrogateFirst && unit <= surrogateLast;
}
bool isSurrogate(char32_t unit)
{
    return unit >= highSurrogateFirst && unit <= surrogateLast;
}

// wchar_t is 16 bits on Windows (UTF-16) and 32 bits on most other systems (UTF-32).
constexpr bool wideIsUtf16 = sizeof(wchar_t) == 2;

char32_t wideUnit(wchar_t unit)
{
    return wideIsUtf16 ? static_cast<char32_t>(static_cast<char16_t>(unit)) : static_cast<char32_t>(unit);
}
} // namespace

String::String(const char* text, const std::locale& locale)
{
    // A null pointer gives an empty string; strlen must not see it.
    if (text)
        appendNarrow(text, text + std::strlen(text), locale);
}

String::String(const std::string& text, const std::locale& locale)
{
    appendNarrow(text.data(), text.data() + text.size(), locale);
}

String::String(const wchar_t* text)
{
    if (text)
        appendWide(text, text + std::wcslen(text));
}

String::String(const std::wstring& text)
{
    appendWide(text.data(), text.data() + text.size());
}

String::String(const std::u32string& codePoints) : m_string(codePoints) {}

void String::appendNarrow(const char* begin, const char* end, const std::locale& locale)
{
    const auto& facet = std::use_facet<std::ctype<wchar_t>>(locale);
    m_string.reserve(m_string.size() + static_cast<std::size_t>(end - begin) + 1);
    // Each byte is widened by itself, so a two-byte UTF-8 character becomes two entries, not one.
    for (const char* byte = begin; byte != end; ++byte)
        m_string.push_back(wideUnit(facet.widen(*byte)));
}

void String::appendWide(const wchar_t* begin, const wchar_t* end)
{
    m_string.reserve(m_string.size() + static_cast<std::size_t>(end - begin) + 1);
    for (const wchar_t* unit = begin; unit != end; ++unit)
    {
        const char32_t first = wideUnit(*unit);
        if (wideIsUtf16 && isHighSurrogate(first) && unit + 1 != end && isLowSurrogate(wideUnit(unit[1])))
        {
            const char32_t second = wideUnit(*++unit);
            m_string.push_back(0x10000 + ((first - highSurrogateFirst) << 10) + (second - lowSurrogateFirst));
        }
        else
        {
            // A lone surrogate is kept as it came, so that nothing is lost silently.
            m_string.push_back(first);
        }
    }
}

std::string String::toAnsiString(const std::locale& locale) const
{
    const auto& facet = std::use_facet<std::ctype<wchar_t>>(locale);
    std::string result;
    result.reserve(m_string.size() + 1);
    for (char32_t codePoint : m_string)
    {
        // Outside the basic plane no narrow locale has the character; its low bits
        // would name an unrelated one.
        const bool representable = codePoint <= basicPlaneLast;
        result.push_back(representable ? facet.narrow(static_cast<wchar_t>(codePoint), 0) : '\0');
    }
    return result;
}

std::wstring String::toWideString() const
{
    std::wstring result;
    result.reserve(m_string.size() + 1);
    for (char32_t codePoint : m_string)
    {
        if (isSurrogate(codePoint) || codePoint > codePointLast)
            continue;
        if (wideIsUtf16 && codePoint > basicPlaneLast)
        {
            const char32_t offset = codePoint - 0x10000;
            result.push_back(static_cast<wchar_t>(highSurrogateFirst + (offset >> 10)));
            result.push_back(static_cast<wchar_t>(lowSurrogateFirst + (offset & 0x3FF)));
        }
        else
        {
            result.push_back(static_cast<wchar_t>(codePoint));
        }
    }
    return result;
}
} // namespace zk
