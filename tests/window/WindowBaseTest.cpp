#include "window/WindowTestHost.hpp"

#include "support/ClientArea.hpp"
#include "support/ErrCapture.hpp"

#include <zk/WindowBase.hpp>

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace
{
using zk::VideoMode;
using zk::WindowBase;
namespace Style = zk::Style;

// The tests call create on a finished object, so the virtual call reaches this override and the
// counter shows how often it ran.
class CountingWindow : public WindowBase
{
public:
    int created = 0;

protected:
    void onCreate() override { ++created; }
};

TEST(WindowBase, IsClosedUntilCreated)
{
    WindowBase window;
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(window.getSize(), zk::Vector2u(0, 0));
    EXPECT_EQ(window.getSystemHandle(), nullptr);
    zk::Event event;
    EXPECT_FALSE(window.pollEvent(event));
}

TEST(WindowBase, CreatesAVisibleWindowAndCallsTheHookOnce)
{
    CountingWindow window;
    window.create(VideoMode(320, 240, 32), "ZK base", Style::Close);
    ASSERT_TRUE(window.isOpen());
    EXPECT_EQ(window.created, 1);
    // The requested size is that of the client area: it stays 320x240 although the caption makes
    // the outer window taller.
    EXPECT_EQ(window.getSize(), zk::Vector2u(320, 240));
    EXPECT_TRUE(IsWindowVisible(window.getSystemHandle()));
    // Close alone still gets a caption.
    EXPECT_EQ(GetWindowLongW(window.getSystemHandle(), GWL_STYLE) & WS_CAPTION, WS_CAPTION);
}

TEST(WindowBase, ACreationReplacesTheWindowItHeld)
{
    WindowBase window;
    window.create(VideoMode(320, 240, 32), "ZK first", Style::Titlebar);
    // The raw handle is kept because the window stops reporting it after the second create;
    // IsWindow can then tell whether the old native window was destroyed.
    HWND first = window.getSystemHandle();
    window.create(VideoMode(200, 100, 32), "ZK second", Style::Titlebar);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(window.getSize(), zk::Vector2u(200, 100));
    window.close();
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(window.getSystemHandle(), nullptr);
}

TEST(WindowBase, PollEventDeliversPendingMessagesOldestFirst)
{
    zk::test::parkCursor();
    WindowBase window;
    window.create(VideoMode(320, 240, 32), "ZK poll", Style::Titlebar);
    zk::Event event;
    // Creation may queue events of its own, which would otherwise be returned ahead of the two
    // posted below.
    while (window.pollEvent(event))
    {
    }
    // Posting only puts the messages in the thread's queue, and both wait there before the first
    // poll. The polls therefore have to fetch them and keep their order, TextEntered before
    // Closed.
    PostMessageW(window.getSystemHandle(), WM_CHAR, 'x', 1);
    PostMessageW(window.getSystemHandle(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(window.pollEvent(event));
    EXPECT_EQ(event.type, zk::EventType::TextEntered);
    EXPECT_EQ(event.text.unicode, static_cast<zk::Uint32>('x'));
    ASSERT_TRUE(window.pollEvent(event));
    EXPECT_EQ(event.type, zk::EventType::Closed);
    EXPECT_FALSE(window.pollEvent(event));
}

struct PeekedMessage
{
    HWND window;
    UINT message;
    WPARAM wParam;
};

// What a host's loop finds waiting, taking everything as a host's loop does.
std::vector<PeekedMessage> takeThreadMessages()
{
    std::vector<PeekedMessage> found;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
        found.push_back(PeekedMessage{message.hwnd, message.message, message.wParam});
        if (message.hwnd)
            DispatchMessageW(&message);
    }
    return found;
}

bool contains(const std::vector<PeekedMessage>& messages, HWND window, UINT message, WPARAM wParam)
{
    for (const PeekedMessage& found : messages)
    {
        if (found.window == window && found.message == message && found.wParam == wParam)
            return true;
    }
    return false;
}

// A program with a loop of its own beside its library windows: polling them handles the
// messages of every window the library made, and leaves the rest where the program's
// loop finds them.
TEST(WindowBase, PollEventLeavesTheProgramsOwnMessagesAndItsQuit)
{
    zk::test::parkCursor();
    zk::test::TestHost host;
    WindowBase first;
    WindowBase second;
    first.create(VideoMode(200, 150, 32), "ZK first", Style::Titlebar);
    second.create(VideoMode(200, 150, 32), "ZK second", Style::Titlebar);
    zk::Event event;
    while (first.pollEvent(event) || second.pollEvent(event))
    {
    }
    takeThreadMessages();

    const UINT threadMessage = WM_APP + 1;
    const UINT hostMessage = WM_APP + 2;
    PostThreadMessageW(GetCurrentThreadId(), threadMessage, 7, 0);
    PostMessageW(host.frame(), hostMessage, 8, 0);
    PostMessageW(second.getSystemHandle(), WM_CHAR, 'y', 1);
    PostQuitMessage(3);
    EXPECT_FALSE(first.pollEvent(event));
    // The other library window's message was handled all the same.
    ASSERT_TRUE(second.pollEvent(event));
    EXPECT_EQ(event.type, zk::EventType::TextEntered);

    const std::vector<PeekedMessage> left = takeThreadMessages();
    EXPECT_TRUE(contains(left, nullptr, threadMessage, 7));
    EXPECT_TRUE(contains(left, host.frame(), hostMessage, 8));
    EXPECT_TRUE(contains(left, nullptr, WM_QUIT, 3));
}

TEST(WindowBase, AttachesToAPanelAndCallsTheHookOnce)
{
    zk::test::TestHost host;
    CountingWindow window;
    window.create(host.panel());
    EXPECT_EQ(window.created, 1);
    EXPECT_EQ(window.getSystemHandle(), host.panel());
    EXPECT_EQ(window.getSize(), zk::Vector2u(zk::test::TestHost::panelWidth, zk::test::TestHost::panelHeight));
}

// Records the size it has whenever it is told of a new one.
class ResizeRecordingWindow : public WindowBase
{
public:
    std::vector<zk::Vector2u> resizes;

protected:
    void onResize() override { resizes.push_back(getSize()); }
};

std::vector<std::string> pendingEvents(WindowBase& window)
{
    std::vector<std::string> events;
    zk::Event event;
    while (window.pollEvent(event))
        events.push_back(zk::test::describe(event));
    return events;
}

using zk::test::Kind;

// As a host does it: a top-level window by its outer size, a child panel moved in place.
void resizeClientArea(Kind kind, HWND window, int width, int height)
{
    if (kind == Kind::Attached)
        MoveWindow(window, 20, 30, width, height, TRUE);
    else
        zk::test::setClientSize(window, width, height);
}

class WindowSize : public ::testing::TestWithParam<Kind>
{
protected:
    void SetUp() override
    {
        zk::test::parkCursor();
        if (GetParam() == Kind::Attached)
            window.create(host.panel());
        else
            window.create(VideoMode(300, 200, 32), "ZK size", Style::Resize);
        handle = window.getSystemHandle();
        pendingEvents(window);
        window.resizes.clear();
    }

    zk::Vector2u clientSize() const
    {
        RECT client{};
        GetClientRect(handle, &client);
        return zk::Vector2u(static_cast<unsigned int>(client.right), static_cast<unsigned int>(client.bottom));
    }

    zk::test::TestHost host;
    ResizeRecordingWindow window;
    HWND handle = nullptr;
};

TEST_P(WindowSize, FollowsTheClientAreaAtOnceAndReportsEachNewSize)
{
    for (const zk::Vector2u size : {zk::Vector2u(420, 330), zk::Vector2u(160, 90)})
    {
        resizeClientArea(GetParam(), handle, static_cast<int>(size.x), static_cast<int>(size.y));
        // Before any message loop ran: the host's own code may draw right after moving.
        ASSERT_EQ(clientSize(), size);
        EXPECT_EQ(window.getSize(), size);
        EXPECT_EQ(window.resizes, std::vector<zk::Vector2u>({size}));
        EXPECT_EQ(pendingEvents(window),
                  std::vector<std::string>({"Resized " + std::to_string(size.x) + "x" + std::to_string(size.y)}));
        window.resizes.clear();
    }
}

// A client area with no size has none to draw at: the last one stands, and nothing is
// reported until it has one again.
TEST_P(WindowSize, KeepsTheLastSizeWhileTheClientAreaIsEmpty)
{
    const zk::Vector2u before = window.getSize();
    if (GetParam() == Kind::Attached)
        resizeClientArea(Kind::Attached, handle, 0, 0);
    else
        ShowWindow(handle, SW_MINIMIZE);
    zk::test::pumpMessages();
    EXPECT_EQ(window.getSize(), before);
    EXPECT_TRUE(window.resizes.empty());
    // Minimising takes the focus away, which is news.
    for (const std::string& event : pendingEvents(window))
        EXPECT_EQ(event.rfind("Resized", 0), std::string::npos) << event;

    if (GetParam() == Kind::Attached)
        resizeClientArea(Kind::Attached, handle, static_cast<int>(before.x), static_cast<int>(before.y));
    else
        ShowWindow(handle, SW_RESTORE);
    zk::test::pumpMessages();
    EXPECT_EQ(clientSize(), before);
    EXPECT_EQ(window.getSize(), before);
    EXPECT_TRUE(window.resizes.empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowSize, ::testing::Values(Kind::Created, Kind::Attached),
                         [](const auto& info) { return zk::test::nameOf(info.param); });

// While the user drags the frame, the size follows (a program that draws meanwhile draws
// at the right size); the event waits for the size the drag ends with.
TEST(WindowSize, FollowsAnInteractiveResizeWhoseEventComesAtItsEnd)
{
    zk::test::parkCursor();
    ResizeRecordingWindow window;
    window.create(VideoMode(300, 200, 32), "ZK drag", Style::Resize);
    const HWND handle = window.getSystemHandle();
    pendingEvents(window);
    window.resizes.clear();
    SendMessageW(handle, WM_ENTERSIZEMOVE, 0, 0);
    resizeClientArea(Kind::Created, handle, 350, 250);
    resizeClientArea(Kind::Created, handle, 360, 260);
    EXPECT_EQ(window.getSize(), zk::Vector2u(360, 260));
    EXPECT_EQ(window.resizes, std::vector<zk::Vector2u>({zk::Vector2u(350, 250), zk::Vector2u(360, 260)}));
    EXPECT_TRUE(pendingEvents(window).empty());
    SendMessageW(handle, WM_EXITSIZEMOVE, 0, 0);
    EXPECT_EQ(pendingEvents(window), std::vector<std::string>({"Resized 360x260"}));
}

TEST(FullscreenWindow, IsOneAtATimeAndFreedByClose)
{
    // The desktop's current mode is one the display already shows, so the first creation has no
    // reason to fall back or write an error.
    const VideoMode desktop = VideoMode::getDesktopMode();
    ASSERT_EQ(WindowBase::getFullscreenWindow(), nullptr);
    WindowBase first;
    WindowBase second;
    WindowBase windowed;
    {
        zk::test::ErrCapture err;
        first.create(desktop, "ZK fullscreen", Style::Fullscreen);
        EXPECT_EQ(err.text(), "");
    }
    EXPECT_EQ(WindowBase::getFullscreenWindow(), &first);
    EXPECT_EQ(GetWindowLongW(first.getSystemHandle(), GWL_STYLE) & WS_POPUP, WS_POPUP);
    {
        zk::test::ErrCapture err;
        // With the slot taken, Fullscreen is dropped and Resize is kept, which is why the sizing
        // frame is expected below.
        second.create(desktop, "ZK second", Style::Fullscreen | Style::Resize);
        EXPECT_EQ(err.text(), "Creating two fullscreen windows is not allowed, switching to windowed mode\n");
    }
    EXPECT_EQ(GetWindowLongW(second.getSystemHandle(), GWL_STYLE) & WS_THICKFRAME, WS_THICKFRAME);
    EXPECT_EQ(WindowBase::getFullscreenWindow(), &first);
    windowed.create(VideoMode(100, 100, 32), "ZK windowed", Style::Titlebar);
    windowed.close();
    // Closing a window that does not hold the slot, whether plain or refused fullscreen, must
    // leave the holder in place.
    second.close();
    EXPECT_EQ(WindowBase::getFullscreenWindow(), &first);
    first.close();
    EXPECT_EQ(WindowBase::getFullscreenWindow(), nullptr);
}

TEST(FullscreenWindow, AnUnavailableModeIsReplacedByTheBestOne)
{
    zk::test::ErrCapture err;
    WindowBase window;
    window.create(VideoMode(1234, 567, 32), "ZK fallback", Style::Fullscreen);
    EXPECT_EQ(err.text(), "The requested video mode is not available, switching to a valid mode\n");
    // The replacement mode still gives a real fullscreen window, so the slot is taken.
    EXPECT_EQ(WindowBase::getFullscreenWindow(), &window);
    window.close();
    EXPECT_EQ(WindowBase::getFullscreenWindow(), nullptr);
}
} // namespace
