#include "joystick/win32/DeviceNotifierWin32.hpp"

#include "joystick/JoystickManager.hpp"
#include "joystick/win32/JoystickImpl.hpp"
#include "win32/SystemErrorText.hpp"

#include <zk/Err.hpp>
#include <zk/Lock.hpp>

#include <dbt.h>

#include <ostream>

namespace zk::priv
{
namespace
{
const wchar_t className[] = L"ZELK_DeviceNotifier";

const GUID hidInterfaceClass = {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

DeviceNotificationFunctions systemFunctions()
{
    DeviceNotificationFunctions functions;
    functions.registerNotification = &RegisterDeviceNotificationW;
    functions.unregisterNotification = &UnregisterDeviceNotification;
    return functions;
}

DeviceNotificationFunctions& functionsInUse()
{
    static DeviceNotificationFunctions functions = systemFunctions();
    return functions;
}

constexpr char listenFailedMessage[] = "Failed to listen for joystick arrivals: ";

// Arrivals and removals of a device interface; volumes, ports and the rest are no joysticks.
bool isInterfaceArrivalOrRemoval(WPARAM kind, LPARAM data)
{
    if (kind != DBT_DEVICEARRIVAL && kind != DBT_DEVICEREMOVECOMPLETE)
        return false;
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(data);
    return header && header->dbch_devicetype == DBT_DEVTYP_DEVICEINTERFACE;
}
} // namespace

DeviceNotifierWin32::DeviceNotifierWin32()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);

    m_window = CreateWindowExW(0, className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    if (!m_window)
    {
        reportLastError(listenFailedMessage);
        UnregisterClassW(className, instance);
        return;
    }

    DEV_BROADCAST_DEVICEINTERFACE_W filter{};
    filter.dbcc_size = sizeof(filter);
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    filter.dbcc_classguid = hidInterfaceClass;
    m_notification = functionsInUse().registerNotification(m_window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    if (!m_notification)
        reportLastError(listenFailedMessage);
}

DeviceNotifierWin32::~DeviceNotifierWin32()
{
    if (m_notification)
        functionsInUse().unregisterNotification(m_notification);
    if (!m_window)
        return;
    // NOTE: only the thread that made a window can destroy it. Made and let go of on
    // different threads, the window stays until its own thread ends; the registration
    // is gone already, so it hears of nothing more.
    DestroyWindow(m_window);
    UnregisterClassW(className, GetModuleHandleW(nullptr));
}

void DeviceNotifierWin32::setFunctions(const DeviceNotificationFunctions* functions)
{
    functionsInUse() = functions ? *functions : systemFunctions();
}

LRESULT CALLBACK DeviceNotifierWin32::procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_DEVICECHANGE)
        return DefWindowProcW(handle, message, wParam, lParam);
    if (isInterfaceArrivalOrRemoval(wParam, lParam))
    {
        // Windows on other threads refresh the joysticks from the same records meanwhile.
        Lock lock(JoystickManager::getInstance().getMutex());
        JoystickImpl::updateConnections();
    }
    return TRUE;
}
} // namespace zk::priv
