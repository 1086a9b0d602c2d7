// Starts the real sprites example and uses it from this separate process: finds the
// window it made for itself, sends it input and watches the lines it writes on standard
// output, then ends it as a user would.
#include "support/ChildProcess.hpp"
#include "support/ProcessWindow.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using zk::test::ChildProcess;

const char title[] = "zk sprites";

HWND waitForWindow(const ChildProcess& program, DWORD timeoutMilliseconds)
{
    return zk::test::waitForProcessWindow(program, timeoutMilliseconds,
                                          [](HWND window) { return zk::test::windowText(window) == title; });
}

// Standard output is a text stream: its lines end in CR LF.
std::string linesOf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

struct Message
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

Message keyDown(UINT virtualKey)
{
    const UINT scanCode = MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC);
    return {WM_KEYDOWN, virtualKey, static_cast<LPARAM>((scanCode << 16) | 1)};
}

Message buttonDown(UINT message, int x, int y)
{
    return {message, 0, MAKELPARAM(x, y)};
}

// The wheel message carries screen coordinates, which the example does not report.
Message wheel(int notches)
{
    return {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(notches * WHEEL_DELTA)), MAKELPARAM(100, 100)};
}

// Keeps the example running for the test and reports how it ended.
class SpritesEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_program.start("zk-sprites.exe"));
        m_window = waitForWindow(m_program, 30000);
        ASSERT_NE(m_window, nullptr) << "the example's window did not appear";
    }

    void post(const Message& message) { PostMessageA(m_window, message.message, message.wParam, message.lParam); }

    // True once standard output holds exactly these lines.
    bool waitForOutput(const std::string& expected, DWORD timeoutMilliseconds = 20000)
    {
        const DWORD start = GetTickCount();
        while (m_program.standardOutput() != expected && GetTickCount() - start < timeoutMilliseconds)
            Sleep(20);
        return m_program.standardOutput() == expected;
    }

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

TEST_F(SpritesEndToEnd, MakesAFixedSizeWindowOfTheLibrarysOwn)
{
    char name[64] = {};
    GetClassNameA(m_window, name, sizeof(name));
    EXPECT_STREQ(name, "ZELK_Window");
    RECT client{};
    GetClientRect(m_window, &client);
    EXPECT_EQ(client.right - client.left, 640);
    EXPECT_EQ(client.bottom - client.top, 480);
    const LONG style = GetWindowLongA(m_window, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
    EXPECT_EQ(style & WS_THICKFRAME, 0);
    EXPECT_EQ(GetParent(m_window), nullptr);
    post(keyDown(VK_ESCAPE));
    EXPECT_EQ(exitCode(), 0u);
}

struct InputCase
{
    const char* name;
    std::vector<Message> input;
    std::vector<std::string> lines; // what the example reports, in order
};

class SpritesInput : public SpritesEndToEnd, public ::testing::WithParamInterface<InputCase>
{
};

// Each reaction is reported once, and only after its own input; Escape then still ends
// the program normally.
TEST_P(SpritesInput, ReachesTheExampleAndIsReportedOnce)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < GetParam().input.size(); ++i)
    {
        post(GetParam().input[i]);
        if (i < GetParam().lines.size())
        {
            lines.push_back(GetParam().lines[i]);
            EXPECT_TRUE(waitForOutput(linesOf(lines))) << "output so far:\n" << m_program.standardOutput();
        }
    }
    post(keyDown(VK_ESCAPE));
    lines.push_back("key pressed: Escape");
    EXPECT_EQ(exitCode(), 0u);
    EXPECT_EQ(m_program.standardOutput(), linesOf(lines));
    EXPECT_EQ(m_program.standardError(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Events, SpritesInput,
    ::testing::Values(
        InputCase{"SpacePausesAndResumes",
                  {keyDown(VK_SPACE), keyDown(VK_SPACE)},
                  {"key pressed: Space (paused)", "key pressed: Space (running)"}},
        InputCase{"LeftClickAddsASprite",
                  {buttonDown(WM_LBUTTONDOWN, 10, 20)},
                  {"mouse button pressed: Left at 10,20"}},
        // More clicks than the example keeps sprites: the oldest give way.
        InputCase{"MoreClicksThanSpritesItKeeps", std::vector<Message>(25, buttonDown(WM_LBUTTONDOWN, 300, 200)),
                  std::vector<std::string>(25, "mouse button pressed: Left at 300,200")},
        // Right clicks remove the newest sprite, and keep working once none is left.
        InputCase{"RightClickRemovesOne", std::vector<Message>(5, buttonDown(WM_RBUTTONDOWN, 630, 470)),
                  std::vector<std::string>(5, "mouse button pressed: Right at 630,470")},
        InputCase{"WheelChangesTheSpin",
                  {wheel(1), wheel(-3)},
                  {"mouse wheel scrolled: spin 120 degrees/s", "mouse wheel scrolled: spin 30 degrees/s"}},
        // Keys it has no use for are not reported.
        InputCase{"OtherKeysAreQuiet", {keyDown('A'), keyDown(VK_RETURN)}, {}}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

struct QuitCase
{
    const char* name;
    Message message;
    const char* line;
};

class SpritesQuit : public SpritesEndToEnd, public ::testing::WithParamInterface<QuitCase>
{
};

TEST_P(SpritesQuit, EndsTheProgramWithExitCodeZero)
{
    post(GetParam().message);
    EXPECT_EQ(exitCode(), 0u);
    EXPECT_EQ(m_program.standardOutput(), linesOf({GetParam().line}));
    EXPECT_EQ(m_program.standardError(), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, SpritesQuit,
                         ::testing::Values(QuitCase{"Escape", keyDown(VK_ESCAPE), "key pressed: Escape"},
                                           QuitCase{"CloseMessage", {WM_CLOSE, 0, 0}, "closed"},
                                           QuitCase{"SystemMenuClose", {WM_SYSCOMMAND, SC_CLOSE, 0}, "closed"}),
                         [](const ::testing::TestParamInfo<QuitCase>& info) {
                             return std::string(info.param.name);
                         });

// A working directory without the picture: the example ends at once, before any window.
TEST(SpritesMissingPicture, EndsWithExitCodeOneAndTheLoadersLine)
{
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string directory = std::string(temp) + "zk-sprites-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(directory.c_str(), nullptr);
    ChildProcess program;
    ASSERT_TRUE(program.start("zk-sprites.exe", directory));
    DWORD code = 12345;
    ASSERT_TRUE(program.waitForExit(30000, code));
    RemoveDirectoryA(directory.c_str());
    EXPECT_EQ(code, 1u);
    EXPECT_EQ(program.standardOutput(), "");
    EXPECT_EQ(program.standardError(),
              "Failed to load image \"resources/image1.jpg\". Reason: Unable to open file\r\n");
}
} // namespace
