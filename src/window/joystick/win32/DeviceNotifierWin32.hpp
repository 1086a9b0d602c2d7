#pragma once

#include <zk/NonCopyable.hpp>

#include <windows.h>

namespace zk::priv
{
/// The system functions that register a window for device notifications; tests put
/// recording forwarders in their place.
struct DeviceNotificationFunctions
{
    HDEVNOTIFY(WINAPI* registerNotification)(HANDLE recipient, LPVOID filter, DWORD flags);
    BOOL(WINAPI* unregisterNotification)(HDEVNOTIFY notification);
};

/// A hidden message-only window that Windows tells of HID devices (joysticks among
/// them) arriving and leaving; each such notice takes a new joystick census. One exists
/// while the process has library windows, attached ones included, so that the census no
/// longer depends on the program having created a window of its own. Its notices are
/// sent messages: whatever message loop runs on the thread that made it (the host's, or
/// pollEvent) delivers them.
class DeviceNotifierWin32 : NonCopyable
{
public:
    DeviceNotifierWin32();
    ~DeviceNotifierWin32();

    /// The window exists and is registered; otherwise a line is on err().
    bool isListening() const { return m_notification != nullptr; }

    /// Takes effect at the next construction. Null restores the system's functions.
    static void setFunctions(const DeviceNotificationFunctions* functions);

private:
    static LRESULT CALLBACK procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
    HDEVNOTIFY m_notification = nullptr;
};
} // namespace zk::priv
