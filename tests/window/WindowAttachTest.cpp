#include "window/WindowTestHost.hpp"

#include "WindowImpl.hpp"
#include "win32/SystemErrorText.hpp"
#include "win32/WindowImplWin32.hpp"

#include "support/ErrCapture.hpp"
#include "support/JoystickBackendProbe.hpp"

#include <zk/WindowBase.hpp>

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using zk::priv::WindowImpl;
using zk::test::TestHost;

// Fills the upper half of a 64-bit value too: a pointer cut to 32 bits would show.
#ifdef _WIN64
const LONG_PTR hostUserData = 0x5A5A1234C0DE4321;
#else
const LONG_PTR hostUserData = 0x5A5A1234;
#endif

std::wstring titleOf(HWND handle)
{
    wchar_t text[64] = {};
    GetWindowTextW(handle, text, 64);
    return text;
}

TEST(Attaching, LeavesTheHostsUserDataAloneAndPutsEverythingBack)
{
    TestHost host;
    SetWindowLongPtrW(host.panel(), GWLP_USERDATA, hostUserData);
    RECT before{};
    GetWindowRect(host.panel(), &before);
    {
        zk::WindowBase window;
        window.create(host.panel());
        EXPECT_NE(GetWindowLongPtrW(host.panel(), GWLP_WNDPROC),
                  reinterpret_cast<LONG_PTR>(TestHost::panelProcedure()));
        EXPECT_EQ(GetWindowLongPtrW(host.panel(), GWLP_USERDATA), hostUserData);
        EXPECT_EQ(window.getSize(), zk::Vector2u(TestHost::panelWidth, TestHost::panelHeight));

        SendMessageW(host.panel(), WM_CLOSE, 0, 0);
        zk::Event event;
        ASSERT_TRUE(window.pollEvent(event));
        EXPECT_EQ(event.type, zk::EventType::Closed);
        window.close();
    }
    EXPECT_EQ(GetWindowLongPtrW(host.panel(), GWLP_WNDPROC),
              reinterpret_cast<LONG_PTR>(TestHost::panelProcedure()));
    EXPECT_EQ(GetWindowLongPtrW(host.panel(), GWLP_USERDATA), hostUserData);
    EXPECT_EQ(GetPropW(host.panel(), L"ZELK_WindowImpl"), nullptr);
    // The panel runs on as it was.
    ASSERT_TRUE(IsWindow(host.panel()));
    RECT after{};
    GetWindowRect(host.panel(), &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_EQ(titleOf(host.panel()), L"panel");
    TestHost::received().clear();
    SendMessageW(host.panel(), WM_USER + 3, 0, 0);
    ASSERT_EQ(TestHost::received().size(), 1u);
    EXPECT_EQ(TestHost::received()[0].message, static_cast<UINT>(WM_USER + 3));
}

TEST(Attaching, APanelDestroyedByItsHostFirstIsLeftAlone)
{
    auto host = std::make_unique<TestHost>();
    std::unique_ptr<WindowImpl> window = WindowImpl::create(host->panel());
    ASSERT_TRUE(zk::test::joystickLazyUpdatesOn());
    host.reset();
    // The implementation lets go of the dead handle at once; its destructor then has
    // nothing of the panel left to touch.
    EXPECT_EQ(window->getSystemHandle(), nullptr);
    EXPECT_FALSE(zk::test::joystickLazyUpdatesOn());
    window.reset();
}

TEST(Attaching, ToAWindowTheLibraryCreatedLeavesItWithItsCreator)
{
    std::unique_ptr<WindowImpl> created =
        WindowImpl::create(zk::VideoMode(100, 100, 32), "ZK twice", 0, zk::ContextSettings());
    zk::test::takeEvents(*created);
    std::unique_ptr<WindowImpl> attached = WindowImpl::create(created->getSystemHandle());
    SendMessageW(created->getSystemHandle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(zk::test::takeEvents(*created), std::vector<std::string>({"Closed"}));
    EXPECT_TRUE(zk::test::takeEvents(*attached).empty());
    attached.reset();
    EXPECT_EQ(GetWindowLongPtrW(created->getSystemHandle(), GWLP_WNDPROC),
              reinterpret_cast<LONG_PTR>(&zk::priv::WindowImplWin32::windowProcedure));
}

std::string nextEvent(zk::WindowBase& window)
{
    zk::Event event;
    return window.pollEvent(event) ? zk::test::describe(event) : "none";
}

// The host destroys the panel while a library window is on it: the library window
// reports it once, counts as closed, and its operations do nothing from then on.
TEST(Attaching, APanelDestroyedByItsHostClosesTheLibraryWindow)
{
    auto host = std::make_unique<TestHost>();
    zk::test::ErrCapture err;
    zk::WindowBase window;
    window.create(host->panel());
    zk::Event event;
    while (window.pollEvent(event))
    {
    }
    host.reset();
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(window.getSystemHandle(), nullptr);
    EXPECT_EQ(nextEvent(window), "Closed");
    EXPECT_EQ(nextEvent(window), "none");
    EXPECT_EQ(window.getSize(), zk::Vector2u(TestHost::panelWidth, TestHost::panelHeight));
    window.close();
    EXPECT_FALSE(window.pollEvent(event));
    EXPECT_EQ(err.text(), "");
}

struct InvalidHandle
{
    const char* name;
    HWND (*make)();
};

HWND destroyedWindow()
{
    HWND window = CreateWindowExW(0, L"STATIC", L"gone", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    DestroyWindow(window);
    return window;
}

void PrintTo(const InvalidHandle& handle, std::ostream* out)
{
    *out << handle.name;
}

class AttachingTo : public ::testing::TestWithParam<InvalidHandle>
{
};

TEST_P(AttachingTo, ANonWindowFailsWithOneLineAndLeavesTheWindowClosed)
{
    zk::test::ErrCapture err;
    zk::WindowBase window;
    window.create(GetParam().make());
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(window.getSystemHandle(), nullptr);
    zk::Event event;
    EXPECT_FALSE(window.pollEvent(event));
    EXPECT_EQ(err.text(), "Failed to attach to a window: " +
                              zk::priv::systemErrorText(ERROR_INVALID_WINDOW_HANDLE).toAnsiString() + "\n");
    EXPECT_FALSE(zk::test::joystickLazyUpdatesOn());
}

INSTANTIATE_TEST_SUITE_P(Handles, AttachingTo,
                         ::testing::Values(InvalidHandle{"Null", [] { return HWND(nullptr); }},
                                           InvalidHandle{"MadeUp", [] { return reinterpret_cast<HWND>(0x5A5A8); }},
                                           InvalidHandle{"Destroyed", &destroyedWindow}),
                         [](const auto& info) { return std::string(info.param.name); });

// The desktop window belongs to another process, whose procedures cannot be replaced.
TEST(Attaching, ToAWindowOfAnotherProcessFailsWithTheSystemsReason)
{
    const HWND desktop = GetDesktopWindow();
    DWORD process = 0;
    GetWindowThreadProcessId(desktop, &process);
    ASSERT_NE(process, GetCurrentProcessId());
    const LONG_PTR procedure = GetWindowLongPtrW(desktop, GWLP_WNDPROC);
    zk::test::ErrCapture err;
    zk::WindowBase window;
    window.create(desktop);
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(err.text(), "Failed to attach to a window: " +
                              zk::priv::systemErrorText(ERROR_ACCESS_DENIED).toAnsiString() + "\n");
    EXPECT_EQ(GetWindowLongPtrW(desktop, GWLP_WNDPROC), procedure);
}

void click(POINT screenPosition)
{
    SetCursorPos(screenPosition.x, screenPosition.y);
    INPUT input[2] = {};
    input[0].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].type = INPUT_MOUSE;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
}

// Runs the host's loop until the window has queued `expected`, for at most two seconds.
std::vector<std::string> eventsUntil(zk::WindowBase& window, const std::string& expected)
{
    std::vector<std::string> events;
    const DWORD start = GetTickCount();
    while (std::find(events.begin(), events.end(), expected) == events.end() && GetTickCount() - start < 2000)
    {
        zk::test::pumpMessages();
        zk::Event event;
        while (window.pollEvent(event))
            events.push_back(zk::test::describe(event));
        Sleep(10);
    }
    return events;
}

// A STATIC control lets the mouse through to its parent: with a library window on it,
// the mouse over it is the library window's, real clicks included.
TEST(Attaching, AStaticPanelTakesTheMouseWhileALibraryWindowIsOnIt)
{
    TestHost host;
    // Below the host's own panel.
    const HWND panel = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 20, 250, 200,
                                       100, host.frame(), nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(host.frame());
    zk::test::pumpMessages();
    POINT inside = {120, 80};
    MapWindowPoints(panel, nullptr, &inside, 1);
    EXPECT_EQ(WindowFromPoint(inside), host.frame());
    {
        zk::WindowBase window;
        window.create(panel);
        EXPECT_EQ(WindowFromPoint(inside), panel);
        click(inside);
        const std::vector<std::string> events = eventsUntil(window, "MouseButtonPressed 0 at 120,80");
        EXPECT_NE(std::find(events.begin(), events.end(), "MouseButtonPressed 0 at 120,80"), events.end())
            << ::testing::PrintToString(events);
    }
    EXPECT_EQ(WindowFromPoint(inside), host.frame());
    zk::test::parkCursor();
}

// Somebody who subclasses the panel after the library did: the host itself, or comctl32
// for a tooltip with TTF_SUBCLASS. Counts the characters that reach its procedure.
struct LaterSubclasser
{
    const char* name;
    void (*add)(HWND panel);
    void (*remove)(HWND panel);
};

void PrintTo(const LaterSubclasser& subclasser, std::ostream* out)
{
    *out << subclasser.name;
}

int subclasserCharacters = 0;
WNDPROC hostPrevious = nullptr;

LRESULT CALLBACK hostSubclassProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CHAR)
        ++subclasserCharacters;
    return CallWindowProcW(hostPrevious, handle, message, wParam, lParam);
}

