// Runs the README's example program (built from the README's own text) as a newcomer
// would and ends it the two ways the README promises: closing its window and Escape.
#include "support/ChildProcess.hpp"
#include "support/ProcessWindow.hpp"

#include <gtest/gtest.h>

#include <string>

namespace
{
using zk::test::ChildProcess;

// The title has to match exactly, so another window of the same process is passed over. The tests
// take a null result to mean that the window did not appear in time.
HWND waitForWindow(const ChildProcess& program, DWORD timeoutMilliseconds)
{
    return zk::test::waitForProcessWindow(program, timeoutMilliseconds,
                                          [](HWND window) { return zk::test::windowText(window) == "zk example"; });
}

struct EndingCase
{
    // The name becomes the suffix of the generated test's name, so it must be unique within the
    // suite and hold only characters that GoogleTest accepts there.
    const char* name;
    UINT message;
    WPARAM wParam;
};

class ReadmeExampleEnding : public ::testing::TestWithParam<EndingCase>
{
};

TEST_P(ReadmeExampleEnding, EndsWithExitCodeZeroAndNoDiagnostics)
{
    ChildProcess example;
    ASSERT_TRUE(example.start("zk-readme-example.exe"));
    HWND window = waitForWindow(example, 30000);
    ASSERT_NE(window, nullptr) << "the example's window did not appear; it wrote: " << example.standardError();

    // A few frames first, so that the loop has drawn and presented before it ends.
    Sleep(300);
    ASSERT_TRUE(example.isRunning()) << example.standardError();
    // Posting returns at once without waiting for the window to handle the message, so the outcome
    // can only be seen through the exit code below.
    PostMessageA(window, GetParam().message, GetParam().wParam, 0);

    // The start value differs from both exit codes these tests expect, 0 and 1, so a code that was
    // never filled in cannot pass for a real one.
    DWORD code = 12345;
    ASSERT_TRUE(example.waitForExit(30000, code)) << "the example did not end";
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(example.standardError(), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, ReadmeExampleEnding,
                         ::testing::Values(EndingCase{"CloseRequest", WM_CLOSE, 0},
                                           EndingCase{"EscapeKey", WM_KEYDOWN, VK_ESCAPE}),
                         [](const ::testing::TestParamInfo<EndingCase>& info) {
                             return std::string(info.param.name);
                         });

// Resized bigger and smaller, minimised and restored, as a user may: it draws on and
// ends as before, without a word on standard error.
TEST(ReadmeExample, RunsOnThroughResizesAndMinimising)
{
    ChildProcess example;
    ASSERT_TRUE(example.start("zk-readme-example.exe"));
    HWND window = waitForWindow(example, 30000);
    ASSERT_NE(window, nullptr) << "the example's window did not appear; it wrote: " << example.standardError();
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & WS_THICKFRAME, WS_THICKFRAME);
    for (const SIZE size : {SIZE{800, 600}, SIZE{300, 200}})
    {
        SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        Sleep(200);
    }
    ShowWindow(window, SW_MINIMIZE);
    Sleep(200);
    ShowWindow(window, SW_RESTORE);
    Sleep(200);
    ASSERT_TRUE(example.isRunning()) << example.standardError();
    PostMessageA(window, WM_CLOSE, 0, 0);
    DWORD code = 12345;
    ASSERT_TRUE(example.waitForExit(30000, code)) << "the example did not end";
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(example.standardError(), "");
}

TEST(ReadmeExample, WithoutItsPictureEndsWithExitCodeOneAndTheReason)
{
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    // Process id and tick count keep the name apart from those of other runs; CreateDirectoryA
    // fails on a name that already exists, and the assertion below would then stop the test.
    const std::string empty = std::string(temp) + "zk-readme-" + std::to_string(GetCurrentProcessId()) + "-" +
                              std::to_string(GetTickCount());
    ASSERT_TRUE(CreateDirectoryA(empty.c_str(), nullptr));

    ChildProcess example;
    // The results are kept in variables instead of being asserted here, because a failed ASSERT
    // returns from the test at once and would leave the directory behind. If the start fails, the
    // wait is skipped and ended is false.
    const bool started = example.start("zk-readme-example.exe", empty);
    DWORD code = 12345;
    const bool ended = started && example.waitForExit(30000, code);
    RemoveDirectoryA(empty.c_str());
    ASSERT_TRUE(ended);
    EXPECT_EQ(code, 1u);
    EXPECT_EQ(example.standardError(),
              "Failed to load image \"resources/image1.jpg\". Reason: Unable to open file\r\n");
}
} // namespace
