// Which service the backend chooses, and where it loads DirectInput from.

#include "window/joystick/FakeDirectInput.hpp"
#include "window/joystick/FakeWinmm.hpp"
#include "support/ChildProcess.hpp"
#include "support/ErrCapture.hpp"
#include "joystick/JoystickManager.hpp"
#include "joystick/win32/DirectInputLoader.hpp"
#include "joystick/win32/XInputLoader.hpp"
#include "window/joystick/StandInXInput.hpp"
#include "win32/SystemErrorText.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace
{
using zk::priv::JoystickImpl;
using zk::priv::JoystickManager;
using zk::test::FakeWinmm;

// Compared together with its line end against the whole captured text, so a repeated line or an
// extra one fails the test as surely as a missing one.
const std::string fallbackLine = "DirectInput not available, falling back to Windows joystick API\n";

TEST(BackendChoice, WithoutDirectInputTheOneFallbackLineIsWrittenAndWinmmIsUsed)
{
    FakeWinmm winmm; // finds no DirectInput
    FakeWinmm::slot(0).plugged = true;
    // Capturing starts before the manager exists because the choice of service, and the line about
    // it, happen in the manager's constructor.
    zk::test::ErrCapture errors;
    {
        // The inner scope destroys the manager before the text is compared, so output from its
        // shutdown would be noticed too.
        JoystickManager manager;
        EXPECT_FALSE(JoystickImpl::usesDirectInput());
        // One census asks each of the eight slots once; a second census during construction would
        // make this 16.
        EXPECT_EQ(FakeWinmm::totalProbes(), 8);
        manager.update();
        EXPECT_TRUE(manager.getState(0).connected);
        EXPECT_GT(FakeWinmm::slot(0).reads, 0);
    }
    // The missing registry entry costs a line but not the joystick, which was connected above. The
    // system's wording is fetched at run time instead of being spelled out here.
    EXPECT_EQ(errors.text(), fallbackLine + "Unable to open registry for joystick at index 0: " +
                                 zk::priv::systemErrorText(ERROR_FILE_NOT_FOUND).toAnsiString() + "\n");
}

TEST(BackendChoice, AFailedCreationIsReportedBeforeTheFallback)
{
    FakeWinmm winmm;
    zk::test::FakeDirectInput input;
    // Set before the manager is built, since its constructor is what tries to create DirectInput.
    input.createResult = E_FAIL;
    input.install();
    zk::test::ErrCapture errors;
    {
        JoystickManager manager;
        EXPECT_FALSE(JoystickImpl::usesDirectInput());
        EXPECT_EQ(FakeWinmm::totalProbes(), 8);
    }
    // The installed fake is process-wide state, so it is taken out before the object behind it
    // goes away. The checks above are EXPECTs, which do not leave the test early and skip this.
    zk::test::FakeDirectInput::uninstall();
    // E_FAIL is 0x80004005, which as a signed 32-bit number is 2147500037 - 4294967296 =
    // -2147467259. Joining the two lines in this order also checks that the cause comes before the
    // consequence.
    EXPECT_EQ(errors.text(), "Failed to initialize DirectInput: -2147467259\n" + fallbackLine);
}

TEST(BackendChoice, DirectInputIsUsedWhenItLoads)
{
    FakeWinmm winmm;
    zk::test::FakeDirectInput input;
    input.install();
    zk::test::ErrCapture errors;
    {
        JoystickManager manager;
        EXPECT_TRUE(JoystickImpl::usesDirectInput());
        EXPECT_EQ(input.references(), 1);
        manager.update();
    }
    zk::test::FakeDirectInput::uninstall();
    EXPECT_EQ(input.references(), 0);
    EXPECT_EQ(FakeWinmm::totalProbes(), 0);
    EXPECT_EQ(errors.text(), "");
}

// The variable's presence decides, not its value: setting it to 0 still counts as switched off.
bool withoutSystemDirectInput()
{
    return std::getenv("ZK_TEST_WITHOUT_DINPUT8") != nullptr;
}

// Cuts the module's full path at its last separator, so C:\Windows\System32\dinput8.dll gives
// C:\Windows\System32. A null module would give the program's own folder, hence the null checks
// before the calls.
std::wstring moduleFolder(HMODULE module)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    std::wstring text(path);
    return text.substr(0, text.find_last_of(L"\\/"));
}

