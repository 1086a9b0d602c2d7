// XInput controllers beside DirectInput, read through the stand-in xinput1_4.dll of the
// build with scripted pads: their slots in the census, the mapping of buttons, sticks,
// triggers and D-pad, their arrival and departure, and a controller that DirectInput
// lists too, reported once.

#include "window/joystick/FakeDirectInput.hpp"
#include "window/joystick/FakeWinmm.hpp"
#include "window/joystick/StandInXInput.hpp"
#include "support/ErrCapture.hpp"
#include "joystick/JoystickManager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using zk::Joystick;
using zk::priv::JoystickImpl;
using zk::priv::JoystickManager;
using zk::test::FakeDirectInput;
using zk::test::ScriptedDevice;
using zk::test::StandInXInput;

// As the system's HID driver names the interface of an XInput controller.
const wchar_t xinputPath[] =
    L"\\\\?\\hid#vid_045e&pid_028e&ig_00#8&2c5c3b6e&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}";

class XInputBackend : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test's body, but TearDown still runs.
        ASSERT_TRUE(m_xinput.isLoaded()) << "the stand-in " << StandInXInput::fileName() << " did not load";
        // The fakes are only installed at this point. Tests attach devices and plug pads first and
        // then start the backend, so that its first census sees them.
        m_input.install();
        m_xinput.install();
    }
    void TearDown() override
    {
        // The backend lets go of its devices first, while the fakes that own them still exist; the
        // members are destroyed only after this.
        JoystickImpl::cleanup();
        FakeDirectInput::uninstall();
    }

    ScriptedDevice& attach(unsigned long id, const std::wstring& name)
    {
        // Held by pointer, so the returned reference and the raw pointer in m_input.attached stay
        // valid when the vector grows.
        m_devices.push_back(std::make_unique<ScriptedDevice>(id));
        m_devices.back()->name = name;
        m_devices.back()->objects = {zk::test::axisObject(GUID_XAxis, 0), zk::test::buttonObject(0)};
        m_input.attached.push_back(m_devices.back().get());
        return *m_devices.back();
    }

    // The names of the devices in the occupied slots, in slot order.
    static std::vector<std::string> slotNames()
    {
        std::vector<std::string> names;
        for (unsigned int index = 0; index < Joystick::Count; ++index)
        {
            JoystickImpl joystick;
            // Empty slots are skipped without a trace, so the list shows the order of the devices
            // but not any gap between them.
            if (JoystickImpl::isConnected(index) && joystick.open(index))
                names.push_back(joystick.getIdentification().name.toAnsiString());
            joystick.close();
        }
        return names;
    }

    zk::test::FakeWinmm m_winmm; // must never be asked while DirectInput is in use
    FakeDirectInput m_input;
    StandInXInput m_xinput;
    std::vector<std::unique_ptr<ScriptedDevice>> m_devices;
    zk::test::ErrCapture m_errors;
};

TEST_F(XInputBackend, ControllersTakeSlotsBesideDirectInputDevicesAndLeaveThemWhenUnplugged)
{
    attach(1, L"stick");
    // User indices count from 0 and the names from 1, so index 2 appears as XInput Controller 3.
    m_xinput.plug(2);
    JoystickImpl::initialize();
    ASSERT_TRUE(JoystickImpl::usesXInput());
    EXPECT_EQ(slotNames(), std::vector<std::string>({"stick", "XInput Controller 3"}));

    // Neither change shows until the next census. The stick keeps its place, and the new
    // controller comes after it despite its lower user index.
    m_xinput.plug(0);
    m_xinput.unplug(2);
    JoystickImpl::updateConnections();
    EXPECT_EQ(slotNames(), std::vector<std::string>({"stick", "XInput Controller 1"}));
    EXPECT_EQ(m_errors.text(), "");
}

