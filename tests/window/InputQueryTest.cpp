// The keyboard and the mouse as the system knows them right now, driven by real input
// (SendInput, as a driver or the user's devices give it) without any message handled in
// between, and with the focus on another window.

#include "support/Desktop.hpp"
#include "window/WindowTestHost.hpp"

#include <zk/Keyboard.hpp>
#include <zk/Mouse.hpp>
#include <zk/WindowBase.hpp>

#include <gtest/gtest.h>

namespace
{
using zk::Key;
using zk::Scancode;
using zk::test::Kind;
using zk::test::sendKey;
using zk::test::sendMouse;
using zk::test::TestHost;

struct KeyCase
{
    const char* name;
    WORD virtualKey;
    WORD scanCode;
    bool extended;
    Key key;
    Scancode position;
};

void PrintTo(const KeyCase& test, std::ostream* out)
{
    *out << test.name;
}

class KeyQuery : public ::testing::TestWithParam<KeyCase>
{
protected:
    // The focus is on a window of the host, not on the library's.
    KeyQuery()
    {
        m_window.create(zk::VideoMode(200, 150), "keys", zk::Style::Titlebar);
        SetForegroundWindow(m_host.frame());
        zk::test::pumpMessages();
    }
    ~KeyQuery() override { zk::test::pumpMessages(); }

    void press(bool down) const
    {
        const KeyCase& test = GetParam();
        sendKey(test.virtualKey, test.scanCode, down, test.extended);
    }

    TestHost m_host;
    zk::WindowBase m_window;
};

TEST_P(KeyQuery, IsHeldFromPressToReleaseByMeaningAndByPosition)
{
    const KeyCase& test = GetParam();
    ASSERT_FALSE(m_window.hasFocus());
    EXPECT_FALSE(zk::Keyboard::isKeyPressed(test.key));
    EXPECT_FALSE(zk::Keyboard::isKeyPressed(test.position));
    press(true);
    EXPECT_TRUE(zk::Keyboard::isKeyPressed(test.key));
    EXPECT_TRUE(zk::Keyboard::isKeyPressed(test.position));
    EXPECT_FALSE(zk::Keyboard::isKeyPressed(Key::B)) << "another key reads as held";
    EXPECT_FALSE(zk::Keyboard::isKeyPressed(Scancode::B)) << "another position reads as held";
    press(false);
    EXPECT_FALSE(zk::Keyboard::isKeyPressed(test.key));
    EXPECT_FALSE(zk::Keyboard::isKeyPressed(test.position));
}

// Scan codes of set 1 on a US layout, as the keyboard sends them, with their virtual-key
// codes. NOTE: Wine 8 maps neither injected input by scan code alone to a key nor the
// keyboard layouts a program loads (every layout reads as US English), and it records an
// injected right Shift as the left one: those cases cannot be driven here.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyQuery,
    ::testing::Values(KeyCase{"Letter", 'A', 0x1E, false, Key::A, Scancode::A},
                      KeyCase{"Digit", '1', 0x02, false, Key::Num1, Scancode::Num1},
                      KeyCase{"Space", VK_SPACE, 0x39, false, Key::Space, Scancode::Space},
                      KeyCase{"F5", VK_F5, 0x3F, false, Key::F5, Scancode::F5},
                      KeyCase{"LeftShift", VK_LSHIFT, 0x2A, false, Key::LShift, Scancode::LShift},
                      KeyCase{"RightControl", VK_RCONTROL, 0x1D, true, Key::RControl, Scancode::RControl},
                      KeyCase{"LeftArrow", VK_LEFT, 0x4B, true, Key::Left, Scancode::Left},
                      KeyCase{"Delete", VK_DELETE, 0x53, true, Key::Delete, Scancode::Delete},
                      KeyCase{"KeypadSeven", VK_NUMPAD7, 0x47, false, Key::Numpad7, Scancode::Numpad7},
                      KeyCase{"Pause", VK_PAUSE, 0x45, false, Key::Pause, Scancode::Pause}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyQuery, TheLeftAndRightModifiersAreToldApart)
{
    sendKey(VK_LSHIFT, 0x2A, true);
    EXPECT_TRUE(zk::Keyboard::isKeyPressed(Key::LShift));
    EXPECT_FALSE(zk::Keyboard::isKeyPressed(Key::RShift));
    EXPECT_FALSE(zk::Keyboard::isKeyPressed(Scancode::RShift));
    sendKey(VK_LSHIFT, 0x2A, false);
    EXPECT_FALSE(zk::Keyboard::isKeyPressed(Key::Unknown));
    EXPECT_FALSE(zk::Keyboard::isKeyPressed(Scancode::Unknown));
}

TEST(MouseQuery, ButtonsAreHeldFromPressToRelease)
{
    const std::pair<zk::MouseButton, std::pair<DWORD, DWORD>> buttons[] = {
        {zk::MouseButton::Left, {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}},
        {zk::MouseButton::Right, {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP}},
        {zk::MouseButton::Middle, {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP}},
    };
    zk::test::parkCursor();
    for (const auto& [button, flags] : buttons)
    {
        EXPECT_FALSE(zk::Mouse::isButtonPressed(button));
        sendMouse(flags.first);
        EXPECT_TRUE(zk::Mouse::isButtonPressed(button)) << static_cast<int>(button);
        sendMouse(flags.second);
        EXPECT_FALSE(zk::Mouse::isButtonPressed(button)) << static_cast<int>(button);
    }
    sendMouse(MOUSEEVENTF_XDOWN, XBUTTON2);
    EXPECT_TRUE(zk::Mouse::isButtonPressed(zk::MouseButton::XButton2));
    EXPECT_FALSE(zk::Mouse::isButtonPressed(zk::MouseButton::XButton1));
    sendMouse(MOUSEEVENTF_XUP, XBUTTON2);
    EXPECT_FALSE(zk::Mouse::isButtonPressed(zk::MouseButton::XButton2));
    zk::test::pumpMessages();
}

class MousePosition : public ::testing::TestWithParam<Kind>
{
};

TEST_P(MousePosition, IsSetAndReadOnTheDesktopAndRelativeToTheClientArea)
{
    TestHost host;
    zk::WindowBase window;
    if (GetParam() == Kind::Attached)
        window.create(host.panel());
    else
        window.create(zk::VideoMode(200, 150), "mouse", zk::Style::Titlebar);
    POINT origin = {0, 0};
    ClientToScreen(window.getSystemHandle(), &origin);

    zk::Mouse::setPosition(zk::Vector2i(123, 145));
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 123);
    EXPECT_EQ(cursor.y, 145);
    EXPECT_EQ(zk::Mouse::getPosition(), zk::Vector2i(123, 145));
    EXPECT_EQ(zk::Mouse::getPosition(window), zk::Vector2i(123 - origin.x, 145 - origin.y));

    zk::Mouse::setPosition(zk::Vector2i(17, 29), window);
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, origin.x + 17);
    EXPECT_EQ(cursor.y, origin.y + 29);
    EXPECT_EQ(zk::Mouse::getPosition(window), zk::Vector2i(17, 29));
    EXPECT_EQ(zk::Mouse::getPosition(), zk::Vector2i(origin.x + 17, origin.y + 29));
    zk::test::parkCursor();
}

INSTANTIATE_TEST_SUITE_P(Windows, MousePosition, ::testing::Values(Kind::Created, Kind::Attached),
                         [](const auto& info) { return zk::test::nameOf(info.param); });
} // namespace