LRESULT CALLBACK comctlSubclassProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR)
{
    if (message == WM_CHAR)
        ++subclasserCharacters;
    return DefSubclassProc(handle, message, wParam, lParam);
}

const LaterSubclasser laterSubclassers[] = {
    {"SetWindowLongPtr",
     [](HWND panel) {
         hostPrevious = reinterpret_cast<WNDPROC>(
             SetWindowLongPtrW(panel, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&hostSubclassProcedure)));
     },
     [](HWND panel) { SetWindowLongPtrW(panel, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hostPrevious)); }},
    {"SetWindowSubclass", [](HWND panel) { SetWindowSubclass(panel, &comctlSubclassProcedure, 1, 0); },
     [](HWND panel) { RemoveWindowSubclass(panel, &comctlSubclassProcedure, 1); }},
};

// Sends one character to the panel; true when its own procedure got it.
bool panelGetsCharacter(HWND panel, wchar_t character)
{
    TestHost::received().clear();
    SendMessageW(panel, WM_CHAR, character, 1);
    for (const zk::test::RecordedMessage& message : TestHost::received())
    {
        if (message.message == WM_CHAR && message.wParam == static_cast<WPARAM>(character))
            return true;
    }
    return false;
}

LONG_PTR procedureOf(HWND window)
{
    return GetWindowLongPtrW(window, GWLP_WNDPROC);
}

