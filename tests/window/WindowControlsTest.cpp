// The controls of the public windows on both kinds, created and attached to a host's
// panel, read back through Win32: title, size, position, visibility, focus, key repeat,
// the cursor (hidden, chosen, grabbed) and the sizes the system refuses or changes.

#include "support/Desktop.hpp"
#include "support/ErrCapture.hpp"
#include "window/WindowTestHost.hpp"

#include <zk/Cursor.hpp>
#include <zk/Window.hpp>
#include <zk/WindowBase.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using zk::test::clientOnScreen;
using zk::test::cursorArea;
using zk::test::Kind;
using zk::test::TestHost;

// Puts the cursor over the middle of the window's client area and lets the window ask
// for its cursor, as every move over it does.
void hoverOver(HWND window)
{
    // SetCursorPos takes screen coordinates, hence the client rectangle on the screen. A client
    // area from 100 to 420 across puts the cursor at x = (100 + 420) / 2 = 260.
    const RECT client = clientOnScreen(window);
    SetCursorPos((client.left + client.right) / 2, (client.top + client.bottom) / 2);
    zk::test::pumpMessages();
    // The message is sent by hand, so the window has chosen its cursor by the time this returns
    // and GetCursor can be read at once. The low word names the client area as the spot hit, the
    // high word the mouse message behind it.
    SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

// With a null instance LoadCursorW gives the system's shared cursor, so repeated calls yield the
// same handle. That lets the tests compare handles, and nobody has to destroy the result.
HCURSOR systemCursor(int resource)
{
    return LoadCursorW(nullptr, MAKEINTRESOURCEW(resource));
}

// Runs each test once for a window the library creates and once for one attached to the host's
// panel. The host is declared before the window, so it is destroyed after it and the panel
// outlives the window attached to it.
class WindowControls : public ::testing::TestWithParam<Kind>
{
protected:
    WindowControls()
    {
        // The confinement belongs to the whole desktop, so one left by an earlier test would
        // otherwise be measured here as the free area.
        ClipCursor(nullptr);
        if (GetParam() == Kind::Attached)
            m_window.create(m_host.panel());
        else
            m_window.create(zk::VideoMode(320, 240), "controls", zk::Style::Titlebar);
        m_handle = m_window.getSystemHandle();
        zk::test::pumpMessages();
    }
    // This body runs before the members are destroyed, so the window still exists while the
    // confinement is lifted and the cursor moved away.
    ~WindowControls() override
    {
        ClipCursor(nullptr);
        zk::test::parkCursor();
    }

    // The window that takes the keyboard focus: the frame, for an attached panel.
    HWND focusTarget() const { return GetParam() == Kind::Attached ? m_host.frame() : m_handle; }

    TestHost m_host;
    zk::WindowBase m_window;
    HWND m_handle = nullptr;
};

TEST_P(WindowControls, TheTitleReachesTheNativeWindowAsWideText)
{
    // é, a character of the basic plane beyond Latin-1, and two outside it.
    const std::u32string text = U"zk \u00E9\u2713 \U0001F600\U0001D11E";
    m_window.setTitle(zk::String(text));
    wchar_t read[64] = {};
    GetWindowTextW(m_handle, read, 64);
    // A wchar_t has 16 bits on Windows, so each character beyond the basic plane becomes a
    // surrogate pair. For U+1F600 the offset is 0xF600: its upper ten bits, 0x3D, give D83D, and
    // its lower ten, 0x200, give DE00.
    EXPECT_EQ(std::wstring(read), L"zk \u00E9\u2713 \xD83D\xDE00\xD834\xDD1E");
}

TEST_P(WindowControls, SizePositionAndVisibilityAreSetAndReadBack)
{
    // The size set is that of the client area, so it is compared with GetClientRect and not with
    // the outer rectangle.
    m_window.setSize(zk::Vector2u(260, 170));
    RECT client{};
    GetClientRect(m_handle, &client);
    EXPECT_EQ(client.right - client.left, 260);
    EXPECT_EQ(client.bottom - client.top, 170);
    EXPECT_EQ(m_window.getSize(), zk::Vector2u(260, 170));

    m_window.setPosition(zk::Vector2i(37, 41));
    EXPECT_EQ(m_window.getPosition(), zk::Vector2i(37, 41));
    RECT outer{};
    GetWindowRect(m_handle, &outer);
    // GetWindowRect answers in screen coordinates for a child window too, so the panel's corner
    // must be converted before it can equal the position that was set.
    POINT corner = {outer.left, outer.top};
    // A panel sits within its frame's client area, a top-level window on the screen.
    if (GetParam() == Kind::Attached)
        MapWindowPoints(nullptr, m_host.frame(), &corner, 1);
    EXPECT_EQ(corner.x, 37);
    EXPECT_EQ(corner.y, 41);

    m_window.setVisible(false);
    EXPECT_FALSE(IsWindowVisible(m_handle));
    m_window.setVisible(true);
    // IsWindowVisible also looks at the parents, so for a panel this needs the host's frame to be
    // shown as well.
    EXPECT_TRUE(IsWindowVisible(m_handle));
}

TEST_P(WindowControls, FocusIsRequestedAndTold)
{
    SetForegroundWindow(GetParam() == Kind::Attached ? m_host.panel() : m_host.frame());
    // Putting the focus on the host's frame first makes hasFocus start out false, so the later
    // true comes from requestFocus.
    SetFocus(m_host.frame());
    zk::test::pumpMessages();
    EXPECT_FALSE(m_window.hasFocus());
    m_window.requestFocus();
    zk::test::pumpMessages();
    EXPECT_TRUE(m_window.hasFocus());
    // The keyboard focus can lie on a child window, but the foreground window is top-level. For a
    // panel the two answers therefore differ: the panel has the focus and its frame is in front.
    EXPECT_EQ(GetFocus(), m_handle);
    EXPECT_EQ(GetForegroundWindow(), focusTarget());
}

TEST_P(WindowControls, WithoutKeyRepeatOnlyTheFirstPressIsAnEventAndTheHostStillSeesEvery)
{
    zk::Event event{};
    // Empties the queue, so that events from the window's creation are not mixed with the presses
    // sent below.
    while (m_window.pollEvent(event))
        ;
    m_window.setKeyRepeatEnabled(false);
    // The low 16 bits hold the repeat count, 1, and the scan code starts at bit 16. Bit 30 tells
    // that the key was already down, which is what marks a repeat: 0x001E0001 becomes 0x401E0001.
    const LPARAM first = 1 | (0x1E << 16);
    const LPARAM repeat = first | (LPARAM(1) << 30);
    // The record is reached through the class and not through this host, so it is cleared to count
    // just the three messages that follow.
    TestHost::received().clear();
    SendMessageW(m_handle, WM_KEYDOWN, 'A', first);
    SendMessageW(m_handle, WM_KEYDOWN, 'A', repeat);
    SendMessageW(m_handle, WM_KEYDOWN, 'A', repeat);
    int presses = 0;
    while (m_window.pollEvent(event))
        presses += event.type == zk::EventType::KeyPressed ? 1 : 0;
    EXPECT_EQ(presses, 1);
    if (GetParam() == Kind::Attached)
    {
        // Dropping the event must not swallow the message: all three key-downs still reach the
        // host's own handling, though the program sees one press.
        int keyDowns = 0;
        for (const zk::test::RecordedMessage& message : TestHost::received())
            keyDowns += message.message == WM_KEYDOWN ? 1 : 0;
        EXPECT_EQ(keyDowns, 3);
    }
}

TEST_P(WindowControls, AHiddenCursorStaysHiddenOverTheWindow)
{
    hoverOver(m_handle);
    m_window.setMouseCursorVisible(false);
    // No message is sent between the call and this check, so hiding must take effect at once while
    // the cursor is over the window, not at the next move.
    EXPECT_EQ(GetCursor(), nullptr);
    hoverOver(m_handle);
    EXPECT_EQ(GetCursor(), nullptr) << "the window's answer to WM_SETCURSOR showed it again";
    m_window.setMouseCursorVisible(true);
    EXPECT_NE(GetCursor(), nullptr);
}

TEST_P(WindowControls, AChosenCursorShowsOverTheWindowEvenWhereTheHostSetsItsOwn)
{
    // A host whose class cursor the default handling sets over its client area.
    const HCURSOR hostCursor = systemCursor(32515); // IDC_CROSS
    // This changes the cursor of the window's whole class, not just of this window, so the old
    // value is kept and put back at the end.
    const ULONG_PTR previousCursor =
        SetClassLongPtrW(m_handle, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(hostCursor));
    if (GetParam() == Kind::Attached)
    {
        hoverOver(m_handle);
        EXPECT_EQ(GetCursor(), hostCursor) << "the host's cursor is its own until the program chooses one";
    }
    // Pairs each library cursor type with the number of the system cursor it must load.
    const std::vector<std::pair<zk::Cursor::Type, int>> types = {
        {zk::Cursor::Type::Arrow, 32512},
        {zk::Cursor::Type::Hand, 32649},
        {zk::Cursor::Type::Text, 32513},
        {zk::Cursor::Type::Wait, 32514},
        {zk::Cursor::Type::SizeHorizontal, 32644},
        {zk::Cursor::Type::SizeVertical, 32645},
        {zk::Cursor::Type::SizeTopLeftBottomRight, 32642},
        {zk::Cursor::Type::SizeBottomLeftTopRight, 32643},
        {zk::Cursor::Type::SizeAll, 32646},
        {zk::Cursor::Type::Cross, 32515},
        {zk::Cursor::Type::NotAllowed, 32648},
    };
    for (const auto& [type, resource] : types)
    {
        // The object lives for one round, so from the second round on setMouseCursor replaces a
        // cursor whose object is already gone.
        zk::Cursor cursor;
        ASSERT_TRUE(cursor.loadFromSystem(type)) << resource;
        m_window.setMouseCursor(cursor);
        hoverOver(m_handle);
        EXPECT_EQ(GetCursor(), systemCursor(resource)) << resource;
    }
    SetClassLongPtrW(m_handle, GCLP_HCURSOR, static_cast<LONG_PTR>(previousCursor));
}

TEST_P(WindowControls, ACursorOfPixelsHasItsHotSpotAndOutlivesItsObject)
{
    // Four bytes a pixel in the order red, green, blue, alpha: 24 x 16 x 4 = 1536 bytes. Green and
    // blue stay 0, so the image is solid red.
    std::vector<zk::Uint8> pixels(24 * 16 * 4, 0);
    for (std::size_t i = 0; i < pixels.size(); i += 4)
    {
        pixels[i] = 255;     // red
        pixels[i + 3] = 255; // opaque
    }
    // Declared outside the block so that the handle can be examined after the cursor object is
    // destroyed.
    HCURSOR shown = nullptr;
    {
        zk::Cursor cursor;
        // Width and height differ, and so do the hot spot's two coordinates, so a swapped pair
        // would show in the checks below.
        ASSERT_TRUE(cursor.loadFromPixels(pixels.data(), zk::Vector2u(24, 16), zk::Vector2u(5, 7)));
        m_window.setMouseCursor(cursor);
        hoverOver(m_handle);
        shown = GetCursor();
    }
    ICONINFO info{};
    // GetIconInfo fails for a handle that was destroyed, so its success shows that the window kept
    // the native cursor alive.
    ASSERT_TRUE(GetIconInfo(shown, &info)) << "the cursor went with its object while the window showed it";
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 5u);
    EXPECT_EQ(info.yHotspot, 7u);
    BITMAP colour{};
    ASSERT_TRUE(info.hbmColor);
    GetObjectW(info.hbmColor, sizeof(colour), &colour);
    EXPECT_EQ(colour.bmWidth, 24);
    EXPECT_EQ(colour.bmHeight, 16);
    // GetIconInfo makes new bitmaps for its caller, who has to delete both.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    hoverOver(m_handle);
    EXPECT_EQ(GetCursor(), shown);
}

