// Drives the demo's host window and loop with a scene that records what the host does.
#include "DemoHost.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using zk::demo::DemoScene;

// Asks for the class by name in this module; the lookup fails once the class has been
// unregistered, which is how the tests see that the host cleaned up.
bool hostClassRegistered()
{
    WNDCLASSA info{};
    return GetClassInfoA(GetModuleHandleA(nullptr), "ZELK App", &info) != FALSE;
}

// What a child window of the host is, as the scene is handed it.
struct ChildWindow
{
    std::string className;
    HWND parent = nullptr;
    LONG style = 0;
    RECT placement{}; ///< in the parent's client area

    // Copies everything at the time of the call, because the handle tells nothing more once the
    // window is destroyed.
    static ChildWindow of(HWND window)
    {
        ChildWindow child;
        char name[64] = {};
        GetClassNameA(window, name, sizeof(name));
        child.className = name;
        child.parent = GetParent(window);
        child.style = GetWindowLongA(window, GWL_STYLE);
        GetWindowRect(window, &child.placement);
        // GetWindowRect answers in screen coordinates. The RECT is passed as two points, its top
        // left and bottom right corners, so both are moved into the parent's client area.
        MapWindowPoints(nullptr, child.parent, reinterpret_cast<POINT*>(&child.placement), 2);
        return child;
    }
};

// Records the four moments and what the host's windows look like at each.
class RecordingScene : public DemoScene
{
public:
    explicit RecordingScene(bool setUpSucceeds, int framesBeforeAction = 3, UINT message = WM_CLOSE)
        : m_setUpSucceeds(setUpSucceeds), m_framesBeforeAction(framesBeforeAction), m_message(message)
    {
    }

    bool setUp(HWND left, HWND right) override
    {
        events.push_back("setUp");
        leftPanel = left;
        rightPanel = right;
        host = GetParent(left);
        leftSeen = ChildWindow::of(left);
        rightSeen = ChildWindow::of(right);
        return m_setUpSucceeds;
    }

    void frame(float seconds) override
    {
        // Only the first frame is logged, so the expected event list does not depend on how many
        // frames ran.
        if (frameTimes.empty())
            events.push_back("frame");
        frameTimes.push_back(seconds);
        // Tested for equality, so the action runs once per threshold; act() can raise the
        // threshold to get a second turn.
        if (static_cast<int>(frameTimes.size()) == m_framesBeforeAction)
            act();
    }

    void close() override
    {
        events.push_back("close");
        panelsAliveAtClose = IsWindow(leftPanel) && IsWindow(rightPanel) && IsWindow(host);
    }

    void destroy() override
    {
        events.push_back("destroy");
        hostGoneAtDestroy = !IsWindow(host) && !hostClassRegistered();
    }

    std::vector<std::string> events;
    std::vector<float> frameTimes;
    HWND host = nullptr;
    HWND leftPanel = nullptr;
    HWND rightPanel = nullptr;
    ChildWindow leftSeen;
    ChildWindow rightSeen;
    bool panelsAliveAtClose = false;
    bool hostGoneAtDestroy = false;

private:
    // Starts the chosen way of quitting. WM_COMMAND takes two turns: with a threshold of 3, frame
    // 3 posts the panel's notification, raises the threshold to 8 and switches to BM_CLICK, so
    // frame 8 clicks Quit.
    void act()
    {
        if (m_message == WM_COMMAND)
        {
            // A panel's notification first (must be ignored), then the Quit button's.
            PostMessageA(host, WM_COMMAND, MAKEWPARAM(0, STN_CLICKED), reinterpret_cast<LPARAM>(leftPanel));
            m_framesBeforeAction += 5;
            m_message = BM_CLICK;
        }
        else if (m_message == BM_CLICK)
        {
            SendMessageA(FindWindowExA(host, nullptr, "Button", "Quit"), BM_CLICK, 0, 0);
        }
        else
        {
            // WM_SYSCOMMAND needs SC_CLOSE to say which menu command is meant; the message is
            // posted, so frame() returns before the host handles it.
            PostMessageA(host, m_message, m_message == WM_SYSCOMMAND ? SC_CLOSE : 0, 0);
        }
    }

    bool m_setUpSucceeds;
    int m_framesBeforeAction;
    UINT m_message;
};