TEST_F(XInputBackend, AControllerDirectInputListsTooIsReportedOnceThroughXInput)
{
    attach(1, L"stick");
    // The path contains the IG_ mark that Windows puts into the device ids of XInput controllers.
    // The backend has to leave this device out, or one pad would fill two slots.
    attach(2, L"pad seen by DirectInput").path = xinputPath;
    m_xinput.plug(0);
    JoystickImpl::initialize();
    EXPECT_EQ(slotNames(), std::vector<std::string>({"stick", "XInput Controller 1"}));
    // Asked once, when the device first shows; later censuses know it.
    const int creations = m_devices[1]->creations;
    JoystickImpl::updateConnections();
    EXPECT_EQ(m_devices[1]->creations, creations);
    EXPECT_EQ(slotNames(), std::vector<std::string>({"stick", "XInput Controller 1"}));
}

TEST_F(XInputBackend, WithoutXInputDirectInputReportsTheController)
{
    // Replaces the loader that SetUp installed; it must come before initialize(), which is when
    // the backend looks for XInput.
    StandInXInput::installNone();
    attach(1, L"pad seen by DirectInput").path = xinputPath;
    m_xinput.plug(0);
    JoystickImpl::initialize();
    EXPECT_FALSE(JoystickImpl::usesXInput());
    EXPECT_EQ(slotNames(), std::vector<std::string>({"pad seen by DirectInput"}));
    // The pad is plugged in, yet must never be asked. The DLL's counters are not reset by
    // unplugging, so zero also relies on each fixture loading the DLL afresh.
    EXPECT_EQ(m_xinput.reads(0), 0u);
}

TEST_F(XInputBackend, AManagerSeesTheControllerArriveMoveAndLeave)
{
    // No initialize() call here, unlike in the other tests: the manager brings up the backend by
    // itself.
    JoystickManager manager;
    manager.update();
    EXPECT_FALSE(manager.getState(0).connected);

    XINPUT_GAMEPAD pad{};
    pad.wButtons = XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_START;
    // Full deflection to the right; the right stick below uses the opposite end, -32768. The two
    // ends differ in size by one, yet both must come out as 100 or -100 within 0.01.
    pad.sThumbLX = 32767;
    pad.sThumbLY = 32767; // up
    pad.bLeftTrigger = 255;
    pad.sThumbRX = -32768;
    m_xinput.plug(1, pad);
    // The census finds the new pad, and the manager's refresh then opens and reads it. User index
    // 1 lands in slot 0 because that slot is free; only the name keeps the user index.
    JoystickImpl::updateConnections();
    manager.update();

    const zk::JoystickState& state = manager.getState(0);
    ASSERT_TRUE(state.connected);
    EXPECT_EQ(manager.getIdentification(0).name.toAnsiString(), "XInput Controller 2");
    EXPECT_EQ(manager.getCapabilities(0).buttonCount, 10u);
    for (unsigned int axis = 0; axis < Joystick::AxisCount; ++axis)
        EXPECT_TRUE(manager.getCapabilities(0).axes[axis]) << "axis " << axis;
    EXPECT_NEAR(state.axes[Joystick::X], 100.f, 0.01f);
    EXPECT_NEAR(state.axes[Joystick::Y], -100.f, 0.01f) << "up is negative, as on every other joystick";
    // The fully pressed left trigger, 255, becomes 100 on Z.
    EXPECT_NEAR(state.axes[Joystick::Z], 100.f, 0.01f);
    EXPECT_NEAR(state.axes[Joystick::R], 0.f, 0.01f);
    EXPECT_NEAR(state.axes[Joystick::U], -100.f, 0.01f);
    EXPECT_NEAR(state.axes[Joystick::V], 0.f, 0.01f);
    EXPECT_TRUE(state.buttons[0]);
    EXPECT_TRUE(state.buttons[7]);
    EXPECT_FALSE(state.buttons[1]);

    // Unplugged: the read fails and the slot empties within the same refresh.
    m_xinput.unplug(1);
    manager.update();
    EXPECT_FALSE(manager.getState(0).connected);
    // A further census must not bring the slot back: the backend, asked directly, has to agree
    // with the manager.
    JoystickImpl::updateConnections();
    EXPECT_FALSE(JoystickImpl::isConnected(0));
}

