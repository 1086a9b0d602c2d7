/*
 * Checks the Win32 side of the library's windows by what the system shows of them: class
 * registration, native style, icon, cursor confinement, mouse capture and the DPI awareness
 * request. The tests create or attach a window, send or post it native messages, and compare its
 * queued events or the state that Win32 reports. Confinement, capture and awareness reach beyond
 * one window, so tests set a known starting state and give back what they took. The DPI request
 * tests replace the system's calls with doubles that share one global record of answers and
 * counts.
 */
#include "window/WindowTestHost.hpp"

#include "WindowImpl.hpp"
#include "win32/DpiAwareness.hpp"

#include "support/Desktop.hpp"
#include "support/ErrCapture.hpp"
#include "support/JoystickBackendProbe.hpp"

#include <zk/WindowBase.hpp>
#include <zk/WindowStyle.hpp>

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using zk::priv::WindowImpl;
using zk::test::clientOnScreen;
using zk::test::cursorArea;
using zk::test::isCursorArea;
namespace Style = zk::Style;

// The caller owns the result, and resetting the pointer destroys the native window; several tests
// depend on that moment.
std::unique_ptr<WindowImpl> createWindow(zk::Uint32 style, zk::VideoMode mode = zk::VideoMode(320, 240, 32))
{
    return WindowImpl::create(mode, "ZK window", style, zk::ContextSettings());
}

bool classIsRegistered()
{
    // The structure is only there to be filled: the answer lies in whether the lookup for this
    // program's module succeeds.
    WNDCLASSW windowClass{};
    return GetClassInfoW(GetModuleHandleW(nullptr), L"ZELK_Window", &windowClass) != 0;
}

// Lifts the confinement before measuring. Some tests call it for that effect alone and ignore the
// result.
RECT unconfinedCursorArea()
{
    ClipCursor(nullptr);
    return cursorArea();
}

TEST(WindowClass, IsRegisteredByTheFirstCreatedWindowAndGoesWithTheLast)
{
    // Both orders of destruction are tried, because the class must stay while either window lives,
    // whichever was created first.
    for (bool firstGoesFirst : {true, false})
    {
        // Holds only if no earlier window is still open, and in the second round it shows that the
        // first left nothing registered.
        ASSERT_FALSE(classIsRegistered());
        std::unique_ptr<WindowImpl> first = createWindow(Style::Titlebar);
        std::unique_ptr<WindowImpl> second = createWindow(Style::Titlebar);
        EXPECT_TRUE(classIsRegistered());
        (firstGoesFirst ? first : second).reset();
        EXPECT_TRUE(classIsRegistered());
        (firstGoesFirst ? second : first).reset();
        EXPECT_FALSE(classIsRegistered()) << (firstGoesFirst ? "first" : "second") << " destroyed first";
    }
}

// Every bit in present must be set and every bit in absent clear. A bit in neither is not checked,
// such as WS_MAXIMIZEBOX in the Close case.
struct StyleCase
{
    std::string name;
    zk::Uint32 style;
    DWORD present;
    DWORD absent;
};

class NativeStyle : public ::testing::TestWithParam<StyleCase>
{
};

TEST_P(NativeStyle, FollowsTheFlagsAndKeepsTheClientSize)
{
    const StyleCase& c = GetParam();
    std::unique_ptr<WindowImpl> window = createWindow(c.style);
    const DWORD native = static_cast<DWORD>(GetWindowLongW(window->getSystemHandle(), GWL_STYLE));
    // Compared with the whole mask and not just with zero, because WS_CAPTION consists of two bits
    // and one of them alone is no title bar.
    EXPECT_EQ(native & c.present, c.present);
    EXPECT_EQ(native & c.absent, 0u);
    // The size asked for is the client area's, so title bar and borders must be added around it
    // and not taken from it.
    EXPECT_EQ(window->getSize(), zk::Vector2u(320, 240));
}

INSTANTIATE_TEST_SUITE_P(
    Flags, NativeStyle,
    ::testing::Values(StyleCase{"None", Style::None, WS_POPUP | WS_VISIBLE,
                                WS_CAPTION | WS_THICKFRAME | WS_SYSMENU},
                      StyleCase{"Titlebar", Style::Titlebar, WS_VISIBLE | WS_CAPTION | WS_MINIMIZEBOX,
                                WS_THICKFRAME | WS_MAXIMIZEBOX | WS_SYSMENU},
                      StyleCase{"Resize", Style::Titlebar | Style::Resize,
                                WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX, WS_SYSMENU},
                      StyleCase{"Close", Style::Titlebar | Style::Close, WS_CAPTION | WS_SYSMENU, WS_THICKFRAME}),
    [](const auto& info) { return info.param.name; });

