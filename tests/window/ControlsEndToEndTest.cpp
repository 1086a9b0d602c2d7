// Drives ControlsProbe from this separate process, as a user's devices and another
// program would: reads the probe's window through Win32, posts keyboard and mouse input,
// moves the cursor, takes the focus away and gives it back, and trades clipboard text,
// while the probe reports what its queries read.

#include "support/ChildProcess.hpp"
#include "support/Desktop.hpp"
#include "support/ProcessWindow.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
using zk::test::ChildProcess;
using zk::test::clientOnScreen;
using zk::test::cursorArea;
using zk::test::isCursorArea;
using zk::test::sendKey;
using zk::test::sendMouse;

constexpr DWORD patience = 20000;

void pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

class ControlsEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_probe.start("zk-controls-probe.exe"));
        ASSERT_TRUE(waitForLine("ready")) << m_probe.standardError();
        m_window = zk::test::waitForProcessWindow(m_probe, patience, [](HWND window) {
            return zk::test::windowClassName(window) == "ZELK_Window";
        });
        ASSERT_NE(m_window, nullptr) << "the probe's window did not appear";
    }

    void TearDown() override
    {
        if (m_own)
            DestroyWindow(m_own);
        ClipCursor(nullptr);
        if (!m_window)
            return; // the probe is killed with its process record
        PostMessageW(m_window, WM_CLOSE, 0, 0);
        DWORD code = 12345;
        EXPECT_TRUE(m_probe.waitForExit(patience, code));
        EXPECT_EQ(code, 0u) << m_probe.standardError();
    }

    // Waits for the probe to report this line after the last one waited for.
    bool waitForLine(const std::string& line)
    {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < patience)
        {
            const std::string output = probeOutput();
            const std::size_t found = output.find(line + "\n", m_seen);
            if (found != std::string::npos && (found == 0 || output[found - 1] == '\n'))
            {
                m_seen = found + line.size() + 1;
                return true;
            }
            pump();
            Sleep(10);
        }
        ADD_FAILURE() << "the probe never said \"" << line << "\"; it said:\n" << probeOutput().substr(m_seen);
        return false;
    }

    // Its lines as written, without the carriage returns of its text-mode output.
    std::string probeOutput() const
    {
        std::string output = m_probe.standardOutput();
        output.erase(std::remove(output.begin(), output.end(), '\r'), output.end());
        return output;
    }

    // Takes the foreground with a window of this process.
    void takeFocus()
    {
        m_own = CreateWindowExW(0, L"STATIC", L"driver", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 400, 200, 150,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        SetForegroundWindow(m_own);
        settle();
    }

    // NOTE: Wine takes the keyboard's state from the X server when a window of its gains
    // the focus, a moment later, which undoes keys injected meanwhile: input waits until
    // the change has been handled.
    static void settle()
    {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < 300)
        {
            pump();
            Sleep(10);
        }
    }

    ChildProcess m_probe;
    HWND m_window = nullptr;
    HWND m_own = nullptr;
    std::size_t m_seen = 0;
};

TEST_F(ControlsEndToEnd, TheWindowIsAsTheProgramSetItWhenReadThroughWin32)
{
    wchar_t title[64] = {};
    GetWindowTextW(m_window, title, 64);
    EXPECT_EQ(std::wstring(title), L"zk probe \u00E9 \xD83D\xDE00");
    RECT client{};
    GetClientRect(m_window, &client);
    EXPECT_EQ(client.right - client.left, 300);
    EXPECT_EQ(client.bottom - client.top, 200);
    RECT outer{};
    GetWindowRect(m_window, &outer);
    EXPECT_EQ(outer.left, 60);
    EXPECT_EQ(outer.top, 70);
    EXPECT_TRUE(IsWindowVisible(m_window));

    // The probe moved the cursor into its client area and confines it there.
    const RECT area = clientOnScreen(m_window);
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, area.left + 40);
    EXPECT_EQ(cursor.y, area.top + 50);
    EXPECT_TRUE(isCursorArea(area));
    // Over its window, the probe hid the cursor.
    CURSORINFO shown{};
    shown.cbSize = sizeof(shown);
    ASSERT_TRUE(GetCursorInfo(&shown));
    EXPECT_EQ(shown.hCursor, nullptr);
    // Read back inside the probe where the driver tells it (-1: it cannot).
    const std::string output = probeOutput();
    if (output.find("swap interval -1\n") == std::string::npos)
    {
        EXPECT_NE(output.find("swap interval 1\n"), std::string::npos) << output;
    }
}

TEST_F(ControlsEndToEnd, KeysAndButtonsFollowPostedInputWithTheFocusAndWithout)
{
    ASSERT_TRUE(waitForLine("focus 1"));
    sendKey('A', 0x1E, true);
    EXPECT_TRUE(waitForLine("key A 1"));
    EXPECT_TRUE(waitForLine("position A 1"));
    sendKey('A', 0x1E, false);
    EXPECT_TRUE(waitForLine("key A 0"));

    // The focus goes to this program: the probe's grab lets go of the cursor.
    ClipCursor(nullptr);
    const RECT free = cursorArea();
    takeFocus();
    ASSERT_TRUE(waitForLine("focus 0"));
    EXPECT_TRUE(isCursorArea(free)) << "the grab held on without the focus";
    sendKey('B', 0x30, true);
    EXPECT_TRUE(waitForLine("key B 1"));
    EXPECT_TRUE(waitForLine("position B 1"));
    sendKey('B', 0x30, false);
    EXPECT_TRUE(waitForLine("key B 0"));
    // Clicked over this program's window, which keeps the focus.
    const RECT own = clientOnScreen(m_own);
    SetCursorPos((own.left + own.right) / 2, (own.top + own.bottom) / 2);
    sendMouse(MOUSEEVENTF_LEFTDOWN);
    EXPECT_TRUE(waitForLine("button left 1"));
    sendMouse(MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(waitForLine("button left 0"));
    EXPECT_EQ(GetForegroundWindow(), m_own);

    // Given back, the focus brings the confinement back.
    SetForegroundWindow(m_window);
    settle();
    ASSERT_TRUE(waitForLine("focus 1"));
    EXPECT_TRUE(isCursorArea(clientOnScreen(m_window)));
}

TEST_F(ControlsEndToEnd, TheMouseIsReadOnTheDesktopAndInTheWindow)
{
    const RECT area = clientOnScreen(m_window);
    SetCursorPos(area.left + 100, area.top + 80);
    EXPECT_TRUE(waitForLine("mouse " + std::to_string(area.left + 100) + " " + std::to_string(area.top + 80) +
                            " in 100 80"));
}

TEST_F(ControlsEndToEnd, ClipboardTextCrossesBetweenProgramsWhole)
{
    EXPECT_EQ(zk::test::clipboardUnicodeText(), L"probe \xD83D\xDE00 \xD834\xDD1E");
    takeFocus();
    ASSERT_TRUE(zk::test::putClipboardUnicodeText(m_own, L"driver \xD83C\xDF89"));
    sendKey('C', 0x2E, true);
    EXPECT_TRUE(waitForLine("clipboard 64 72 69 76 65 72 20 1F389"));
    sendKey('C', 0x2E, false);
}
} // namespace
