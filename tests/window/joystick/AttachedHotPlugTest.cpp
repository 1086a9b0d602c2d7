// A plain Win32 program whose only library window is attached to a panel of its own
// sees a joystick arrive and leave: the device notices reach the library's hidden
// window through the program's message loop, and each takes a new census. One test per
// backend, each in a process of its own (ctest runs zk-joystick-hotplug-directinput and
// zk-joystick-hotplug-winmm), since the backend is chosen once for the process-wide
// manager; among other tests they skip themselves.

#include "window/joystick/FakeDirectInput.hpp"
#include "window/joystick/FakeWinmm.hpp"
#include "window/joystick/StandInXInput.hpp"
#include "support/DeviceNotices.hpp"
#include "support/ErrCapture.hpp"

#include <zk/WindowBase.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using zk::test::FakeWinmm;
using zk::test::RecordedDeviceRegistrations;

// Built before the manager, so they outlive it: it releases them at process exit.
zk::test::FakeDirectInput input;
zk::test::ScriptedDevice pad(11);

const wchar_t hostClass[] = L"ZK Hot-Plug Host";

// The host program: its own top-level window with a STATIC panel for the library.
class PlainHost
{
public:
    PlainHost()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = hostClass;
        RegisterClassW(&windowClass);
        m_frame = CreateWindowExW(0, hostClass, L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        m_panel = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE, 10, 10, 200, 150, m_frame, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    }
    ~PlainHost()
    {
        DestroyWindow(m_frame);
        UnregisterClassW(hostClass, GetModuleHandleW(nullptr));
    }
    PlainHost(const PlainHost&) = delete;
    PlainHost& operator=(const PlainHost&) = delete;

    HWND panel() const { return m_panel; }

private:
    HWND m_frame = nullptr;
    HWND m_panel = nullptr;
};

std::vector<std::string> connectionEvents(zk::WindowBase& window)
{
    std::vector<std::string> result;
    zk::Event event{};
    while (window.pollEvent(event))
    {
        if (event.type == zk::EventType::JoystickConnected)
            result.push_back("connected " + std::to_string(event.joystickConnect.joystickId));
        else if (event.type == zk::EventType::JoystickDisconnected)
            result.push_back("disconnected " + std::to_string(event.joystickConnect.joystickId));
    }
    return result;
}

class AttachedHotPlug : public testing::Test
{
protected:
    void SetUp() override
    {
        if (testing::UnitTest::GetInstance()->test_to_run_count() != 1)
            GTEST_SKIP() << "needs a process of its own: run with --gtest_filter=AttachedHotPlug.<name>";
    }

    // Attaches the library to the host's panel; the first library window of the process
    // brings the joystick manager up on whatever backend is installed.
    void attach()
    {
        m_window.create(m_host.panel());
        ASSERT_EQ(RecordedDeviceRegistrations::all().size(), 1u) << "nothing listens for device notices";
        m_notifier = RecordedDeviceRegistrations::all()[0].recipient;
        EXPECT_TRUE(connectionEvents(m_window).empty()) << "nothing is plugged in yet";
    }

    void notify(WPARAM kind)
    {
        const DEV_BROADCAST_DEVICEINTERFACE_W notice =
            zk::test::deviceInterfaceNotice(zk::test::hidInterfaceClass());
        zk::test::sendDeviceNotice(m_notifier, kind, &notice);
    }

    RecordedDeviceRegistrations m_registrations;
    PlainHost m_host;
    zk::WindowBase m_window;
    HWND m_notifier = nullptr;
};

TEST_F(AttachedHotPlug, ThroughDirectInput)
{
    pad.objects = {zk::test::axisObject(GUID_XAxis, 0), zk::test::buttonObject(0)};
    input.install();
    attach();

    input.attached = {&pad};
    EXPECT_TRUE(connectionEvents(m_window).empty()) << "seen before Windows said anything";
    notify(DBT_DEVICEARRIVAL);
    EXPECT_EQ(connectionEvents(m_window), std::vector<std::string>{"connected 0"});

    // Unplugged: the device stops answering and leaves DirectInput's list.
    zk::test::ErrCapture errors;
    input.attached = {};
    pad.readResults = {DIERR_INPUTLOST, DIERR_INPUTLOST};
    notify(DBT_DEVICEREMOVECOMPLETE);
    EXPECT_EQ(connectionEvents(m_window), std::vector<std::string>{"disconnected 0"});
    // Without the census, the slot would still list the device and every refresh would
    // try to open it again.
    EXPECT_TRUE(connectionEvents(m_window).empty());
    EXPECT_EQ(errors.text(), "");
}

TEST_F(AttachedHotPlug, ThroughWinmm)
{
    FakeWinmm winmm;                   // finds no DirectInput
    const zk::test::ErrCapture errors; // the fallback, and the registry's lack of a name
    attach();

    FakeWinmm::slot(0).plugged = true;
    FakeWinmm::advance(zk::seconds(1.f)); // long past the cache's recheck delay
    EXPECT_TRUE(connectionEvents(m_window).empty()) << "probed while windows exist";
    notify(DBT_DEVICEARRIVAL);
    EXPECT_EQ(connectionEvents(m_window), std::vector<std::string>{"connected 0"});

    FakeWinmm::slot(0).plugged = false;
    notify(DBT_DEVICEREMOVECOMPLETE);
    EXPECT_EQ(connectionEvents(m_window), std::vector<std::string>{"disconnected 0"});
    const int capsReads = FakeWinmm::slot(0).capsReads;
    EXPECT_TRUE(connectionEvents(m_window).empty());
    EXPECT_EQ(FakeWinmm::slot(0).capsReads, capsReads) << "a slot the census found empty was opened again";
}

// An XInput controller, which DirectInput lists too: one slot arrives and leaves.
TEST_F(AttachedHotPlug, ThroughXInput)
{
    zk::test::StandInXInput xinput;
    ASSERT_TRUE(xinput.isLoaded());
    pad.objects = {zk::test::axisObject(GUID_XAxis, 0), zk::test::buttonObject(0)};
    pad.path = L"\\\\?\\HID#VID_045E&PID_028E&IG_00#8&1&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}";
    input.install();
    xinput.install();
    attach();

    input.attached = {&pad};
    xinput.plug(0);
    EXPECT_TRUE(connectionEvents(m_window).empty()) << "seen before Windows said anything";
    notify(DBT_DEVICEARRIVAL);
    EXPECT_EQ(connectionEvents(m_window), std::vector<std::string>{"connected 0"});

    zk::test::ErrCapture errors;
    input.attached = {};
    xinput.unplug(0);
    notify(DBT_DEVICEREMOVECOMPLETE);
    EXPECT_EQ(connectionEvents(m_window), std::vector<std::string>{"disconnected 0"});
    EXPECT_TRUE(connectionEvents(m_window).empty());
    EXPECT_EQ(errors.text(), "");
}
} // namespace
