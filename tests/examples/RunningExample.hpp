#pragma once
// What the end-to-end tests of the examples share: an example program started from this
// process and found by its window's title, input posted to that window, the lines it
// writes on standard output, its exit code, and what the screen shows of it.

#include "support/ChildProcess.hpp"
#include "support/ProcessWindow.hpp"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

namespace zk::test
{
/// A window message as PostMessageA takes it.
struct Message
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

/// A key press as Windows reports it, with its scan code.
inline Message keyDown(UINT virtualKey)
{
    const UINT scanCode = MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC);
    return {WM_KEYDOWN, virtualKey, static_cast<LPARAM>((scanCode << 16) | 1)};
}

/// The lines as standard output holds them: a text stream, whose lines end in CR LF.
inline std::string linesOf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

/// The client area's pixels as the screen shows them (0x00RRGGBB), row by row from the top.
inline std::vector<DWORD> captureClient(HWND window, int width, int height)
{
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    const DWORD* first = static_cast<const DWORD*>(bits);
    std::vector<DWORD> pixels(first, first + static_cast<std::size_t>(width) * height);
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

/// Keeps an example running for the test, which launches it from SetUp.
class RunningExample : public ::testing::Test
{
protected:
    /// Starts the program and waits for its window of this title (a fatal failure if it
    /// does not come).
    void launch(const std::string& program, const std::string& title)
    {
        ASSERT_TRUE(m_program.start(program));
        m_window =
            waitForProcessWindow(m_program, 30000, [&title](HWND window) { return windowText(window) == title; });
        ASSERT_NE(m_window, nullptr) << "the example's window did not appear";
    }

    void post(const Message& message) { PostMessageA(m_window, message.message, message.wParam, message.lParam); }

    /// True once standard output holds exactly these lines.
    bool waitForOutput(const std::string& expected, DWORD timeoutMilliseconds = 20000)
    {
        const DWORD start = GetTickCount();
        while (m_program.standardOutput() != expected && GetTickCount() - start < timeoutMilliseconds)
            Sleep(20);
        return m_program.standardOutput() == expected;
    }

    /// The program's exit code; 12345 when it has not ended within the timeout.
    DWORD exitCode(DWORD timeoutMilliseconds = 30000)
    {
        DWORD code = 12345;
        if (!m_program.waitForExit(timeoutMilliseconds, code))
            return 12345;
        return code;
    }

    ChildProcess m_program;
    HWND m_window = nullptr;
};
} // namespace zk::test
