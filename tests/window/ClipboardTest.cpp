// The clipboard as text: round trips through the system's Unicode text, and what a busy
// or textless clipboard gives.

#include "support/Desktop.hpp"
#include "support/ErrCapture.hpp"

#include <zk/Clipboard.hpp>

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace
{
// Characters of the basic plane and two outside it, with a line break.
const std::u32string sample = U"zk \u00E9\u2713 \U0001F600\r\n\U0001D11E end";

// Another thread keeps the clipboard open for a window of its own, as a program that does
// not let go of it.
class BusyClipboard
{
public:
    BusyClipboard()
    {
        m_holder = std::thread([this] {
            const HWND owner = CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                               GetModuleHandleW(nullptr), nullptr);
            const bool opened = OpenClipboard(owner) != FALSE;
            m_opened = opened;
            m_ready = true;
            while (!m_release)
                Sleep(1);
            if (opened)
                CloseClipboard();
            DestroyWindow(owner);
        });
        while (!m_ready)
            Sleep(1);
    }
    ~BusyClipboard()
    {
        m_release = true;
        m_holder.join();
    }
    BusyClipboard(const BusyClipboard&) = delete;
    BusyClipboard& operator=(const BusyClipboard&) = delete;

    bool opened() const { return m_opened; }

private:
    std::thread m_holder;
    std::atomic<bool> m_ready{false};
    std::atomic<bool> m_opened{false};
    std::atomic<bool> m_release{false};
};

TEST(Clipboard, TextGoesOutAsUnicodeTextAndComesBackWhole)
{
    zk::test::ErrCapture err;
    ASSERT_TRUE(zk::Clipboard::setString(zk::String(sample)));
    EXPECT_EQ(zk::test::clipboardUnicodeText(), L"zk \u00E9\u2713 \xD83D\xDE00\r\n\xD834\xDD1E end");
    EXPECT_EQ(zk::Clipboard::getString().toUtf32(), sample);

    ASSERT_TRUE(zk::test::putClipboardUnicodeText(nullptr, L"from the system \xD83C\xDF89"));
    EXPECT_EQ(zk::Clipboard::getString().toUtf32(), U"from the system \U0001F389");
    EXPECT_EQ(err.text(), "");
}

TEST(Clipboard, ABusyClipboardGivesNothingAndSaysSo)
{
    ASSERT_TRUE(zk::Clipboard::setString("before"));
    const BusyClipboard busy;
    ASSERT_TRUE(busy.opened());
    {
        zk::test::ErrCapture err;
        EXPECT_EQ(zk::Clipboard::getString().toUtf32(), U"");
        EXPECT_EQ(err.text().rfind("Failed to open the clipboard: ", 0), 0u) << err.text();
        EXPECT_EQ(err.text().find('\n'), err.text().size() - 1) << "one line";
    }
    {
        zk::test::ErrCapture err;
        EXPECT_FALSE(zk::Clipboard::setString("lost"));
        EXPECT_EQ(err.text().rfind("Failed to open the clipboard: ", 0), 0u) << err.text();
    }
}

TEST(Clipboard, AClipboardWithoutTextGivesNothingAndSaysSo)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    zk::test::ErrCapture err;
    EXPECT_EQ(zk::Clipboard::getString().toUtf32(), U"");
    EXPECT_EQ(err.text(), "The clipboard holds no text\n");
}
} // namespace
