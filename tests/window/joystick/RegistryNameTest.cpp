// Display names of winmm joysticks, read from registry values that the test writes under
// HKEY_CURRENT_USER and removes afterwards.

#include "window/joystick/FakeWinmm.hpp"
#include "support/ErrCapture.hpp"
#include "joystick/JoystickManager.hpp"
#include "joystick/win32/JoystickRegistryName.hpp"
#include "win32/SystemErrorText.hpp"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

namespace
{
// Both folders end in a backslash, so a key name can be appended directly.
const std::wstring settingsFolder = L"System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\";
const std::wstring oemFolder =
    L"System\\CurrentControlSet\\Control\\MediaProperties\\PrivateProperties\\Joystick\\OEM\\";

// A key path under HKEY_CURRENT_USER that the test creates; whatever part of the path
// did not exist before is removed again.
class ScratchKey
{
public:
    // Tries each prefix of the path before creating anything, to learn where the missing part
    // begins. For A\B\C with only A present it tries A, A\B and A\B\C, and m_created becomes A\B.
    explicit ScratchKey(const std::wstring& path)
    {
        std::wstring prefix;
        for (std::size_t start = 0; start <= path.size();)
        {
            // At the last component find returns npos, which min cuts to the path's length; start
            // then becomes size + 1 and the loop ends.
            const std::size_t end = std::min(path.find(L'\\', start), path.size());
            prefix = path.substr(0, end);
            HKEY existing = nullptr;
            const bool exists =
                RegOpenKeyExW(HKEY_CURRENT_USER, prefix.c_str(), 0, KEY_READ, &existing) == ERROR_SUCCESS;
            // Only the first, shortest missing prefix is kept: deleting that tree takes the deeper
            // keys with it.
            if (m_created.empty() && !exists)
                m_created = prefix;
            if (existing)
                RegCloseKey(existing);
            start = end + 1;
        }
        // This call also creates the missing keys in between, which is why the search above has to
        // come first.
        RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &m_key, nullptr);
    }
    ~ScratchKey()
    {
        // Closed before the deletion, because a deleted registry key lingers until its last open
        // handle is gone.
        if (m_key)
            RegCloseKey(m_key);
        // Empty means that the whole path existed beforehand, so no key is removed.
        if (!m_created.empty())
            RegDeleteTreeW(HKEY_CURRENT_USER, m_created.c_str());
    }
    // A copy would close the same handle and delete the same tree a second time.
    ScratchKey(const ScratchKey&) = delete;
    ScratchKey& operator=(const ScratchKey&) = delete;

    void set(const wchar_t* name, DWORD type, const void* data, DWORD size)
    {
        // A failed ASSERT_EQ returns from set() only; the calling test records the failure and
        // carries on.
        ASSERT_EQ(RegSetValueExW(m_key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    }
    // Written without its terminator, as a careless driver installer may leave it.
    // (The sizes are those of short test names: the products cannot overflow.)
    void setUnterminated(const wchar_t* name, const std::wstring& text)
    {
        // NOLINTNEXTLINE(bugprone-misplaced-widening-cast)
        set(name, REG_SZ, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)));
    }
    // Registry sizes are in bytes, and this one counts the terminator: three characters give (3 +
    // 1) * 2 = 8.
    void setString(const wchar_t* name, const std::wstring& text)
    {
        // NOLINTNEXTLINE(bugprone-misplaced-widening-cast)
        set(name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }

private:
    HKEY m_key = nullptr;
    std::wstring m_created;
};

// The process id keeps test programs that run at the same time off each other's keys. With at most
// ten digits the name has up to 22 characters, which fits the 32-element array of nameOf() uncut.
const std::wstring driverKey = L"ZkTestDriver" + std::to_wstring(GetCurrentProcessId());
const std::wstring oemKey = L"ZkTestPad" + std::to_wstring(GetCurrentProcessId());

// Copies at most 31 characters into a zeroed array, so the last element stays a terminator and
// longer text is cut.
void fillRegistryKey(WCHAR (&target)[32], const std::wstring& text)
{
    std::fill(std::begin(target), std::end(target), L'\0');
    std::wcsncpy(target, text.c_str(), 31);
}

class JoystickRegistryName : public testing::Test
{
protected:
    zk::String nameOf(unsigned int index)
    {
        WCHAR key[32];
        fillRegistryKey(key, driverKey);
        return zk::priv::joystickRegistryName(index, key);
    }

    // Expected messages are built from the system's own text for the code, as its wording varies
    // with the Windows language.
    static std::string reason(DWORD code) { return zk::priv::systemErrorText(code).toAnsiString(); }