class AnotherSubclasser : public ::testing::TestWithParam<std::tuple<LaterSubclasser, bool>>
{
};

// The library's procedure cannot leave while the other one calls it: it forwards until
// that one has left, and then steps out itself at the next message.
TEST_P(AnotherSubclasser, KeepsEveryChainWhicheverLeavesFirst)
{
    const LaterSubclasser& subclasser = std::get<0>(GetParam());
    const bool removedBeforeClose = std::get<1>(GetParam());
    TestHost host;
    const HWND panel = host.panel();
    subclasserCharacters = 0;
    {
        zk::WindowBase window;
        window.create(panel);
        subclasser.add(panel);
        EXPECT_TRUE(panelGetsCharacter(panel, 'a'));
        EXPECT_EQ(nextEvent(window), "TextEntered U+61");
        if (removedBeforeClose)
            subclasser.remove(panel);
        window.close();
        EXPECT_TRUE(panelGetsCharacter(panel, 'b'));
    }
    EXPECT_EQ(subclasserCharacters, removedBeforeClose ? 1 : 2);
    if (!removedBeforeClose)
        subclasser.remove(panel);
    EXPECT_TRUE(panelGetsCharacter(panel, 'c'));
    EXPECT_EQ(procedureOf(panel), reinterpret_cast<LONG_PTR>(TestHost::panelProcedure()));
    EXPECT_EQ(subclasserCharacters, removedBeforeClose ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Subclassers, AnotherSubclasser,
                         ::testing::Combine(::testing::ValuesIn(laterSubclassers), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "RemovedFirst" : "RemovedLast");
                         });

TEST(AnotherSubclasser, AndTheLibraryAttachingAgainMeanwhileShareThePanel)
{
    TestHost host;
    const HWND panel = host.panel();
    subclasserCharacters = 0;
    zk::WindowBase first;
    first.create(panel);
    laterSubclassers[0].add(panel);
    first.close();
    // The library's procedure still forwards behind the host's; a new library window
    // joins it there.
    zk::WindowBase second;
    second.create(panel);
    EXPECT_TRUE(panelGetsCharacter(panel, 'd'));
    EXPECT_EQ(nextEvent(second), "TextEntered U+64");
    laterSubclassers[0].remove(panel);
    second.close();
    EXPECT_TRUE(panelGetsCharacter(panel, 'e'));
    EXPECT_EQ(subclasserCharacters, 1);
    EXPECT_EQ(procedureOf(panel), reinterpret_cast<LONG_PTR>(TestHost::panelProcedure()));
}