TEST_P(WindowControls, AGrabbedCursorIsReleasedWithTheFocusAndConfinedAgainWhenItReturns)
{
    m_window.requestFocus();
    zk::test::pumpMessages();
    m_window.setMouseCursorGrabbed(true);
    const RECT client = clientOnScreen(m_handle);
    RECT area = cursorArea();
    EXPECT_TRUE(EqualRect(&area, &client));

    SetFocus(nullptr);
    zk::test::pumpMessages();
    ClipCursor(nullptr); // NOTE: Wine lifts it too when the foreground window changes
    // Read after the confinement was lifted, this is the area expected both on losing the focus
    // and once the grab is given up.
    const RECT free = cursorArea();
    SendMessageW(m_handle, WM_KILLFOCUS, 0, 0);
    area = cursorArea();
    EXPECT_TRUE(EqualRect(&area, &free));
    // No new grab is requested here: the window must remember the wish across the loss of focus
    // and confine the cursor again by itself.
    SendMessageW(m_handle, WM_SETFOCUS, 0, 0);
    area = cursorArea();
    EXPECT_TRUE(EqualRect(&area, &client));

    m_window.setMouseCursorGrabbed(false);
    area = cursorArea();
    EXPECT_TRUE(EqualRect(&area, &free));
}

TEST_P(WindowControls, AGrabWaitsWhileTheHostConfinesTheCursor)
{
    ClipCursor(nullptr);
    const RECT free = cursorArea();
    const RECT hostClip = {10, 20, 110, 120};
    ClipCursor(&hostClip);
    // The request is accepted but not carried out, since the desktop has a single confinement and
    // taking it would replace the host's.
    m_window.setMouseCursorGrabbed(true);
    RECT area = cursorArea();
    EXPECT_TRUE(EqualRect(&area, &hostClip)) << "the host's confinement was replaced";
    SendMessageW(m_handle, WM_SETFOCUS, 0, 0);
    area = cursorArea();
    EXPECT_TRUE(EqualRect(&area, &hostClip)) << "the host's confinement was replaced when the focus came";

    // Once the host lifts its own, the grab comes with the next focus.
    ClipCursor(nullptr);
    SendMessageW(m_handle, WM_SETFOCUS, 0, 0);
    area = cursorArea();
    const RECT client = clientOnScreen(m_handle);
    EXPECT_TRUE(EqualRect(&area, &client));
    m_window.setMouseCursorGrabbed(false);
    area = cursorArea();
    EXPECT_TRUE(EqualRect(&area, &free));
}

