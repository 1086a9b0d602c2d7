/*
 * Checks the two outcomes of systemErrorText: a code the system can describe yields its text
 * without line breaks, any other yields "Error " and the number.
 */
#include "window/win32/SystemErrorText.hpp"

#include <gtest/gtest.h>

#include <string>

namespace
{
using zk::priv::systemErrorText;

TEST(SystemErrorText, GivesTheSystemTextOnOneLine)
{
    const std::wstring text = systemErrorText(ERROR_FILE_NOT_FOUND).toWideString();
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text.rfind(L"Error ", 0), 0u) << "the system has a text for this code";
    EXPECT_EQ(text.find_first_of(L"\r\n"), std::wstring::npos);
}

TEST(SystemErrorText, NamesTheCodeInUnsignedDecimalWhenTheSystemHasNoText)
{
    // The top bit is set, so signed formatting would print a negative number.
    EXPECT_EQ(systemErrorText(0xDEADBEEF).toAnsiString(), "Error 3735928559");
}
} // namespace