TEST(CreatedWindow, ACloseRequestOnlyQueuesClosed)
{
    // Keeps mouse events of a cursor that happens to lie over the new window out of the queue.
    zk::test::parkCursor();
    std::unique_ptr<WindowImpl> window = createWindow(Style::Titlebar | Style::Close);
    zk::test::takeEvents(*window);
    // Posted, not sent, so that the message waits in the thread's queue until processEvents
    // fetches it.
    PostMessageW(window->getSystemHandle(), WM_CLOSE, 0, 0);
    window->processEvents();
    EXPECT_EQ(zk::test::takeEvents(*window), std::vector<std::string>({"Closed"}));
    // The default handling of WM_CLOSE destroys the window. Here the program decides, so the
    // native window must still exist after the event.
    EXPECT_TRUE(IsWindow(window->getSystemHandle()));
}

TEST(AttachedWindow, LeavesTheMessageLoopToItsOwner)
{
    zk::test::TestHost host;
    std::unique_ptr<WindowImpl> window = WindowImpl::create(host.panel());
    zk::test::takeEvents(*window);
    PostMessageW(host.panel(), WM_CLOSE, 0, 0);
    // An attached window must not fetch messages itself: the posted one is still waiting after
    // this call, and the host's own loop below delivers it.
    window->processEvents();
    EXPECT_TRUE(zk::test::takeEvents(*window).empty());
    zk::test::pumpMessages();
    EXPECT_EQ(zk::test::takeEvents(*window), std::vector<std::string>({"Closed"}));
}

TEST(LazyJoystickUpdates, AreOnWhileAnyWindowHasAHandle)
{
    ASSERT_FALSE(zk::test::joystickLazyUpdatesOn());
    zk::test::TestHost host;
    // Attaching to a null handle gives an object without a native window, which must not count.
    // The windows with a handle go 0, 1, 2, 1, 0 through this test, and the updates are on while
    // that is above 0.
    std::unique_ptr<WindowImpl> nullAttached = WindowImpl::create(nullptr);
    EXPECT_FALSE(zk::test::joystickLazyUpdatesOn());
    std::unique_ptr<WindowImpl> attached = WindowImpl::create(host.panel());
    EXPECT_TRUE(zk::test::joystickLazyUpdatesOn());
    std::unique_ptr<WindowImpl> created = createWindow(Style::Titlebar);
    attached.reset();
    EXPECT_TRUE(zk::test::joystickLazyUpdatesOn());
    created.reset();
    EXPECT_FALSE(zk::test::joystickLazyUpdatesOn());
}

