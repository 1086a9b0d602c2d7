/*
 * Finds a joystick's display name by two registry lookups, the second built on the result of the
 * first. The settings key of the driver, sought under the current user and then the local machine,
 * holds a value for the slot that names an OEM subkey, and that subkey holds the display name. The
 * OEM key is opened under whichever root supplied the settings. RegistryKey closes its handle at
 * the end of its scope, so the early returns need no cleanup.
 */
#include "joystick/win32/JoystickRegistryName.hpp"

#include "win32/SystemErrorText.hpp"

#include <zk/Err.hpp>

#include <algorithm>
#include <ostream>
#include <string>

namespace zk::priv
{
namespace
{
const wchar_t settingsFolder[] = L"System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\";
const wchar_t oemFolder[] =
    L"System\\CurrentControlSet\\Control\\MediaProperties\\PrivateProperties\\Joystick\\OEM\\";

// Registry values are read into 512 bytes, as the joystick settings have always been.
constexpr DWORD valueBytes = 512;

class RegistryKey
{
public:
    RegistryKey() = default;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey()
    {
        if (m_key)
            RegCloseKey(m_key);
    }

    // May be called again only after a failed open: a key already held would be overwritten
    // without being closed.
    LONG open(HKEY root, const std::wstring& path)
    {
        return RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &m_key);
    }

    HKEY get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

// Only string values are accepted, and only up to the length the registry returned:
// the stored bytes need not end with a terminator.
LONG readString(HKEY key, const wchar_t* name, std::wstring& text)
{
    wchar_t buffer[valueBytes / sizeof(wchar_t)];
    DWORD type = 0;
    DWORD size = valueBytes;
    const LONG result = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    if (result != ERROR_SUCCESS)
        return result;
    if (type != REG_SZ)
        return ERROR_DATATYPE_MISMATCH;
    const wchar_t* begin = buffer;
    // The size is in bytes: 10 bytes make five units, and the search below then drops a terminator
    // among them. A value longer than the buffer has already returned as an error.
    const wchar_t* end = begin + std::min<DWORD>(size, valueBytes) / sizeof(wchar_t);
    text.assign(begin, std::find(begin, end, L'\0'));
    return ERROR_SUCCESS;
}

String failure(const char* what, unsigned int index, LONG code)
{
    err() << what << index << ": " << systemErrorText(static_cast<DWORD>(code)).toAnsiString() << std::endl;
    return String("Unknown Joystick");
}
} // namespace

String joystickRegistryName(unsigned int index, const WCHAR (&registryKey)[32])
{
    // The search stops at 32 units, so a key name that fills the whole array needs no terminator.
    const std::wstring driverKey(registryKey, std::find(registryKey, registryKey + 32, L'\0'));
    const std::wstring settingsPath = settingsFolder + driverKey + L"\\CurrentJoystickSettings";

    HKEY root = HKEY_CURRENT_USER;
    std::wstring oemName;
    {
        RegistryKey settings;
        LONG result = settings.open(root, settingsPath);
        if (result != ERROR_SUCCESS)
        {
            root = HKEY_LOCAL_MACHINE;
            result = settings.open(root, settingsPath);
        }
        if (result != ERROR_SUCCESS)
            return failure("Unable to open registry for joystick at index ", index, result);

        // Slots count from 0 but the value names from 1: index 0 reads "Joystick1OEMName".
        const std::wstring valueName = L"Joystick" + std::to_wstring(index + 1) + L"OEMName";
        result = readString(settings.get(), valueName.c_str(), oemName);
        if (result != ERROR_SUCCESS)
            return failure("Unable to query registry key for joystick at index ", index, result);
    }

    RegistryKey oem;
    LONG result = oem.open(root, oemFolder + oemName);
    if (result != ERROR_SUCCESS)
        return failure("Unable to open registry key for joystick at index ", index, result);

    std::wstring name;
    result = readString(oem.get(), L"OEMName", name);
    if (result != ERROR_SUCCESS)
        return failure("Unable to query name for joystick at index ", index, result);
    return String(name);
}
} // namespace zk::priv
