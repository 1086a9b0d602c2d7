#pragma once
// A plain Win32 program's window with a child panel, as a library user has it, and the
// helpers that drive library windows with messages and read their events.

#include "support/WindowKinds.hpp"

#include <zk/Event.hpp>
#include <zk/Vector2.hpp>

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

namespace zk
{
namespace priv
{
class WindowImpl;
}
} // namespace zk

namespace zk::test
{
struct RecordedMessage
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

/// A top-level window of the host's own class with one child panel, both created with
/// the Win32 API. The panel's procedure records every message it receives, and swallows
/// WM_CLOSE so that a test's close request does not destroy it.
class TestHost
{
public:
    static constexpr int panelWidth = 300;
    static constexpr int panelHeight = 200;

    TestHost();
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    HWND frame() const { return m_frame; }
    HWND panel() const { return m_panel; }
    static WNDPROC panelProcedure();

    /// Messages the panel's own procedure received, oldest first.
    static std::vector<RecordedMessage>& received();
    /// Every message the panels received, recorded or not.
    static unsigned long& receivedCount();
    /// Whether received() records; counting goes on regardless.
    static bool& recording();

private:
    HWND m_frame = nullptr;
    HWND m_panel = nullptr;
};

/// Dispatches every pending message of the thread, without translating keys into
/// characters (the tests send their own WM_CHAR).
void pumpMessages();

/// Moves the real cursor out of the way so that it does not send motion of its own.
void parkCursor();

/// One line per event: its type and the meaningful payload.
std::string describe(const zk::Event& event);

/// Takes every queued event out of a platform window.
std::vector<std::string> takeEvents(zk::priv::WindowImpl& window);
} // namespace zk::test
