// Starts the real sprites example and uses it from this separate process: finds the
// window it made for itself, sends it input and watches the lines it writes on standard
// output, then ends it as a user would.
#include "examples/RunningExample.hpp"
#include "support/ClientArea.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace
{
using zk::test::captureClient;
using zk::test::ChildProcess;
using zk::test::keyDown;
using zk::test::linesOf;
using zk::test::Message;

Message buttonDown(UINT message, int x, int y)
{
    return {message, 0, MAKELPARAM(x, y)};
}

// The wheel message carries screen coordinates, which the example does not report.
Message wheel(int notches)
{
    return {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(notches * WHEEL_DELTA)), MAKELPARAM(100, 100)};
}

class SpritesEndToEnd : public zk::test::RunningExample
{
protected:
    void SetUp() override { launch("zk-sprites.exe", "zk sprites"); }
};

TEST_F(SpritesEndToEnd, MakesAResizableWindowOfTheLibrarysOwn)
{
    char name[64] = {};
    GetClassNameA(m_window, name, sizeof(name));
    EXPECT_STREQ(name, "ZELK_Window");
    RECT client{};
    GetClientRect(m_window, &client);
    EXPECT_EQ(client.right - client.left, 640);
    EXPECT_EQ(client.bottom - client.top, 480);
    const LONG style = GetWindowLongA(m_window, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME), WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    EXPECT_EQ(GetParent(m_window), nullptr);
    post(keyDown(VK_ESCAPE));
    EXPECT_EQ(exitCode(), 0u);
}

bool farApart(DWORD a, DWORD b)
{
    for (int shift = 0; shift < 24; shift += 8)
    {
        const int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (difference > 48 || difference < -48)
            return true;
    }
    return false;
}

// Pixels of the top-left width x height corner of a capture `strideA` pixels wide whose
// colour is far from the one at the same place in another capture.
int differingPixels(const std::vector<DWORD>& a, int strideA, const std::vector<DWORD>& b, int strideB, int width,
                    int height)
{
    int count = 0;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
            count += farApart(a[y * strideA + x], b[y * strideB + x]) ? 1 : 0;
    }
    return count;
}

// Sets the client size from outside, with the window in the screen's top-left corner so
// that all of it shows.
void resizeClientArea(HWND window, int width, int height)
{
    zk::test::setClientSize(window, width, height, 0);
}

// Paused, the scene stands still: at a new size, what was shown before is shown again
// pixel for pixel, at the same place and scale, with more or less of it around.
TEST_F(SpritesEndToEnd, ResizedShowsMoreOrLessOfTheSceneAtTheSameScale)
{
    post(keyDown(VK_SPACE));
    std::vector<std::string> lines = {"key pressed: Space (paused)"};
    ASSERT_TRUE(waitForOutput(linesOf(lines)));
    resizeClientArea(m_window, 640, 480);
    // Long enough for a good many frames at the example's 60 a second.
    Sleep(500);
    const std::vector<DWORD> before = captureClient(m_window, 640, 480);
    const DWORD background = before[0] & 0xFFFFFF;
    ASSERT_NE(std::count_if(before.begin(), before.end(), [&](DWORD p) { return (p & 0xFFFFFF) != background; }), 0)
        << "the capture shows no sprite";

    struct Step
    {
        int width;
        int height;
    };
    for (const Step step : {Step{800, 600}, Step{400, 300}})
    {
        resizeClientArea(m_window, step.width, step.height);
        lines.push_back("resized: " + std::to_string(step.width) + "x" + std::to_string(step.height));
        ASSERT_TRUE(waitForOutput(linesOf(lines))) << "output so far:\n" << m_program.standardOutput();
        Sleep(500);
        const std::vector<DWORD> after = captureClient(m_window, step.width, step.height);
        const int width = std::min(step.width, 640);
        const int height = std::min(step.height, 480);
        // NOTE: with another projection the rasteriser rounds a little differently, so
        // the edges of the turned sprites may move by a pixel; stretched, every sprite
        // would move by many.
        EXPECT_LT(differingPixels(before, 640, after, step.width, width, height), 1000)
            << step.width << "x" << step.height;
    }
    // A click lands where it is shown, in the part that the window did not have before.
    resizeClientArea(m_window, 800, 600);
    lines.push_back("resized: 800x600");
    post(buttonDown(WM_LBUTTONDOWN, 700, 550));
    lines.push_back("mouse button pressed: Left at 700,550");
    EXPECT_TRUE(waitForOutput(linesOf(lines))) << "output so far:\n" << m_program.standardOutput();
    post(keyDown(VK_ESCAPE));
    EXPECT_EQ(exitCode(), 0u);
    EXPECT_EQ(m_program.standardError(), "");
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
