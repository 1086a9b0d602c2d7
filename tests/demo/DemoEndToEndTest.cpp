// Starts the real demo executable and uses it from this separate process, as a user (or
// an accessibility tool) would: finds its window, inspects it and closes it.
#include "support/ChildProcess.hpp"
#include "support/ProcessWindow.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using zk::test::ChildProcess;

using zk::test::windowText;

// Walks only the direct children, from the top of the Z order down. The tests rely on this order
// when they index the result: the button at 0, the left panel at 1, the right panel at 2.
std::vector<HWND> children(HWND parent)
{
    std::vector<HWND> result;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        result.push_back(child);
    return result;
}

// Other tests may show a window of the same name at the same time: take the child's.
// The window shows before its children exist, so wait for all three as well.
HWND waitForHostWindow(const ChildProcess& demo, DWORD timeoutMilliseconds)
{
    return zk::test::waitForProcessWindow(demo, timeoutMilliseconds, [](HWND window) {
        return windowText(window) == "ZELK Win32" && children(window).size() == 3;
    });
}

// Window class names are case-insensitive to the system, and its own controls report "Button" and
// "Static". Lowering the name lets the tests compare it with plain lower-case literals.
std::string className(HWND window)
{
    std::string lower = zk::test::windowClassName(window);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

RECT rectInParentClient(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    // A RECT has the layout of two POINTs, so a count of 2 converts both corners from screen to
    // the parent's client coordinates. The parent's title bar and borders thus drop out: the
    // button reads as 560, 440 to 640, 480 wherever the host stands.
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// First match in Z order, or null. PostMessageA to a null window goes to the calling thread's own
// queue, so a missing button shows up as a demo that does not exit in time.
HWND childWithText(HWND parent, const std::string& text)
{
    for (HWND child : children(parent))
        if (windowText(child) == text)
            return child;
    return nullptr;
}

// Keeps the demo running for the test and reports its exit code.
class DemoEndToEnd : public ::testing::Test
{
protected:
    // A fatal failure here makes the test framework skip the test body, so the tests can use
    // m_host without checking it for null.
    void SetUp() override
    {
        ASSERT_TRUE(m_demo.start("zk-demo.exe"));
        m_host = waitForHostWindow(m_demo, 30000);
        ASSERT_NE(m_host, nullptr) << "the demo's window did not appear";
    }

    // A timeout is reported as 12345, which differs from the 0 that the tests expect, so a demo
    // that hangs fails the same comparison as one that ends with a wrong code.
    DWORD exitCode(DWORD timeoutMilliseconds = 30000)
    {
        DWORD code = 12345;
        if (!m_demo.waitForExit(timeoutMilliseconds, code))
            return 12345;
        return code;
    }

    // WM_NULL has no effect, but an answer to it proves that the thread owning the window still
    // handles messages. A result of 0 means that it timed out or hangs.
    bool stillResponding()
    {
        DWORD_PTR result = 0;
        return m_demo.isRunning() &&
               SendMessageTimeoutA(m_host, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0;
    }

    ChildProcess m_demo;
    HWND m_host = nullptr;
};

TEST_F(DemoEndToEnd, ShowsTheHostWindowAndItsThreeChildren)
{
    EXPECT_EQ(className(m_host), "zelk app");
    RECT hostRect{};
    GetWindowRect(m_host, &hostRect);
    EXPECT_EQ(hostRect.left, 200);
    EXPECT_EQ(hostRect.top, 200);
    // The outer size, frame and title bar included, unlike the children's positions below, which
    // are relative to the client area.
    EXPECT_EQ(hostRect.right - hostRect.left, 660);
    EXPECT_EQ(hostRect.bottom - hostRect.top, 520);
    const LONG hostStyle = GetWindowLongA(m_host, GWL_STYLE);
    EXPECT_EQ(hostStyle & (WS_VISIBLE | WS_SYSMENU), WS_VISIBLE | WS_SYSMENU);
    // A top-level window that cannot be resized, minimized or maximized: one of these bits set is
    // enough to fail.
    EXPECT_EQ(hostStyle & (WS_CHILD | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
    EXPECT_EQ(GetWindowLongA(m_host, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);

    struct Expected
    {
        const char* cls;
        LONG style;
        LONG x, y, width, height;
    };
    // Creation order: the button, then the left and right panels.
    const Expected expected[] = {
        {"button", 0x50000000, 560, 440, 80, 40},
        {"static", 0x54000000, 20, 20, 300, 400},
        {"static", 0x54000000, 340, 20, 300, 400},
    };
    const std::vector<HWND> found = children(m_host);
    // Fatal, because the loop below indexes three elements.
    ASSERT_EQ(found.size(), 3u);
    const std::string texts[] = {"Quit", "", ""};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        HWND child = found[i];
        EXPECT_EQ(className(child), expected[i].cls);
        EXPECT_EQ(windowText(child), texts[i]);
        // The whole style is compared, not masked bits as for the host, so one extra or missing
        // style bit fails.
        EXPECT_EQ(static_cast<LONG>(GetWindowLongA(child, GWL_STYLE)), expected[i].style);
        // WS_EX_NOPARENTNOTIFY is accepted set or clear; no other extended style may be present.
        EXPECT_EQ(GetWindowLongA(child, GWL_EXSTYLE) & ~WS_EX_NOPARENTNOTIFY, 0);
        const RECT rect = rectInParentClient(child);
        EXPECT_EQ(rect.left, expected[i].x);
        EXPECT_EQ(rect.top, expected[i].y);
        EXPECT_EQ(rect.right - rect.left, expected[i].width);
        EXPECT_EQ(rect.bottom - rect.top, expected[i].height);
    }
    PostMessageA(m_host, WM_CLOSE, 0, 0);
    EXPECT_EQ(exitCode(), 0u);
}

// The values index the names in quitName, so both lists must keep the same order.
enum class Quit
{
    Button,
    CloseMessage,
    SystemMenuClose
};

class DemoEndToEndQuit : public DemoEndToEnd, public ::testing::WithParamInterface<Quit>
{
};

TEST_P(DemoEndToEndQuit, EndsTheProgramWithExitCodeZero)
{
    switch (GetParam())
    {
        // BM_CLICK makes the button act as if pressed and notify its parent with WM_COMMAND.
        // Posting rather than sending keeps the test from blocking while the demo shuts down.
        case Quit::Button: PostMessageA(childWithText(m_host, "Quit"), BM_CLICK, 0, 0); break;
        case Quit::CloseMessage: PostMessageA(m_host, WM_CLOSE, 0, 0); break;
        // The default window procedure turns SC_CLOSE into WM_CLOSE, so this way reaches the same
        // message one step later.
        case Quit::SystemMenuClose: PostMessageA(m_host, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    }
    EXPECT_EQ(exitCode(), 0u);
    EXPECT_EQ(m_demo.standardError(), "");
}

// Gives each case a readable suffix in place of its index: Quit::SystemMenuClose has the value 2
// and becomes "SystemMenuClose".
std::string quitName(const ::testing::TestParamInfo<Quit>& info)
{
    static const char* const names[] = {"QuitButton", "CloseMessage", "SystemMenuClose"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, DemoEndToEndQuit,
                         ::testing::Values(Quit::Button, Quit::CloseMessage, Quit::SystemMenuClose), quitName);

TEST_F(DemoEndToEnd, CommandFromAPanelDoesNotEndIt)
{
    const std::vector<HWND> found = children(m_host);
    ASSERT_EQ(found.size(), 3u);
    // The panels' commands carry identifier 0 and a real control handle; the one after them
    // carries identifier 1 and no control. Neither combination may end the program.
    for (HWND panel : {found[1], found[2]})
        PostMessageA(m_host, WM_COMMAND, MAKEWPARAM(0, STN_CLICKED), reinterpret_cast<LPARAM>(panel));
    // A command without a control (lParam 0) is not the Quit button either.
    PostMessageA(m_host, WM_COMMAND, MAKEWPARAM(1, 0), 0);
    EXPECT_TRUE(stillResponding());
    // Sent messages are handled ahead of posted ones, so the first answer may come before the
    // commands were processed. After the pause, the second answer shows that they did no harm.
    Sleep(300);
    EXPECT_TRUE(stillResponding());
    PostMessageA(m_host, WM_CLOSE, 0, 0);
    EXPECT_EQ(exitCode(), 0u);
}
// A file of a picture's name that holds something else.
struct DamagedPicture
{
    const char* name;
    std::string contents;
};

// A working directory whose resources folder holds only the pictures named, and the
// damaged ones given.
class ScratchDirectory
{
public:
    explicit ScratchDirectory(const std::vector<const char*>& pictures,
                              const std::vector<DamagedPicture>& damaged = {})
    {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        // GetTempPathA returns a path ending in a backslash, so none is added. The process id
        // keeps test processes running at the same time apart.
        m_path = std::string(temp) + "zk-demo-" + std::to_string(GetCurrentProcessId()) + "-" +
                 std::to_string(GetTickCount());
        CreateDirectoryA(m_path.c_str(), nullptr);
        CreateDirectoryA((m_path + "\\resources").c_str(), nullptr);
        for (const char* picture : pictures)
        {
            const std::string from = zk::test::executableDirectory() + "\\resources\\" + picture;
            CopyFileA(from.c_str(), (m_path + "\\resources\\" + picture).c_str(), FALSE);
            m_files.push_back(m_path + "\\resources\\" + picture);
        }
        for (const DamagedPicture& picture : damaged)
            writeFile(picture.name, picture.contents);
    }
    // RemoveDirectoryA removes only empty directories: the files go first, then resources, then
    // the folder around it.
    ~ScratchDirectory()
    {
        for (const std::string& file : m_files)
            DeleteFileA(file.c_str());
        RemoveDirectoryA((m_path + "\\resources").c_str());
        RemoveDirectoryA(m_path.c_str());
    }
    const std::string& path() const { return m_path; }

    // A file of the build, copied into the folder itself under the given name.
    void copyIn(const std::string& from, const char* name)
    {
        const std::string to = m_path + "\\" + name;
        // A failed assertion leaves only this function; the calling test continues, with the
        // failure recorded. The file is listed for deletion only once it exists.
        ASSERT_TRUE(CopyFileA(from.c_str(), to.c_str(), FALSE)) << "cannot copy " << from;
        m_files.push_back(to);
    }

private:
    // Kept out of the constructor because a fatal assertion compiles only in a function returning
    // void.
    void writeFile(const char* name, const std::string& contents)
    {
        const std::string path = m_path + "\\resources\\" + name;
        const HANDLE file =
            CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        // The length comes from the string object, so zero bytes inside the contents are written
        // too. Empty contents leave an existing file of length 0, which opens but does not decode.
        WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr);
        CloseHandle(file);
        m_files.push_back(path);
    }

    std::string m_path;
    std::vector<std::string> m_files;
};

struct UnloadablePictureCase
{
    const char* name;
    std::vector<const char*> present;
    // Without its line end, which the test appends.
    const char* expectedLine;
    std::vector<DamagedPicture> damaged;
};

class DemoUnloadablePicture : public ::testing::TestWithParam<UnloadablePictureCase>
{
};

TEST_P(DemoUnloadablePicture, EndsWithExitCodeOneAndOneLine)
{
    // Declared before the process object, so it is destroyed after it and the folder outlasts the
    // demo's use of it.
    const ScratchDirectory directory(GetParam().present, GetParam().damaged);
    ChildProcess demo;
    ASSERT_TRUE(demo.start("zk-demo.exe", directory.path()));
    DWORD code = 12345;
    ASSERT_TRUE(demo.waitForExit(30000, code));
    EXPECT_EQ(code, 1u);
    // Standard error is a text stream: the line ends in CR LF.
    EXPECT_EQ(demo.standardError(), std::string(GetParam().expectedLine) + "\r\n");
}

// Two kinds of failure are told apart by the reason: an absent picture cannot be opened, while a
// damaged one opens and fails in decoding. In each case the other picture is intact, so the line
// must name the bad one.
INSTANTIATE_TEST_SUITE_P(
    Pictures, DemoUnloadablePicture,
    ::testing::Values(
        UnloadablePictureCase{"FirstMissing",
                              {"image2.jpg"},
                              "Failed to load image \"resources/image1.jpg\". Reason: Unable to open file",
                              {}},
        UnloadablePictureCase{"SecondMissing",
                              {"image1.jpg"},
                              "Failed to load image \"resources/image2.jpg\". Reason: Unable to open file",
                              {}},
        // A damaged file is opened but not decoded; the second is not opened after it.
        UnloadablePictureCase{
            "FirstNotAPicture",
            {"image2.jpg"},
            "Failed to load image \"resources/image1.jpg\". Reason: Image not of any known type, or corrupt",
            {{"image1.jpg", "this is no picture, only text"}}},
        UnloadablePictureCase{"FirstCutShort",
                              {"image2.jpg"},
                              "Failed to load image \"resources/image1.jpg\". Reason: Corrupt JPEG",
                              {{"image1.jpg", std::string("\xFF\xD8\xFF\xDB\x00\x43", 6)}}},
        UnloadablePictureCase{
            "SecondEmpty",
            {"image1.jpg"},
            "Failed to load image \"resources/image2.jpg\". Reason: Image not of any known type, or corrupt",
            {{"image2.jpg", ""}}}),
    [](const ::testing::TestParamInfo<UnloadablePictureCase>& info) { return std::string(info.param.name); });

// Run by ctest as zk-demo-without-dinput8, with Wine's dinput8 set to "native only": a copy
// of the demo with a stand-in dinput8.dll beside it whose creation function fails.
TEST(DemoWithoutDirectInput, WritesOnlyTheFallbackLineAndEndsWithZeroAfterQuit)
{
    if (!std::getenv("ZK_TEST_WITHOUT_DINPUT8"))
        GTEST_SKIP()
            << "needs WINEDLLOVERRIDES=dinput8=n and ZK_TEST_WITHOUT_DINPUT8=1 (ctest zk-demo-without-dinput8)";
    ScratchDirectory directory({"image1.jpg", "image2.jpg"});
    const std::string build = zk::test::executableDirectory();
    // The program's own folder comes first in the usual DLL search, so the executable is copied
    // next to the library it should load.
    directory.copyIn(build + "\\zk-demo.exe", "zk-demo.exe");
    directory.copyIn(build + "\\dinput8-standin\\dinput8.dll", "dinput8.dll");

    ChildProcess demo;
    // The full path starts the copy, not the build's executable; the second argument lets it find
    // its pictures under resources.
    ASSERT_TRUE(demo.start(directory.path() + "\\zk-demo.exe", directory.path()));
    const HWND host = waitForHostWindow(demo, 30000);
    ASSERT_NE(host, nullptr) << "the demo's window did not appear: " << demo.standardError();
    PostMessageA(childWithText(host, "Quit"), BM_CLICK, 0, 0);
    DWORD code = 12345;
    ASSERT_TRUE(demo.waitForExit(30000, code));
    EXPECT_EQ(code, 0u);
    // Compared as a whole, so a further line on standard error fails the test as much as a missing
    // one.
    EXPECT_EQ(demo.standardError(), "DirectInput not available, falling back to Windows joystick API\r\n");
}
} // namespace