// After a failed set-up the host calls neither close() nor destroy() and leaves its window and
// class behind. The test removes both, window first, since a class cannot be unregistered while a
// window of it exists.
TEST(DemoHost, FailedSetUpReturnsOneAndLeavesTheHostWindow)
{
    RecordingScene scene(false);
    EXPECT_EQ(zk::demo::runDemoHost(scene), 1);
    EXPECT_EQ(scene.events, std::vector<std::string>{"setUp"});
    EXPECT_TRUE(IsWindow(scene.host));
    EXPECT_TRUE(hostClassRegistered());
    DestroyWindow(scene.host);
    UnregisterClassA("ZELK App", GetModuleHandleA(nullptr));
}

// The placement is left, top, right, bottom in the host's client area. The style must match
// exactly, so one extra style bit fails the check.
void expectPanel(const ChildWindow& panel, HWND host, RECT placement)
{
    EXPECT_EQ(panel.className, "Static");
    EXPECT_EQ(panel.parent, host);
    EXPECT_EQ(panel.style, static_cast<LONG>(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS));
    EXPECT_TRUE(EqualRect(&panel.placement, &placement))
        << panel.placement.left << "," << panel.placement.top << " to " << panel.placement.right << ","
        << panel.placement.bottom;
}

TEST(DemoHost, PanelsAreTheTwoStaticChildren)
{
    RecordingScene scene(true);
    ASSERT_EQ(zk::demo::runDemoHost(scene), 0);
    ASSERT_NE(scene.host, nullptr);
    EXPECT_NE(scene.leftPanel, scene.rightPanel);
    {
        SCOPED_TRACE("left panel");
        expectPanel(scene.leftSeen, scene.host, RECT{20, 20, 320, 420});
    }
    {
        SCOPED_TRACE("right panel");
        // Both panels are 300 by 400; the right one starts at 340, 20 pixels after the left one
        // ends at 320.
        expectPanel(scene.rightSeen, scene.host, RECT{340, 20, 640, 420});
    }
}

struct QuitCase
{
    const char* name;
    UINT message;
};

class DemoHostQuit : public ::testing::TestWithParam<QuitCase>
{
};

// The two flags are recorded inside close() and destroy(), because the order of the teardown can
// no longer be observed once runDemoHost has returned.
TEST_P(DemoHostQuit, ClosesTheSceneBeforeTheWindowsAndDestroysItLast)
{
    RecordingScene scene(true, 3, GetParam().message);
    EXPECT_EQ(zk::demo::runDemoHost(scene), 0);
    EXPECT_EQ(scene.events, (std::vector<std::string>{"setUp", "frame", "close", "destroy"}));
    EXPECT_TRUE(scene.panelsAliveAtClose);
    EXPECT_TRUE(scene.hostGoneAtDestroy);
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Ways, DemoHostQuit,
                         ::testing::Values(QuitCase{"CloseMessage", WM_CLOSE},
                                           QuitCase{"SystemMenuClose", WM_SYSCOMMAND},
                                           QuitCase{"QuitButton", BM_CLICK},
                                           QuitCase{"PanelCommandThenQuit", WM_COMMAND}),
                         [](const ::testing::TestParamInfo<QuitCase>& info) { return info.param.name; });

TEST(DemoHost, PanelCommandDoesNotQuit)
{
    // The scene posts a panel notification at frame 3 and the Quit click at frame 8:
    // frames in between prove the loop went on.
    RecordingScene scene(true, 3, WM_COMMAND);
    EXPECT_EQ(zk::demo::runDemoHost(scene), 0);
    EXPECT_GE(scene.frameTimes.size(), 8u);
}

TEST(DemoHost, FrameTimeStartsNearZeroAndNeverGoesBack)
{
    RecordingScene scene(true, 200);
    ASSERT_EQ(zk::demo::runDemoHost(scene), 0);
    ASSERT_GE(scene.frameTimes.size(), 200u);
    // A first time below one second shows that the clock counts from about the start of the run,
    // not from the system's start. Equal neighbours are allowed, as two frames can fall within one
    // clock tick.
    EXPECT_GE(scene.frameTimes.front(), 0.0f);
    EXPECT_LT(scene.frameTimes.front(), 1.0f);
    for (std::size_t i = 1; i < scene.frameTimes.size(); ++i)
        EXPECT_GE(scene.frameTimes[i], scene.frameTimes[i - 1]);
}
} // namespace