TEST_P(WindowControls, ASizeWithoutPixelsIsRefusedWithALine)
{
    const zk::Vector2u before = m_window.getSize();
    zk::test::ErrCapture err;
    // One zero dimension is enough for a refusal, even though the height of 50 would be valid.
    m_window.setSize(zk::Vector2u(0, 50));
    EXPECT_EQ(err.text(), "Refused a window size of 0x50: a window needs at least one pixel each way\n");
    EXPECT_EQ(m_window.getSize(), before);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowControls, ::testing::Values(Kind::Created, Kind::Attached),
                         [](const auto& info) { return zk::test::nameOf(info.param); });

// The instantiated fixture's suite is called Windows/WindowControls, so this plain test stands
// apart from it and runs once, without a host.
TEST(WindowControls, AClosedWindowIgnoresItsControls)
{
    // Neither the window nor the cursor below is ever created or loaded, so each control has to
    // cope with having no native window behind it.
    zk::WindowBase window;
    zk::Cursor cursor;
    window.setTitle("nothing");
    window.setSize(zk::Vector2u(10, 10));
    window.setPosition(zk::Vector2i(5, 5));
    window.setVisible(true);
    window.requestFocus();
    window.setMouseCursorGrabbed(true);
    window.setMouseCursor(cursor);
    EXPECT_FALSE(window.hasFocus());
    EXPECT_EQ(window.getPosition(), zk::Vector2i());
    EXPECT_FALSE(window.isOpen());
}

