/*
 * Feeds Win32 messages to library windows and compares the events they queue, written as text,
 * with the expected lists. Each row of translationCases runs on a created and on an attached
 * window, with its messages sent and then posted. TranslatedWindow carries this out: it builds the
 * window, discards what creation caused, then delivers one message at a time. The size tests use
 * the same class but resize the window or send size messages themselves. The thread's keyboard
 * state and the host's message record outlive a single window, so they are restored or cleared
 * around each use.
 */
#include "window/WindowTestHost.hpp"

#include "WindowImpl.hpp"

#include <zk/WindowStyle.hpp>

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using zk::Key;
using zk::Scancode;
using zk::priv::WindowImpl;
using zk::test::TestHost;

using zk::test::Kind;

// A sent message runs the window procedure directly, while a posted one waits in the thread's
// queue until the pump dispatches it. Both ways must give the same events.
enum class Delivery
{
    Sent,
    Posted
};

struct Message
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool screenPoint; ///< lParam holds client coordinates to be sent as screen coordinates
};

// Packs two signed coordinates as mouse messages carry them, 16 bits each. Going through short and
// WORD keeps negative values: -5 becomes 0xFFFB in the low half and does not spill into y.
LPARAM point(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

// Builds a key message with a repeat count of 1 in the low bits, the scan code from bit 16, the
// extended flag in bit 24 and the "was already down" flag in bit 30. For 'A' with scan code 0x1E a
// first press gives 0x001E0001, a repeated press 0x401E0001 and a release 0xC01E0001.
Message key(UINT message, WPARAM virtualKey, UINT scanCode, bool repeat = false, bool extended = false)
{
    // The bits as the system sets them; a release's top bit makes a 32-bit LPARAM negative.
    UINT bits = 1 | (scanCode << 16) | (extended ? (1u << 24) : 0u) | (repeat ? (1u << 30) : 0u);
    // A release always follows a key that was down, so bit 30 is set here whatever the repeat
    // argument says.
    if (message == WM_KEYUP || message == WM_SYSKEYUP)
        bits |= (1u << 30) | (1u << 31);
    const LPARAM flags = static_cast<LPARAM>(bits);
    return Message{message, virtualKey, flags, false};
}

// The unit is one UTF-16 code unit: a character outside the basic plane takes two of these
// messages, high half first.
Message character(WPARAM unit, bool repeat = false)
{
    return Message{WM_CHAR, unit, static_cast<LPARAM>(1 | (repeat ? (1u << 30) : 0u)), false};
}

// For the extra buttons the caller packs the button's number into the high word of the buttons
// argument.
Message mouse(UINT message, WPARAM buttons, int x, int y)
{
    return Message{message, buttons, point(x, y), false};
}

// The delta travels in the high word of wParam; the cast to WORD keeps its sign bits, so -240 is
// stored as 0xFF10. Unlike other mouse messages, wheel messages carry screen coordinates, hence
// the flag that makes deliver convert the point.
Message wheel(UINT message, short delta, int x, int y)
{
    return Message{message, MAKEWPARAM(0, static_cast<WORD>(delta)), point(x, y), true};
}

Message plain(UINT message, WPARAM wParam = 0)
{
    return Message{message, wParam, 0, false};
}

// The modifiers text is appended as it is, so it must bring its own leading space, as in " control
// shift system".
std::string keyEvent(const char* type, Key code, Scancode scancode, const char* modifiers = "")
{
    return std::string(type) + ' ' + std::to_string(static_cast<int>(code)) + ' ' +
           std::to_string(static_cast<int>(scancode)) + modifiers;
}

std::string pressed(Key code, Scancode scancode, const char* modifiers = "")
{
    return keyEvent("KeyPressed", code, scancode, modifiers);
}

std::string released(Key code, Scancode scancode)
{
    return keyEvent("KeyReleased", code, scancode);
}

// One row: the messages to deliver and the exact events they must queue. The name becomes part of
// a GoogleTest name, so it must be unique and hold only letters, digits or underscores. keysHeld
// lists the virtual keys that count as down during delivery.
struct TranslationCase
{
    std::string name;
    std::vector<Message> messages;
    std::vector<std::string> events;
    bool keyRepeat = true;
    std::vector<int> keysHeld = {};
};

const std::vector<TranslationCase> translationCases = {
    {"KeyPressAndReleaseWithoutRepeat",
     {key(WM_KEYDOWN, 'A', 0x1E), key(WM_KEYUP, 'A', 0x1E)},
     {pressed(Key::A, Scancode::A), released(Key::A, Scancode::A)},
     false},
    {"HeldKeyWithRepeat",
     {key(WM_KEYDOWN, 'A', 0x1E), character('a'), key(WM_KEYDOWN, 'A', 0x1E, true), character('a', true),
      key(WM_KEYUP, 'A', 0x1E)},
     {pressed(Key::A, Scancode::A), "TextEntered U+61", pressed(Key::A, Scancode::A), "TextEntered U+61",
      released(Key::A, Scancode::A)}},
    {"HeldKeyWithoutRepeat",
     {key(WM_KEYDOWN, 'A', 0x1E), character('a'), key(WM_KEYDOWN, 'A', 0x1E, true), character('a', true),
      key(WM_KEYUP, 'A', 0x1E)},
     {pressed(Key::A, Scancode::A), "TextEntered U+61", released(Key::A, Scancode::A)},
     false},
    {"SystemKeys",
     {key(WM_SYSKEYDOWN, VK_MENU, 0x38, false, true), key(WM_SYSKEYUP, VK_MENU, 0x38, false, true)},
     {pressed(Key::RAlt, Scancode::RAlt), released(Key::RAlt, Scancode::RAlt)}},
    {"ModifiersAreReadWhenTheMessageIsHandled",
     {key(WM_KEYDOWN, 'A', 0x1E)},
     {pressed(Key::A, Scancode::A, " control shift system")},
     true,
     {VK_SHIFT, VK_CONTROL, VK_RWIN}},
    {"CharacterOutsideTheBasicPlane", {character(0xD83D), character(0xDE00)}, {"TextEntered U+1F600"}},
    // A low half alone is no character; it does not spoil the pair that follows.
    {"LoneLowSurrogate", {character(0xDE00), character(0xD83D), character(0xDE00)}, {"TextEntered U+1F600"}},
    {"PlainCharacterBetweenTheHalves",
     {character(0xD83D), character('x'), character(0xDE00)},
     {"TextEntered U+78", "TextEntered U+1F600"}},
    {"MouseButtons",
     {mouse(WM_LBUTTONDOWN, MK_LBUTTON, 1, 2), mouse(WM_LBUTTONUP, 0, 3, 4),
      mouse(WM_RBUTTONDOWN, MK_RBUTTON, 5, 6), mouse(WM_RBUTTONUP, 0, 7, 8),
      mouse(WM_MBUTTONDOWN, MK_MBUTTON, 9, 10), mouse(WM_MBUTTONUP, 0, 11, 12),
      mouse(WM_XBUTTONDOWN, MAKEWPARAM(0, XBUTTON1), 13, 14), mouse(WM_XBUTTONUP, MAKEWPARAM(0, XBUTTON1), 15, 16),
      mouse(WM_XBUTTONDOWN, MAKEWPARAM(0, XBUTTON2), 17, 18), mouse(WM_XBUTTONUP, MAKEWPARAM(0, XBUTTON2), 19, 20)},
     {"MouseButtonPressed 0 at 1,2", "MouseButtonReleased 0 at 3,4", "MouseButtonPressed 1 at 5,6",
      "MouseButtonReleased 1 at 7,8", "MouseButtonPressed 2 at 9,10", "MouseButtonReleased 2 at 11,12",
      "MouseButtonPressed 3 at 13,14", "MouseButtonReleased 3 at 15,16", "MouseButtonPressed 4 at 17,18",
      "MouseButtonReleased 4 at 19,20"}},
    // The last column and row of pixels are inside; a position equal to the width or the
    // height is just past them.
    {"MouseEntersMovesAndLeaves",
     {mouse(WM_MOUSEMOVE, 0, 10, 20), mouse(WM_MOUSEMOVE, 0, TestHost::panelWidth - 1, TestHost::panelHeight - 1),
      mouse(WM_MOUSEMOVE, 0, TestHost::panelWidth, 50)},
     {"MouseEntered", "MouseMoved 10,20", "MouseMoved 299,199", "MouseLeft", "MouseMoved 300,50"}},
    {"MouseLeavesAtTheHeight",
     {mouse(WM_MOUSEMOVE, 0, 0, 0), mouse(WM_MOUSEMOVE, 0, 50, TestHost::panelHeight)},
     {"MouseEntered", "MouseMoved 0,0", "MouseLeft", "MouseMoved 50,200"}},
    {"DragOutsideAndBack",
     {mouse(WM_MOUSEMOVE, MK_LBUTTON, 10, 10), mouse(WM_MOUSEMOVE, MK_LBUTTON, -5, 250),
      mouse(WM_MOUSEMOVE, MK_LBUTTON, 20, 20), mouse(WM_MOUSEMOVE, 0, 21, 21)},
     {"MouseEntered", "MouseMoved 10,10", "MouseLeft", "MouseMoved -5,250", "MouseEntered", "MouseMoved 20,20",
      "MouseMoved 21,21"}},
    {"LeaveMessageCountsOnce",
     {mouse(WM_MOUSEMOVE, 0, 5, 5), plain(WM_MOUSELEAVE), plain(WM_MOUSELEAVE)},
     {"MouseEntered", "MouseMoved 5,5", "MouseLeft"}},
    {"VerticalWheel",
     {wheel(WM_MOUSEWHEEL, 120, 10, 20), wheel(WM_MOUSEWHEEL, -240, 30, 40), wheel(WM_MOUSEWHEEL, 60, 50, 60)},
     {"MouseWheelMoved 1 at 10,20", "MouseWheelScrolled vertical 1 at 10,20", "MouseWheelMoved -2 at 30,40",
      "MouseWheelScrolled vertical -2 at 30,40", "MouseWheelMoved 0 at 50,60",
      "MouseWheelScrolled vertical 0.5 at 50,60"}},
    {"HorizontalWheel",
     {wheel(WM_MOUSEHWHEEL, 120, 10, 20), wheel(WM_MOUSEHWHEEL, -60, 1, 2)},
     {"MouseWheelScrolled horizontal -1 at 10,20", "MouseWheelScrolled horizontal 0.5 at 1,2"}},
    {"CloseRequest", {plain(WM_CLOSE)}, {"Closed"}},
    {"Focus", {plain(WM_SETFOCUS), plain(WM_KILLFOCUS)}, {"GainedFocus", "LostFocus"}},
    {"MessagesOfNoInterest", {plain(WM_NULL), plain(WM_USER + 7), plain(WM_SIZE, SIZE_MINIMIZED)}, {}},
};

// A library window of either kind, with nothing queued yet and the cursor far away.
class TranslatedWindow
{
public:
    explicit TranslatedWindow(Kind kind)
    {
        // Done before the window exists, so that the real cursor does not add mouse events of its
        // own to the expected ones.
        zk::test::parkCursor();
        if (kind == Kind::Attached)
        {
            m_host = std::make_unique<TestHost>();
            m_window = WindowImpl::create(m_host->panel());
        }
        else
        {
            m_window =
                WindowImpl::create(zk::VideoMode(TestHost::panelWidth, TestHost::panelHeight, 32), "ZK translation",
                                   zk::Style::Titlebar | zk::Style::Close, zk::ContextSettings());
        }
        // The order matters: pumping first lets messages left over from creation become events,
        // which are then thrown away, and the host's record is cleared last so that it holds only
        // what a test delivers.
        zk::test::pumpMessages();
        zk::test::takeEvents(*m_window);
        TestHost::received().clear();
    }

    WindowImpl& window() { return *m_window; }
    HWND handle() const { return m_window->getSystemHandle(); }

    void deliver(const Message& message, Delivery delivery)
    {
        LPARAM lParam = message.lParam;
        if (message.screenPoint)
        {
            // LOWORD and HIWORD give unsigned values; the casts to short bring negative
            // coordinates back before the conversion. Rows can thus name client positions wherever
            // the window stands on the screen.
            POINT position = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            ClientToScreen(handle(), &position);
            lParam = point(position.x, position.y);
        }
        if (delivery == Delivery::Sent)
            SendMessageW(handle(), message.message, message.wParam, lParam);
        else
            PostMessageW(handle(), message.message, message.wParam, lParam);
        // Pumping after each message, not once at the end, has a posted message handled before the
        // next one goes out and while the keys of HeldKeys are still down.
        zk::test::pumpMessages();
    }

private:
    // Declared before m_window because members are destroyed in reverse order: the attached window
    // goes first, while the host that supplied its panel still exists.
    std::unique_ptr<TestHost> m_host;
    std::unique_ptr<WindowImpl> m_window;
};

// Sets the thread's keyboard state for the modifier keys a case holds.
class HeldKeys
{
public:
    // Saves the whole table of 256 virtual keys, then marks the given ones as down by their high
    // bit, 0x80. Keys not listed keep the state they had. Codes must lie between 0 and 255, as
    // they index the table.
    explicit HeldKeys(const std::vector<int>& keys)
    {
        GetKeyboardState(m_saved);
        BYTE state[256];
        GetKeyboardState(state);
        for (int key : keys)
            state[key] = 0x80;
        SetKeyboardState(state);
    }
    // Puts the saved table back, so that held modifiers do not leak into later cases on the same
    // thread.
    ~HeldKeys() { SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256];
};

// Tells whether the sent messages all arrived in order, with others allowed between them: sent A,
// B against received A, X, B moves next to 1, leaves it there, then moves it to 2. lParam is not
// compared, since deliver rewrites it for wheel messages. An empty list of sent messages always
// matches.
bool isSubsequence(const std::vector<Message>& sent, const std::vector<zk::test::RecordedMessage>& received)
{
    std::size_t next = 0;
    for (const zk::test::RecordedMessage& message : received)
    {
        if (next < sent.size() && message.message == sent[next].message && message.wParam == sent[next].wParam)
            ++next;
    }
    return next == sent.size();
}

class MessageTranslation : public ::testing::TestWithParam<std::tuple<Kind, Delivery, TranslationCase>>
{
};

TEST_P(MessageTranslation, QueuesTheEventsInOrder)
{
    const Kind kind = std::get<0>(GetParam());
    const Delivery delivery = std::get<1>(GetParam());
    const TranslationCase& c = std::get<2>(GetParam());
    TranslatedWindow translated(kind);
    translated.window().setKeyRepeatEnabled(c.keyRepeat);
    {
        // The keys are held only for the delivery: modifiers are read as a message is handled, so
        // restoring them before the events are taken must not change the result.
        HeldKeys held(c.keysHeld);
        for (const Message& message : c.messages)
            translated.deliver(message, delivery);
    }
    EXPECT_EQ(zk::test::takeEvents(translated.window()), c.events);
    // The host's own procedure still gets every message, after the library saw it.
    if (kind == Kind::Attached)
    {
        EXPECT_TRUE(isSubsequence(c.messages, TestHost::received()));
    }
}

INSTANTIATE_TEST_SUITE_P(Messages, MessageTranslation,
                         ::testing::Combine(::testing::Values(Kind::Created, Kind::Attached),
                                            ::testing::Values(Delivery::Sent, Delivery::Posted),
                                            ::testing::ValuesIn(translationCases)),
                         [](const auto& info) {
                             // Gives names such as "CreatedSentCloseRequest", so a failure tells
                             // the window kind, the delivery and the row.
                             return std::string(zk::test::nameOf(std::get<0>(info.param))) +
                                    (std::get<1>(info.param) == Delivery::Sent ? "Sent" : "Posted") +
                                    std::get<2>(info.param).name;
                         });

TEST(SizeTranslation, ACreatedWindowReportsEachNewSizeOnce)
{
    TranslatedWindow translated(Kind::Created);
    WindowImpl& window = translated.window();
    window.setSize(zk::Vector2u(400, 300));
    // The same size again must not queue a second event.
    window.setSize(zk::Vector2u(400, 300));
    zk::test::pumpMessages();
    EXPECT_EQ(zk::test::takeEvents(window), std::vector<std::string>({"Resized 400x300"}));
}

TEST(SizeTranslation, AnInteractiveResizeReportsOnlyTheFinalSize)
{
    TranslatedWindow translated(Kind::Created);
    WindowImpl& window = translated.window();
    // Opens the state a user's drag of the window border puts the window in. The two sizes set
    // inside it queue nothing; the closing message then reports 360x260, and 350x250 is never
    // seen.
    SendMessageW(translated.handle(), WM_ENTERSIZEMOVE, 0, 0);
    window.setSize(zk::Vector2u(350, 250));
    window.setSize(zk::Vector2u(360, 260));
    EXPECT_TRUE(zk::test::takeEvents(window).empty());
    SendMessageW(translated.handle(), WM_EXITSIZEMOVE, 0, 0);
    EXPECT_EQ(zk::test::takeEvents(window), std::vector<std::string>({"Resized 360x260"}));
    // A move that changes nothing reports nothing.
    SendMessageW(translated.handle(), WM_ENTERSIZEMOVE, 0, 0);
    SendMessageW(translated.handle(), WM_EXITSIZEMOVE, 0, 0);
    EXPECT_TRUE(zk::test::takeEvents(window).empty());
}

TEST(SizeTranslation, AnAttachedWindowReportsItsSizeOnTheFirstSizeMessage)
{
    TranslatedWindow translated(Kind::Attached);
    const LPARAM size = point(TestHost::panelWidth, TestHost::panelHeight);
    // The minimised message is ignored although it carries a size. The first restored one then
    // reports 300x200, even though the panel had that size from the start, and the second repeats
    // a known size and stays silent.
    SendMessageW(translated.handle(), WM_SIZE, SIZE_MINIMIZED, size);
    SendMessageW(translated.handle(), WM_SIZE, SIZE_RESTORED, size);
    SendMessageW(translated.handle(), WM_SIZE, SIZE_RESTORED, size);
    EXPECT_EQ(zk::test::takeEvents(translated.window()), std::vector<std::string>({"Resized 300x200"}));
}

TEST(SizeTranslation, WindowsMayGrowFarBeyondTheScreen)
{
    TranslatedWindow translated(Kind::Created);
    MINMAXINFO info{};
    // Sent rather than posted, as the window procedure fills the local structure through the
    // pointer and must be done before the values are read. The structure starts zeroed, so both
    // limits have to come from the handling of this message.
    SendMessageW(translated.handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMaxTrackSize.x, 50000);
    EXPECT_EQ(info.ptMaxTrackSize.y, 50000);
}
} // namespace