    zk::test::ErrCapture errors;
};

// The lookup takes two steps: the driver's settings hold a value that names an OEM key, and that
// key holds the display name. Value names count from 1 and indices from 0, so index 2 reads
// Joystick3OEMName.
TEST_F(JoystickRegistryName, FollowsTheSlotsOemValueToTheOemName)
{
    ScratchKey settings(settingsFolder + driverKey + L"\\CurrentJoystickSettings");
    settings.setString(L"Joystick3OEMName", oemKey);
    ScratchKey oem(oemFolder + oemKey);
    oem.setString(L"OEMName", L"Fancy Pad \u00e9");

    EXPECT_EQ(nameOf(2), zk::String(L"Fancy Pad \u00e9"));
    EXPECT_EQ(errors.text(), "");
}

TEST_F(JoystickRegistryName, TakesUnterminatedValuesUpToTheirLength)
{
    ScratchKey settings(settingsFolder + driverKey + L"\\CurrentJoystickSettings");
    settings.setUnterminated(L"Joystick1OEMName", oemKey);
    ScratchKey oem(oemFolder + oemKey);
    // Nothing but the stored size marks the end here: eight characters fill 16 bytes with no zero
    // behind them. Reading on to a terminator would run past the value.
    oem.setUnterminated(L"OEMName", L"Bare Pad");

    EXPECT_EQ(nameOf(0), zk::String("Bare Pad"));
    EXPECT_EQ(errors.text(), "");
}

TEST_F(JoystickRegistryName, WithoutSettingsKeyTheNameIsUnknown)
{
    // No ScratchKey exists in this test, so the first open already fails. Each failing step has
    // its own message, which lets these tests tell where the lookup stopped.
    EXPECT_EQ(nameOf(1), zk::String("Unknown Joystick"));
    EXPECT_EQ(errors.text(),
              "Unable to open registry for joystick at index 1: " + reason(ERROR_FILE_NOT_FOUND) + "\n");
}

TEST_F(JoystickRegistryName, AnOemValueThatIsNoStringIsRefused)
{
    ScratchKey settings(settingsFolder + driverKey + L"\\CurrentJoystickSettings");
    // These bytes are readable UTF-16 text, so the value can be refused only for its type,
    // REG_BINARY.
    const unsigned char bytes[] = {'Z', 0, 'k', 0};
    settings.set(L"Joystick1OEMName", REG_BINARY, bytes, sizeof(bytes));

    EXPECT_EQ(nameOf(0), zk::String("Unknown Joystick"));
    EXPECT_EQ(errors.text(),
              "Unable to query registry key for joystick at index 0: " + reason(ERROR_DATATYPE_MISMATCH) + "\n");
}

TEST_F(JoystickRegistryName, AMissingOemKeyIsReported)
{
    ScratchKey settings(settingsFolder + driverKey + L"\\CurrentJoystickSettings");
    // The settings value is a proper string, but no key of that name is created, so the lookup
    // fails at its second open.
    settings.setString(L"Joystick1OEMName", oemKey + L"Gone");

    EXPECT_EQ(nameOf(0), zk::String("Unknown Joystick"));
    EXPECT_EQ(errors.text(),
              "Unable to open registry key for joystick at index 0: " + reason(ERROR_FILE_NOT_FOUND) + "\n");
}

TEST_F(JoystickRegistryName, AnOemNameThatIsNoStringIsRefused)
{
    ScratchKey settings(settingsFolder + driverKey + L"\\CurrentJoystickSettings");
    settings.setString(L"Joystick1OEMName", oemKey);
    ScratchKey oem(oemFolder + oemKey);
    // The first step succeeds here, and four bytes are no length problem; the type alone makes the
    // second query fail.
    const DWORD number = 7;
    oem.set(L"OEMName", REG_DWORD, &number, sizeof(number));

    EXPECT_EQ(nameOf(0), zk::String("Unknown Joystick"));
    EXPECT_EQ(errors.text(),
              "Unable to query name for joystick at index 0: " + reason(ERROR_DATATYPE_MISMATCH) + "\n");
}

TEST_F(JoystickRegistryName, AValueTooLongForItsBufferIsReported)
{
    ScratchKey settings(settingsFolder + driverKey + L"\\CurrentJoystickSettings");
    // With the terminator this makes 301 characters or 602 bytes. The lookup must report
    // ERROR_MORE_DATA and not use a truncated key name.
    settings.setString(L"Joystick1OEMName", std::wstring(300, L'a'));

    EXPECT_EQ(nameOf(0), zk::String("Unknown Joystick"));
    EXPECT_EQ(errors.text(),
              "Unable to query registry key for joystick at index 0: " + reason(ERROR_MORE_DATA) + "\n");
}

TEST_F(JoystickRegistryName, TheTestLeavesNoKeysBehind)
{
    {
        // The inner scope destroys the key before the check. The check opens the driver's key, one
        // level above the last component, to show that created parents are removed too.
        ScratchKey settings(settingsFolder + driverKey + L"\\CurrentJoystickSettings");
    }
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, (settingsFolder + driverKey).c_str(), 0, KEY_READ, &key),
              ERROR_SUCCESS);
}
} // namespace

namespace
{
// Goes through the whole path, from a plugged winmm slot to the manager's identification, instead
// of calling the name function directly. Slot index 1 belongs to Joystick2OEMName.
TEST(JoystickRegistryNameInSlot, AWinmmDeviceIsNamedFromTheRegistryWhenItOpens)
{
    zk::test::FakeWinmm winmm;
    ScratchKey settings(settingsFolder + driverKey + L"\\CurrentJoystickSettings");
    settings.setString(L"Joystick2OEMName", oemKey);
    ScratchKey oem(oemFolder + oemKey);
    oem.setString(L"OEMName", L"Slot Two Pad");
    zk::test::FakeWinmm::Slot& slot = zk::test::FakeWinmm::slot(1);
    slot.plugged = true;
    fillRegistryKey(slot.caps.szRegKey, driverKey);
    zk::test::ErrCapture errors;

    // Created after the registry values and the slot are in place, so its refresh finds the device
    // as scripted.
    zk::priv::JoystickManager manager;
    manager.update();

    EXPECT_EQ(manager.getIdentification(1).name, zk::String("Slot Two Pad"));
    // The fallback notice is the only output allowed, so the name lookup itself must have stayed
    // silent.
    EXPECT_EQ(errors.text(), "DirectInput not available, falling back to Windows joystick API\n");
}
} // namespace