TEST_F(XInputBackend, ButtonsAndTheDpadMapAsDocumented)
{
    // The raw button bits with the record's button indices and hat values they should produce.
    // D-pad bits go to the hat alone, so their lists of pressed buttons are empty.
    struct Case
    {
        WORD buttons;
        std::vector<unsigned int> pressed;
        float povX;
        float povY;
    };
    // 100 divided by the square root of 2: a diagonal keeps the length 100 instead of giving 100
    // on both axes.
    const float diagonal = 70.7107f;
    // In the hat values up is positive, the reverse of the stick's Y axis. Opposite directions
    // held together cancel out to the centre.
    const Case cases[] = {
        {XINPUT_GAMEPAD_A, {0}, 0.f, 0.f},
        {XINPUT_GAMEPAD_B, {1}, 0.f, 0.f},
        {XINPUT_GAMEPAD_X, {2}, 0.f, 0.f},
        {XINPUT_GAMEPAD_Y, {3}, 0.f, 0.f},
        {XINPUT_GAMEPAD_LEFT_SHOULDER, {4}, 0.f, 0.f},
        {XINPUT_GAMEPAD_RIGHT_SHOULDER, {5}, 0.f, 0.f},
        {XINPUT_GAMEPAD_BACK, {6}, 0.f, 0.f},
        {XINPUT_GAMEPAD_START, {7}, 0.f, 0.f},
        {XINPUT_GAMEPAD_LEFT_THUMB, {8}, 0.f, 0.f},
        {XINPUT_GAMEPAD_RIGHT_THUMB, {9}, 0.f, 0.f},
        {XINPUT_GAMEPAD_DPAD_UP, {}, 0.f, 100.f},
        {XINPUT_GAMEPAD_DPAD_RIGHT, {}, 100.f, 0.f},
        {XINPUT_GAMEPAD_DPAD_DOWN, {}, 0.f, -100.f},
        {XINPUT_GAMEPAD_DPAD_LEFT, {}, -100.f, 0.f},
        {XINPUT_GAMEPAD_DPAD_UP | XINPUT_GAMEPAD_DPAD_RIGHT, {}, diagonal, diagonal},
        {XINPUT_GAMEPAD_DPAD_DOWN | XINPUT_GAMEPAD_DPAD_LEFT, {}, -diagonal, -diagonal},
        {XINPUT_GAMEPAD_DPAD_UP | XINPUT_GAMEPAD_DPAD_DOWN, {}, 0.f, 0.f},
    };
    // Plugged before initialize(), so the first census gives the pad slot 0 and a single open
    // serves the whole loop.
    m_xinput.plug(0);
    JoystickImpl::initialize();
    JoystickImpl joystick;
    ASSERT_TRUE(joystick.open(0));
    for (const Case& test : cases)
    {
        XINPUT_GAMEPAD pad{};
        pad.wButtons = test.buttons;
        // Replaces the state of a pad that stays connected, so no new census or open is needed
        // between the cases.
        m_xinput.plug(0, pad);
        const zk::JoystickState state = joystick.update();
        // Gathers all the buttons that are down, so a case also fails when an extra button shows,
        // not just when the expected one is missing.
        std::vector<unsigned int> pressed;
        for (unsigned int button = 0; button < Joystick::ButtonCount; ++button)
        {
            if (state.buttons[button])
                pressed.push_back(button);
        }
        EXPECT_EQ(pressed, test.pressed) << "buttons 0x" << std::hex << test.buttons;
        EXPECT_NEAR(state.axes[Joystick::PovX], test.povX, 0.01f) << "buttons 0x" << std::hex << test.buttons;
        EXPECT_NEAR(state.axes[Joystick::PovY], test.povY, 0.01f) << "buttons 0x" << std::hex << test.buttons;
    }
    joystick.close();
}
} // namespace
