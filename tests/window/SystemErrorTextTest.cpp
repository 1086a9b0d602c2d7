/*
 * Checks that systemErrorText gives a known code's message as one trimmed line, and a fixed text
 * for a code without one.
 */
#include "win32/SystemErrorText.hpp"

#include <gtest/gtest.h>

#include <string>

namespace
{
using zk::priv::systemErrorText;

TEST(SystemErrorText, GivesTheSystemTextOnOneLine)
{
    // Only the form is checked, since the wording depends on the system's language.
    const std::wstring text = systemErrorText(ERROR_FILE_NOT_FOUND).toWideString();
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text, L"Unknown error.") << "the system has a text for this code";
    EXPECT_EQ(text.find_first_of(L"\r\n"), std::wstring::npos);
    EXPECT_NE(text.back(), L' ') << "the line's end is the text's";
}

TEST(SystemErrorText, IsUnknownErrorWhenTheSystemHasNoText)
{
    EXPECT_EQ(systemErrorText(0xDEADBEEF).toAnsiString(), "Unknown error.");
}
} // namespace