TEST(Cursor, PixelsThatMakeNoCursorAreRefusedWithALineAndKeepTheCursorHeld)
{
    // These 64 bytes cover the 4x4 image only. The larger sizes have to be refused before any
    // pixel is read, or the read would run past the end.
    const zk::Uint8 pixels[4 * 4 * 4] = {};
    struct Case
    {
        const zk::Uint8* pixels;
        zk::Vector2u size;
        zk::Vector2u hotspot;
        std::string line;
    };
    const std::string failure = "Failed to create a cursor from pixels: ";
    // Hot spots in a 4x4 image run from 0 to 3, so 4 is the first one outside. Both oversized
    // images have 2^32 pixels, a count that wraps to 0 in 32 bits and could pass for a small one.
    const Case cases[] = {
        {pixels, {0, 4}, {0, 0}, failure + "no pixels\n"},
        {nullptr, {4, 4}, {0, 0}, failure + "no pixels\n"},
        {pixels, {4, 4}, {4, 0}, failure + "the hot spot lies outside the image\n"},
        {pixels, {4, 4}, {0, 4}, failure + "the hot spot lies outside the image\n"},
        {pixels, {0x80000000u, 2}, {0, 0}, failure + "the image is too large\n"},
        {pixels, {65536, 65536}, {0, 0}, failure + "the image is too large\n"},
    };
    for (const Case& test : cases)
    {
        zk::Cursor cursor;
        // Each refusal meets an object that already holds a loaded cursor, not a fresh one.
        ASSERT_TRUE(cursor.loadFromSystem(zk::Cursor::Type::Hand));
        zk::test::ErrCapture err;
        EXPECT_FALSE(cursor.loadFromPixels(test.pixels, test.size, test.hotspot));
        EXPECT_EQ(err.text(), test.line) << test.size.x << "x" << test.size.y;
    }
}