std::wstring systemFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetSystemDirectoryW(path, MAX_PATH);
    return path;
}

// The system's DirectInput, as the program meets it (run a second time by ctest with
// Wine's dinput8 switched off).
TEST(SystemBackend, TheManagerStartsOnWhatTheSystemOffers)
{
    // NOTE: Wine builds winmm's joystick functions on dinput8 itself: with dinput8
    // switched off they cannot be called, so the fallback runs on the scripted driver.
    std::unique_ptr<FakeWinmm> winmm;
    if (withoutSystemDirectInput())
        winmm = std::make_unique<FakeWinmm>(true);
    zk::test::ErrCapture errors;
    JoystickManager manager;
    manager.update();
    if (withoutSystemDirectInput())
    {
        EXPECT_FALSE(JoystickImpl::usesDirectInput());
        EXPECT_EQ(errors.text(), fallbackLine);
        EXPECT_EQ(FakeWinmm::totalProbes(), 8) << "the census probes every slot through winmm";
    }
    else
    {
        EXPECT_TRUE(JoystickImpl::usesDirectInput());
        EXPECT_EQ(errors.text(), "");
    }
    for (unsigned int index = 0; index < zk::Joystick::Count; ++index)
        EXPECT_FALSE(manager.getState(index).connected) << "there is no joystick here";
}

TEST(SystemBackend, DirectInputComesFromTheSystemFolderEvenWithAPlantedCopy)
{
    // Beside the program is where the default search order looks first.
    const std::string planted = zk::test::executableDirectory() + "\\dinput8.dll";
    {
        // The block closes the stream, so the file is complete and no longer held open when the
        // loader runs.
        std::ofstream file(planted, std::ios::binary);
        file << "not a DLL";
    }
    const zk::priv::DirectInputEntry entry = zk::priv::loadSystemDirectInput();
    // Deleted ahead of the checks, so that neither a failed assertion nor the early return leaves
    // the file for later tests.
    DeleteFileA(planted.c_str());

    if (withoutSystemDirectInput())
    {
        EXPECT_EQ(entry.module, nullptr);
        EXPECT_EQ(entry.create, nullptr);
        return;
    }
    ASSERT_NE(entry.module, nullptr);
    EXPECT_NE(entry.create, nullptr);
    // Compared without regard to case, since Windows paths may differ in it: System32 and system32
    // name one folder.
    EXPECT_EQ(CompareStringOrdinal(moduleFolder(entry.module).c_str(), -1, systemFolder().c_str(), -1, TRUE),
              CSTR_EQUAL);
    FreeLibrary(entry.module);
}

// These copies would load successfully, so a non-null module proves nothing here; the folder it
// came from is what decides.
TEST(SystemBackend, XInputComesFromTheSystemFolderEvenWithAPlantedCopy)
{
    // Working XInput DLLs beside the program, under both names the loader asks for.
    const std::string folder = zk::test::executableDirectory();
    const std::string standIn = folder + "\\" + zk::test::StandInXInput::fileName();
    const std::string planted[] = {folder + "\\xinput1_4.dll", folder + "\\xinput9_1_0.dll"};
    for (const std::string& copy : planted)
        ASSERT_TRUE(CopyFileA(standIn.c_str(), copy.c_str(), FALSE)) << copy;
    const zk::priv::XInputEntry entry = zk::priv::loadSystemXInput();
    // The folder has to be read while the module is loaded, and the module freed before the copies
    // are deleted, because Windows does not delete a DLL that is in use.
    const std::wstring loadedFrom = entry.module ? moduleFolder(entry.module) : std::wstring();
    if (entry.module)
        FreeLibrary(entry.module);
    for (const std::string& copy : planted)
        DeleteFileA(copy.c_str());

    // A system without XInput loads nothing; one with it, its own.
    if (!entry.module)
    {
        EXPECT_EQ(entry.getState, nullptr);
        return;
    }
    EXPECT_NE(entry.getState, nullptr);
    EXPECT_EQ(CompareStringOrdinal(loadedFrom.c_str(), -1, systemFolder().c_str(), -1, TRUE), CSTR_EQUAL);
}
} // namespace
