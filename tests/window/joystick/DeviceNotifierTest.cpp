// Joysticks arriving and leaving are heard of through one hidden window per process,
// registered for HID device notifications while the process has any library window,
// created or attached. The notices reach it as the system sends them: from another
// thread, handled when the host's own message loop runs.

#include "support/DeviceNotices.hpp"
#include "support/JoystickBackendProbe.hpp"
#include "WindowImpl.hpp"
#include "window/WindowTestHost.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using zk::priv::WindowImpl;
using zk::test::RecordedDeviceRegistrations;

// Walks the children of HWND_MESSAGE, passing the last window found as the place to continue from,
// until the search returns null. IsWindow could not tell a message-only window from an ordinary
// one.
bool isMessageOnlyWindow(HWND window)
{
    for (HWND found = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); found;
         found = FindWindowExW(HWND_MESSAGE, found, nullptr, nullptr))
    {
        if (found == window)
            return true;
    }
    return false;
}

TEST(DeviceNotifier, OneHiddenWindowListensWhileTheProcessHasLibraryWindows)
{
    RecordedDeviceRegistrations registrations;
    zk::test::TestHost host;
    std::unique_ptr<WindowImpl> attached = WindowImpl::create(host.panel());
    ASSERT_EQ(RecordedDeviceRegistrations::all().size(), 1u)
        << "a program with attached windows only hears nothing";
    // A copy, so the recipient's handle can still be tested after the registration has ended.
    const zk::test::DeviceRegistration registration = RecordedDeviceRegistrations::all()[0];
    EXPECT_NE(registration.notification, nullptr) << "the system refused the registration";
    EXPECT_TRUE(isMessageOnlyWindow(registration.recipient));
    EXPECT_EQ(registration.flags, static_cast<DWORD>(DEVICE_NOTIFY_WINDOW_HANDLE));
    EXPECT_EQ(registration.filter.dbcc_size, sizeof(DEV_BROADCAST_DEVICEINTERFACE_W));
    EXPECT_EQ(registration.filter.dbcc_devicetype, static_cast<DWORD>(DBT_DEVTYP_DEVICEINTERFACE));
    EXPECT_TRUE(IsEqualGUID(registration.filter.dbcc_classguid, zk::test::hidInterfaceClass()));

    std::unique_ptr<WindowImpl> created =
        WindowImpl::create(zk::VideoMode(100, 100, 32), "ZK notices", 0, zk::ContextSettings());
    // The window that caused the registration goes first while another remains, which shows that
    // the listener belongs to the process and not to its first window.
    attached.reset();
    EXPECT_EQ(RecordedDeviceRegistrations::all().size(), 1u)
        << "one registration for the process, not one a window";
    EXPECT_FALSE(RecordedDeviceRegistrations::all()[0].unregistered);
    EXPECT_TRUE(IsWindow(registration.recipient));

    // With the last library window gone, the registration is withdrawn and the hidden window
    // destroyed.
    created.reset();
    EXPECT_TRUE(RecordedDeviceRegistrations::all()[0].unregistered);
    EXPECT_FALSE(IsWindow(registration.recipient));
}

TEST(DeviceNotifier, OnlyInterfaceArrivalsAndRemovalsTakeACensus)
{
    RecordedDeviceRegistrations registrations;
    zk::test::TestHost host;
    std::unique_ptr<WindowImpl> attached = WindowImpl::create(host.panel());
    ASSERT_EQ(RecordedDeviceRegistrations::all().size(), 1u);
    const HWND recipient = RecordedDeviceRegistrations::all()[0].recipient;

    const DEV_BROADCAST_DEVICEINTERFACE_W hid = zk::test::deviceInterfaceNotice(zk::test::hidInterfaceClass());
    // A bare header of another device type, to check that the type is looked at before the data is
    // taken for an interface.
    const DEV_BROADCAST_HDR volume{sizeof(DEV_BROADCAST_HDR), DBT_DEVTYP_VOLUME, 0};
    struct Notice
    {
        WPARAM kind;
        const void* data;
        unsigned int censuses;
    };
    // A census needs the right kind of notice, data that is present and the interface type
    // together. The last row has the right kind but no data, and must be ignored without reading
    // through the null pointer.
    const Notice notices[] = {{DBT_DEVICEARRIVAL, &hid, 1},    {DBT_DEVICEREMOVECOMPLETE, &hid, 1},
                              {DBT_DEVICEARRIVAL, &volume, 0}, {DBT_DEVICEREMOVECOMPLETE, &volume, 0},
                              {DBT_DEVNODES_CHANGED, &hid, 0}, {DBT_DEVICEARRIVAL, nullptr, 0}};
    for (const Notice& notice : notices)
    {
        // The counter keeps running across the rows, so the difference isolates what this one
        // notice caused.
        const unsigned int before = zk::test::joystickCensusCount();
        zk::test::sendDeviceNotice(recipient, notice.kind, notice.data);
        EXPECT_EQ(zk::test::joystickCensusCount() - before, notice.censuses)
            << "notice " << notice.kind << " with " << (notice.data == &volume ? "a volume" : "an interface");
    }
    // The censuses alone put no events in the attached window's queue.
    EXPECT_TRUE(zk::test::takeEvents(*attached).empty());
}
} // namespace