// Two library windows on one panel in turn: the older one speaks for the panel while it
// lives, the other takes over when it goes, and the panel gets its procedure back when
// both have gone, in either order.
TEST(TwoLibraryWindows, OnOnePanelUnwindInEitherOrder)
{
    for (bool olderGoesFirst : {true, false})
    {
        TestHost host;
        const HWND panel = host.panel();
        zk::WindowBase older;
        zk::WindowBase newer;
        older.create(panel);
        newer.create(panel);
        EXPECT_TRUE(panelGetsCharacter(panel, 'f'));
        EXPECT_EQ(nextEvent(older), "TextEntered U+66");
        (olderGoesFirst ? older : newer).close();
        EXPECT_TRUE(panelGetsCharacter(panel, 'g'));
        zk::WindowBase& remaining = olderGoesFirst ? newer : older;
        EXPECT_EQ(nextEvent(remaining), "TextEntered U+67") << (olderGoesFirst ? "older" : "newer") << " closed";
        remaining.close();
        EXPECT_EQ(procedureOf(panel), reinterpret_cast<LONG_PTR>(TestHost::panelProcedure()));
        EXPECT_TRUE(panelGetsCharacter(panel, 'h'));
    }
}

// A window that runs the library's procedure without being one of its windows: what
// its user data or a stray property holds must not be taken for an implementation.
TEST(WindowProcedure, IgnoresWindowsThatAreNotOurs)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &zk::priv::WindowImplWin32::windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"ZK Foreign Window";
    RegisterClassW(&windowClass);
    HWND foreign = CreateWindowExW(0, L"ZK Foreign Window", L"foreign", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(foreign, nullptr);
    int notAnImplementation[64] = {};
    SetWindowLongPtrW(foreign, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(notAnImplementation));
    SetPropW(foreign, L"ZELK_WindowImpl", notAnImplementation);
    EXPECT_EQ(zk::priv::WindowImplWin32::fromHandle(foreign), nullptr);
    SendMessageW(foreign, WM_KEYDOWN, 'A', 0x001E0001);
    SendMessageW(foreign, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
    for (int value : notAnImplementation)
        EXPECT_EQ(value, 0);
    RemovePropW(foreign, L"ZELK_WindowImpl");
    DestroyWindow(foreign);
    UnregisterClassW(L"ZK Foreign Window", GetModuleHandleW(nullptr));
}

SIZE_T privateBytes()
{
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                         sizeof(counters));
    // NOTE: Wine reports no private bytes (0); its commit charge counts the same
    // allocations.
    return counters.PrivateUsage != 0 ? counters.PrivateUsage : counters.PagefileUsage;
}

// Each message queues exactly one TextEntered whose character says which message it
// was (all below the surrogate range).
zk::Uint32 characterOf(int message)
{
    return 0x100 + static_cast<zk::Uint32>(message % 50000);
}

void sendCharacters(HWND panel, int first, int count)
{
    for (int i = first; i < first + count; ++i)
        SendMessageW(panel, WM_CHAR, characterOf(i), 1);
}

TEST(EventQueue, AFloodNobodyPollsKeepsOnlyTheNewestEventsInConstantMemory)
{
    TestHost host;
    zk::test::parkCursor();
    std::unique_ptr<WindowImpl> window = WindowImpl::create(host.panel());
    const int flood = 1000000;
    const int warmUp = 200000;

    // Recording the host's messages would grow memory on its own: only count them.
    TestHost::recording() = false;
    const unsigned long receivedBefore = TestHost::receivedCount();
    sendCharacters(host.panel(), 0, warmUp);
    ASSERT_EQ(window->getQueuedEventCount(), WindowImpl::maxQueuedEvents);
    const SIZE_T bytesWhenFull = privateBytes();
    ASSERT_GT(bytesWhenFull, 0u);
    sendCharacters(host.panel(), warmUp, flood - warmUp);
    const SIZE_T bytesAfterFlood = privateBytes();
    EXPECT_EQ(window->getQueuedEventCount(), WindowImpl::maxQueuedEvents);
    EXPECT_LT(bytesAfterFlood, bytesWhenFull + 1024 * 1024)
        << "committed bytes grew from " << bytesWhenFull << " to " << bytesAfterFlood;
    // The host saw every message.
    EXPECT_EQ(TestHost::receivedCount() - receivedBefore, static_cast<unsigned long>(flood));
    TestHost::recording() = true;

    // Oldest first, and exactly the last ones sent.
    zk::Event event;
    const int firstKept = flood - static_cast<int>(WindowImpl::maxQueuedEvents);
    for (int i = firstKept; i < flood; ++i)
    {
        ASSERT_TRUE(window->popEvent(event));
        ASSERT_EQ(event.type, zk::EventType::TextEntered);
        ASSERT_EQ(event.text.unicode, characterOf(i)) << "event of message " << i;
    }
    EXPECT_FALSE(window->popEvent(event));
}
} // namespace
