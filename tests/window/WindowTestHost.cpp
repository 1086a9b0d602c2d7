/*
 * Gives window tests a plain Win32 frame and panel to work on, and turns what happens there into
 * data that can be compared. The panel's procedure writes to static storage that all hosts in the
 * process share, so messages recorded under one host stay until the next constructor clears them.
 * On the library's side, takeEvents empties a window's queue and has describe turn each event into
 * one line of text. Pending messages reach their procedures when pumpMessages runs on the thread
 * that owns the windows.
 */
#include "window/WindowTestHost.hpp"

#include "WindowImpl.hpp"

#include <sstream>

namespace zk::test
{
namespace
{
const wchar_t hostClass[] = L"ZK Test Host";
const wchar_t panelClass[] = L"ZK Test Panel";

LRESULT CALLBACK panelProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Counted before the recording check, so the number also grows while recording is off.
    ++TestHost::receivedCount();
    if (TestHost::recording())
        TestHost::received().push_back(RecordedMessage{message, wParam, lParam});
    if (message == WM_CLOSE)
        return 0;
    return DefWindowProcW(handle, message, wParam, lParam);
}

void registerClass(const wchar_t* name, WNDPROC procedure)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = name;
    // A second host registers the same names again. That call fails because the class already
    // exists, and the windows are then made from the first registration.
    RegisterClassW(&windowClass);
}

const char* typeName(EventType type)
{
    // There is no default branch, so a compiler can warn when an enumerator has no name here. A
    // value outside the list falls through to the question mark.
    switch (type)
    {
        case EventType::Closed: return "Closed";
        case EventType::Resized: return "Resized";
        case EventType::LostFocus: return "LostFocus";
        case EventType::GainedFocus: return "GainedFocus";
        case EventType::TextEntered: return "TextEntered";
        case EventType::KeyPressed: return "KeyPressed";
        case EventType::KeyReleased: return "KeyReleased";
        case EventType::MouseWheelMoved: return "MouseWheelMoved";
        case EventType::MouseWheelScrolled: return "MouseWheelScrolled";
        case EventType::MouseButtonPressed: return "MouseButtonPressed";
        case EventType::MouseButtonReleased: return "MouseButtonReleased";
        case EventType::MouseMoved: return "MouseMoved";
        case EventType::MouseEntered: return "MouseEntered";
        case EventType::MouseLeft: return "MouseLeft";
        case EventType::JoystickButtonPressed: return "JoystickButtonPressed";
        case EventType::JoystickButtonReleased: return "JoystickButtonReleased";
        case EventType::JoystickMoved: return "JoystickMoved";
        case EventType::JoystickConnected: return "JoystickConnected";
        case EventType::JoystickDisconnected: return "JoystickDisconnected";
    }
    return "?";
}
} // namespace

TestHost::TestHost()
{
    registerClass(hostClass, &DefWindowProcW);
    registerClass(panelClass, &panelProc);
    // The frame comes first because a WS_CHILD window cannot be created without a parent.
    m_frame = CreateWindowExW(0, hostClass, L"ZK test host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150, 500, 400,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    m_panel = CreateWindowExW(0, panelClass, L"panel", WS_CHILD | WS_VISIBLE, 20, 30, panelWidth, panelHeight,
                              m_frame, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Creating windows sends and posts messages of its own. They are delivered here and then
    // dropped from the record, so a test starts with an empty list. The count is not reset:
    // compare it with an earlier reading, not with zero.
    pumpMessages();
    received().clear();
}

TestHost::~TestHost()
{
    // Destroying the frame also destroys its child panel, so the panel needs no call of its own.
    DestroyWindow(m_frame);
    pumpMessages();
}

WNDPROC TestHost::panelProcedure()
{
    return &panelProc;
}

unsigned long& TestHost::receivedCount()
{
    static unsigned long count = 0;
    return count;
}

bool& TestHost::recording()
{
    static bool on = true;
    return on;
}

std::vector<RecordedMessage>& TestHost::received()
{
    static std::vector<RecordedMessage> messages;
    return messages;
}

void pumpMessages()
{
    MSG message;
    // The null handle takes messages for any window of this thread, and PeekMessageW returns at
    // once when none is left, so this loop does not wait.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

void parkCursor()
{
    // The frame opens at 200,150, so the screen corner lies outside it. Pumping afterwards
    // delivers any motion the jump caused before the test starts looking.
    SetCursorPos(0, 0);
    pumpMessages();
}

std::string describe(const Event& event)
{
    std::ostringstream text;
    text << typeName(event.type);
    switch (event.type)
    {
        case EventType::Resized: text << ' ' << event.size.width << 'x' << event.size.height; break;
        // The code point is written in hex without padding: 65 gives "TextEntered U+41". The hex
        // setting stays on the stream, which is local and takes no further number.
        case EventType::TextEntered: text << " U+" << std::hex << std::uppercase << event.text.unicode; break;
        case EventType::KeyPressed:
        case EventType::KeyReleased:
            text << ' ' << static_cast<int>(event.key.code) << ' ' << static_cast<int>(event.key.scancode);
            // Modifiers are added in a fixed order, so equal events give equal strings.
            if (event.key.alt)
                text << " alt";
            if (event.key.control)
                text << " control";
            if (event.key.shift)
                text << " shift";
            if (event.key.system)
                text << " system";
            break;
        case EventType::MouseWheelMoved:
            text << ' ' << event.mouseWheel.delta << " at " << event.mouseWheel.x << ',' << event.mouseWheel.y;
            break;
        case EventType::MouseWheelScrolled:
            text << (event.mouseWheelScroll.wheel == MouseWheel::VerticalWheel ? " vertical " : " horizontal ")
                 << event.mouseWheelScroll.delta << " at " << event.mouseWheelScroll.x << ','
                 << event.mouseWheelScroll.y;
            break;
        case EventType::MouseButtonPressed:
        case EventType::MouseButtonReleased:
            text << ' ' << static_cast<int>(event.mouseButton.button) << " at " << event.mouseButton.x << ','
                 << event.mouseButton.y;
            break;
        case EventType::MouseMoved: text << ' ' << event.mouseMove.x << ',' << event.mouseMove.y; break;
        // Joystick events also end here, so their text holds the type alone.
        default: break;
    }
    return text.str();
}

std::vector<std::string> takeEvents(priv::WindowImpl& window)
{
    std::vector<std::string> events;
    Event event;
    while (window.popEvent(event))
        events.push_back(describe(event));
    return events;
}
} // namespace zk::test