TEST(WindowCreation, AModeWithoutPixelsOpensNothingAndSaysSo)
{
    for (const zk::VideoMode mode : {zk::VideoMode(0, 0), zk::VideoMode(0, 200), zk::VideoMode(300, 0)})
    {
        zk::test::ErrCapture err;
        zk::WindowBase window;
        window.create(mode, "empty", zk::Style::Titlebar);
        EXPECT_FALSE(window.isOpen());
        EXPECT_EQ(err.text(), "Refused a window size of " + std::to_string(mode.width) + "x" +
                                  std::to_string(mode.height) + ": a window needs at least one pixel each way\n");
    }
}

TEST(WindowCreation, ASizeTheSystemChangesIsReportedAndTold)
{
    zk::test::ErrCapture err;
    zk::WindowBase window;
    // A window with a title bar has a smallest width set by the system, so a client area of 1x1
    // cannot be had and the window comes out larger than asked.
    window.create(zk::VideoMode(1, 1), "tiny", zk::Style::Titlebar | zk::Style::Close);
    ASSERT_TRUE(window.isOpen());
    RECT client{};
    GetClientRect(window.getSystemHandle(), &client);
    // A client rectangle starts at 0,0, so its right and bottom are the width and height.
    const zk::Vector2u given(static_cast<unsigned int>(client.right), static_cast<unsigned int>(client.bottom));
    EXPECT_EQ(window.getSize(), given);
    if (given == zk::Vector2u(1, 1))
        EXPECT_EQ(err.text(), "");
    else
        EXPECT_EQ(err.text(), "The system gave the window a client area of " + std::to_string(given.x) + "x" +
                                  std::to_string(given.y) + " instead of 1x1\n");
    EXPECT_NE(given, zk::Vector2u(1, 1)) << "the system took the size as asked: nothing was reported";

    // The same when the program resizes it.
    window.setSize(zk::Vector2u(200, 150));
    // Begun after the resize to 200x150, so that the text compared comes from the 1x1 request
    // alone.
    zk::test::ErrCapture resized;
    window.setSize(zk::Vector2u(1, 1));
    EXPECT_EQ(window.getSize(), given);
    EXPECT_EQ(resized.text(), "The system gave the window a client area of " + std::to_string(given.x) + "x" +
                                  std::to_string(given.y) + " instead of 1x1\n");
}
} // namespace