TEST(WindowIcon, IsSetFromRgbaPixels)
{
    std::unique_ptr<WindowImpl> window = createWindow(Style::Titlebar);
    std::vector<zk::Uint8> pixels(16 * 16 * 4, 0xFF);
    zk::test::ErrCapture err;
    window->setIcon(16, 16, pixels.data());
    EXPECT_EQ(err.text(), "");
    // WM_GETICON answers 0 when no icon of that kind was set, so both the large and the small one
    // are checked.
    EXPECT_NE(SendMessageW(window->getSystemHandle(), WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageW(window->getSystemHandle(), WM_GETICON, ICON_SMALL, 0), 0);
}

// 65536 x 65536 x 4 bytes wraps round to 0 in 32 bits: the icon must be refused before
// any pixel is read (the buffer here holds one pixel).
TEST(WindowIcon, RefusesASizeWhoseByteCountDoesNotFit)
{
    std::unique_ptr<WindowImpl> window = createWindow(Style::Titlebar);
    const zk::Uint8 onePixel[4] = {1, 2, 3, 4};
    // 32768x32768 is the first square whose byte count needs more than 32 bits; in a
    // 64-bit program it and 65536x65536 still fit a size_t, and must be refused all the same.
    const unsigned int sizes[][2] = {{32768, 32768}, {65536, 65536}, {0x80000000u, 2}, {0xFFFFFFFFu, 0xFFFFFFFFu}};
    // The last size is the most deceptive: in 32 bits 0xFFFFFFFF squared wraps to 1, times four
    // bytes makes 4, exactly the length of the buffer.
    for (const auto& size : sizes)
    {
        zk::test::ErrCapture err;
        window->setIcon(size[0], size[1], onePixel);
        EXPECT_EQ(err.text(), "Failed to set the window's icon\n") << size[0] << "x" << size[1];
    }
}

TEST(CursorGrab, ConfinesTheCursorToTheClientArea)
{
    // Measured before the window grabs anything, as the area that must return once the focus is
    // lost.
    const RECT screen = unconfinedCursorArea();
    std::unique_ptr<WindowImpl> window = createWindow(Style::Titlebar);
    window->setMouseCursorGrabbed(true);
    EXPECT_TRUE(isCursorArea(clientOnScreen(window->getSystemHandle())));
    SendMessageW(window->getSystemHandle(), WM_KILLFOCUS, 0, 0);
    EXPECT_TRUE(isCursorArea(screen));
    window->setMouseCursorGrabbed(false);
}

// A display change the system refuses leaves an ordinary window: focus coming back must
// not confine the cursor as it would for a fullscreen window.
TEST(Fullscreen, ARefusedDisplayChangeLeavesAWindowThatDoesNotGrabTheCursor)
{
    const RECT screen = unconfinedCursorArea();
    zk::test::ErrCapture err;
    // The size is an unusual one, chosen to be refused by the display, so that creation goes
    // through its failure path.
    std::unique_ptr<WindowImpl> window = createWindow(Style::Fullscreen, zk::VideoMode(1234, 567, 32));
    EXPECT_EQ(err.text(), "Failed to change display mode for fullscreen\n");
    zk::test::takeEvents(*window);
    SendMessageW(window->getSystemHandle(), WM_SETFOCUS, 0, 0);
    window->setSize(zk::Vector2u(500, 400));
    EXPECT_TRUE(isCursorArea(screen));
    // Besides the order of events this shows that the window can still be resized like any
    // ordinary one.
    EXPECT_EQ(zk::test::takeEvents(*window), std::vector<std::string>({"GainedFocus", "Resized 500x400"}));
}

TEST(CursorGrab, MovesWithTheWindow)
{
    unconfinedCursorArea();
    std::unique_ptr<WindowImpl> grabbed = createWindow(Style::Titlebar);
    grabbed->setMouseCursorGrabbed(true);
    // The system's confinement is a fixed screen rectangle that does not follow a window, so the
    // library has to set it anew after a move. The next check reads the client area again at its
    // new place.
    grabbed->setPosition(zk::Vector2i(40, 50));
    EXPECT_TRUE(isCursorArea(clientOnScreen(grabbed->getSystemHandle())));
    EXPECT_EQ(grabbed->getPosition(), zk::Vector2i(40, 50));
    grabbed->setMouseCursorGrabbed(false);
}

using zk::test::Kind;

// An attached window uses the host's panel, so the host must outlive it; callers declare the host
// first. A created window makes no use of the host.
std::unique_ptr<WindowImpl> makeWindow(Kind kind, const zk::test::TestHost& host)
{
    return kind == Kind::Attached ? WindowImpl::create(host.panel()) : createWindow(Style::Titlebar);
}

class HostState : public ::testing::TestWithParam<Kind>
{
};

// The cursor's confinement and the mouse capture belong to the desktop and the thread:
// a library window gives up only what it took itself.
TEST_P(HostState, TheHostsClipAndCaptureSurviveTheLibraryWindowsFocusLossAndDestruction)
{
    zk::test::TestHost host;
    std::unique_ptr<WindowImpl> window = makeWindow(GetParam(), host);
    const HWND handle = window->getSystemHandle();
    // NOTE: Wine lifts any confinement when the foreground window changes, which the
    // library window's destruction would do if it were in front.
    SetForegroundWindow(host.frame());
    zk::test::pumpMessages();
    const RECT hostClip = {10, 20, 210, 220};
    ClipCursor(&hostClip);
    SetCapture(host.frame());

    // These four messages are occasions on which a window might lift a confinement or release a
    // capture. The mouse move carries no pressed button, so it gives the window no ground to touch
    // the host's capture.
    SendMessageW(handle, WM_KILLFOCUS, 0, 0);
    SendMessageW(handle, WM_ENTERSIZEMOVE, 0, 0);
    SendMessageW(handle, WM_EXITSIZEMOVE, 0, 0);
    SendMessageW(handle, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(isCursorArea(hostClip));
    EXPECT_EQ(GetCapture(), host.frame());
    window.reset();
    EXPECT_TRUE(isCursorArea(hostClip));
    EXPECT_EQ(GetCapture(), host.frame());
    // Capture and confinement would outlive this test, so the ones taken in the host's name are
    // given back.
    ReleaseCapture();
    ClipCursor(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Windows, HostState, ::testing::Values(Kind::Created, Kind::Attached),
                         [](const auto& info) { return zk::test::nameOf(info.param); });

// What a library window did take, it gives back when it goes.
TEST(HostState, ACreatedWindowReleasesItsOwnClipAndCaptureWhenDestroyed)
{
    const RECT screen = unconfinedCursorArea();
    std::unique_ptr<WindowImpl> window = createWindow(Style::Titlebar);
    window->setMouseCursorGrabbed(true);
    SendMessageW(window->getSystemHandle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5));
    // The move with the left button down makes the window capture the mouse. Without this
    // assertion the check after destruction would pass even if nothing had been captured.
    ASSERT_EQ(GetCapture(), window->getSystemHandle());
    window.reset();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(isCursorArea(screen));
}

// A confinement that the host sets while the library window holds one is the host's.
TEST(HostState, AClipTheHostSetOverTheLibrarysOwnIsLeftAlone)
{
    unconfinedCursorArea();
    std::unique_ptr<WindowImpl> window = createWindow(Style::Titlebar);
    window->setMouseCursorGrabbed(true);
    const RECT hostClip = {30, 40, 230, 240};
    // There is one confinement for the desktop, so this replaces the library's. On losing the
    // focus the window must notice that the current one is no longer its own.
    ClipCursor(&hostClip);
    SendMessageW(window->getSystemHandle(), WM_KILLFOCUS, 0, 0);
    EXPECT_TRUE(isCursorArea(hostClip));
    ClipCursor(nullptr);
}

TEST(CreatedWindow, QueuesTheFocusItGetsWhileBeingCreated)
{
    zk::test::parkCursor();
    zk::WindowBase window;
    window.create(zk::VideoMode(200, 150, 32), "ZK first focus", Style::Titlebar);
    // Asserted first, because without the focus there would be no event to wait for and the next
    // failure would mislead.
    ASSERT_EQ(GetFocus(), window.getSystemHandle()) << "the system gave the new window no focus";
    zk::Event event;
    ASSERT_TRUE(window.pollEvent(event));
    EXPECT_EQ(zk::test::describe(event), "GainedFocus");
}

// Doubles of the system's two requests, counting what the library asks.
struct DpiCalls
{
    int perMonitor = 0;
    // Not a value the library asks for, so it shows that no request was recorded.
    int perMonitorAwareness = -1;
    int systemWide = 0;
    HRESULT perMonitorResult = S_OK;
    BOOL systemWideResult = TRUE;
};

// Global because the doubles are plain functions called through pointers, with nowhere to carry a
// state of their own.
DpiCalls dpiCalls;

HRESULT WINAPI fakeSetProcessDpiAwareness(int awareness)
{
    ++dpiCalls.perMonitor;
    dpiCalls.perMonitorAwareness = awareness;
    return dpiCalls.perMonitorResult;
}

BOOL WINAPI fakeSetProcessDPIAware()
{
    ++dpiCalls.systemWide;
    return dpiCalls.systemWideResult;
}

// Installs the doubles for its own lifetime and puts the system's calls back when destroyed, also
// when a failed assertion ends the test early.
class FakeDpiAwareness
{
public:
    // A null first entry stands for a system that does not offer the per-monitor call.
    explicit FakeDpiAwareness(bool perMonitorOffered)
        : m_functions{perMonitorOffered ? &fakeSetProcessDpiAwareness : nullptr, &fakeSetProcessDPIAware}
    {
        // Clears the counts and the answers together, so a test has to choose its answers after
        // constructing this object.
        dpiCalls = DpiCalls();
        zk::priv::setDpiAwarenessFunctions(&m_functions);
    }
    ~FakeDpiAwareness() { zk::priv::setDpiAwarenessFunctions(nullptr); }
    // The library is given the address of m_functions, and the first copy destroyed would remove
    // the doubles while the other still stood.
    FakeDpiAwareness(const FakeDpiAwareness&) = delete;
    FakeDpiAwareness& operator=(const FakeDpiAwareness&) = delete;

private:
    zk::priv::DpiAwarenessFunctions m_functions;
};

struct DpiCase
{
    std::string name;
    bool perMonitorOffered;
    HRESULT perMonitorResult;
    BOOL systemWideResult;
    int systemWideCalls;
    int failureLines;
};

class DpiRequest : public ::testing::TestWithParam<DpiCase>
{
};

TEST_P(DpiRequest, IsMadeByACreatedWindow)
{
    const DpiCase& c = GetParam();
    FakeDpiAwareness fake(c.perMonitorOffered);
    dpiCalls.perMonitorResult = c.perMonitorResult;
    dpiCalls.systemWideResult = c.systemWideResult;
    zk::test::ErrCapture err;
    std::unique_ptr<WindowImpl> window = createWindow(Style::Titlebar);
    EXPECT_EQ(dpiCalls.perMonitor, c.perMonitorOffered ? 1 : 0);
    if (c.perMonitorOffered)
    {
        // 2 is per-monitor awareness, the value read back from the system in the last test of this
        // group.
        EXPECT_EQ(dpiCalls.perMonitorAwareness, 2);
    }
    EXPECT_EQ(dpiCalls.systemWide, c.systemWideCalls);
    // Both refusals print the same line, so the expected text is that line repeated. BothRefused
    // has one for the per-monitor call and one for the older call, two in all.
    std::string lines;
    for (int i = 0; i < c.failureLines; ++i)
        lines += "Failed to set process DPI awareness\n";
    EXPECT_EQ(err.text(), lines);
}

// This refusal means the awareness is settled already, so neither a line nor a call to the older
// function follows. Any other failure, such as the one below, leads to both.
const HRESULT accessDenied = static_cast<HRESULT>(0x80070005L);
const HRESULT invalidArgument = static_cast<HRESULT>(0x80070057L);

INSTANTIATE_TEST_SUITE_P(Answers, DpiRequest,
                         ::testing::Values(DpiCase{"PerMonitorGranted", true, S_OK, TRUE, 0, 0},
                                           // Refused because the awareness is settled already.
                                           DpiCase{"AlreadySettled", true, accessDenied, TRUE, 0, 0},
                                           DpiCase{"PerMonitorInvalid", true, invalidArgument, TRUE, 1, 1},
                                           DpiCase{"BothRefused", true, invalidArgument, FALSE, 1, 2},
                                           DpiCase{"NoPerMonitorCall", false, S_OK, TRUE, 1, 0},
                                           DpiCase{"OnlyTheOlderCallRefused", false, S_OK, FALSE, 1, 1}),
                         [](const auto& info) { return info.param.name; });

TEST(DpiRequest, IsLeftToTheHostWhenAttaching)
{
    FakeDpiAwareness fake(true);
    zk::test::TestHost host;
    zk::WindowBase window;
    // Awareness applies to the whole process, which belongs to the host here, so attaching must
    // make neither request.
    window.create(host.panel());
    ASSERT_TRUE(window.isOpen());
    EXPECT_EQ(dpiCalls.perMonitor, 0);
    EXPECT_EQ(dpiCalls.systemWide, 0);
}

using GetProcessDpiAwarenessFunction = HRESULT(WINAPI*)(HANDLE, int*);

// The system's own calls. NOTE: under Wine the process is per-monitor aware before any
// request, so only the doubles above can tell whether the library asked.
TEST(DpiAwareness, IsRequestedPerMonitorByTheFirstWindow)
{
    zk::test::ErrCapture err;
    std::unique_ptr<WindowImpl> window = createWindow(Style::Titlebar);
    EXPECT_TRUE(IsProcessDPIAware());
    // Per-monitor awareness (2) can only have come from Shcore, which the window took
    // from the system directory; the older call gives system awareness (1).
    HMODULE shcore = LoadLibraryExW(L"Shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    ASSERT_NE(shcore, nullptr);
    auto getAwareness = reinterpret_cast<GetProcessDpiAwarenessFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(shcore, "GetProcessDpiAwareness")));
    ASSERT_NE(getAwareness, nullptr);
    int awareness = -1;
    // A null process handle asks about the calling process.
    EXPECT_EQ(getAwareness(nullptr, &awareness), S_OK);
    EXPECT_EQ(awareness, 2);
    // Balances the LoadLibraryExW above; getAwareness must not be called after this.
    FreeLibrary(shcore);
    // Asking again is refused by the system as already settled, which is no failure.
    std::unique_ptr<WindowImpl> second = createWindow(Style::Titlebar);
    EXPECT_EQ(err.text(), "");
}
} // namespace
