#pragma once
// Device notifications as Windows delivers them to the library's hidden notification
// window: the registration it asks for is recorded on its way to the system, and a
// notice is sent from another thread, so that it arrives only through the message loop
// of the thread that owns the window.

#include "joystick/win32/DeviceNotifierWin32.hpp"

#include <windows.h>
#include <dbt.h>

#include <atomic>
#include <thread>
#include <vector>

namespace zk::test
{
/// One registration for device notifications, as the library asked for it.
struct DeviceRegistration
{
    HWND recipient;
    DEV_BROADCAST_DEVICEINTERFACE_W filter;
    DWORD flags;
    HDEVNOTIFY notification; ///< what the system gave back
    bool unregistered;
};

/// While it lives, the library registers through forwarders to the system's functions
/// that record every registration.
class RecordedDeviceRegistrations
{
public:
    RecordedDeviceRegistrations()
    {
        all().clear();
        const priv::DeviceNotificationFunctions recording{&record, &recordRemoval};
        priv::DeviceNotifierWin32::setFunctions(&recording);
    }
    ~RecordedDeviceRegistrations() { priv::DeviceNotifierWin32::setFunctions(nullptr); }
    RecordedDeviceRegistrations(const RecordedDeviceRegistrations&) = delete;
    RecordedDeviceRegistrations& operator=(const RecordedDeviceRegistrations&) = delete;

    /// Oldest first.
    static std::vector<DeviceRegistration>& all()
    {
        static std::vector<DeviceRegistration> registrations;
        return registrations;
    }

private:
    static HDEVNOTIFY WINAPI record(HANDLE recipient, LPVOID filter, DWORD flags)
    {
        const HDEVNOTIFY notification = RegisterDeviceNotificationW(recipient, filter, flags);
        all().push_back({static_cast<HWND>(recipient), *static_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(filter),
                         flags, notification, false});
        return notification;
    }

    static BOOL WINAPI recordRemoval(HDEVNOTIFY notification)
    {
        for (DeviceRegistration& registration : all())
            registration.unregistered = registration.unregistered || registration.notification == notification;
        return UnregisterDeviceNotification(notification);
    }
};

/// What Windows sends when a device interface of the given class arrives or leaves.
inline DEV_BROADCAST_DEVICEINTERFACE_W deviceInterfaceNotice(const GUID& interfaceClass)
{
    DEV_BROADCAST_DEVICEINTERFACE_W notice{};
    notice.dbcc_size = sizeof(notice);
    notice.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    notice.dbcc_classguid = interfaceClass;
    return notice;
}

/// The interface class of HID devices, joysticks among them.
inline const GUID& hidInterfaceClass()
{
    static const GUID hid = {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};
    return hid;
}

/// Sends WM_DEVICECHANGE from another thread, as the system does, while this thread
/// runs a plain message loop (as a host program's) until the notice has been handled.
inline void sendDeviceNotice(HWND recipient, WPARAM kind, const void* data)
{
    std::atomic<bool> handled(false);
    std::thread sender([&] {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(recipient, WM_DEVICECHANGE, kind, reinterpret_cast<LPARAM>(data), SMTO_NORMAL, 10000,
                            &result);
        handled = true;
    });
    while (!handled)
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        Sleep(1);
    }
    sender.join();
}
} // namespace zk::test
