// The manager's refresh over scripted winmm slots: what a slot holds before, while and
// after a device occupies it.

#include "window/joystick/FakeWinmm.hpp"
#include "support/ErrCapture.hpp"
#include "joystick/JoystickManager.hpp"

#include <gtest/gtest.h>

namespace
{
using zk::Joystick;
using zk::priv::JoystickManager;
using zk::test::FakeWinmm;

// Each test gets a new fixture and so starts from empty slots. The managers are local to the test
// bodies and are gone before the fake driver is removed.
class JoystickManagerTest : public testing::Test
{
protected:
    // A two-button X/Y stick whose name the registry does not know.
    static void plug(unsigned int index)
    {
        FakeWinmm::Slot& slot = FakeWinmm::slot(index);
        slot.plugged = true;
        slot.caps.wMid = 0x045e;
        slot.caps.wPid = 0x0028;
        slot.caps.wNumButtons = 2;
        // The minimum stays at 0 from the emptied slot, so the axes run from 0 to 65535. X at
        // 65535 then reads as 100 and Y at 0 as -100.
        slot.caps.wXmax = 65535;
        slot.caps.wYmax = 65535;
        slot.position.dwXpos = 65535;
        slot.position.dwYpos = 0;
        // Bit 1 alone is set, so button 1 is down and button 0 is up.
        slot.position.dwButtons = 0x2;
        // A zero here would not be neutral: winmm takes it as the hat pushed forward.
        slot.position.dwPOV = JOY_POVCENTERED;
    }

    // Checks state, capabilities and identification together, since a slot that kept any of them
    // would still show traces of its former device.
    static void expectEmpty(const JoystickManager& manager, unsigned int index)
    {
        const zk::JoystickState& state = manager.getState(index);
        EXPECT_FALSE(state.connected);
        for (float axis : state.axes)
            EXPECT_EQ(axis, 0.f);
        for (bool button : state.buttons)
            EXPECT_FALSE(button);
        EXPECT_EQ(manager.getCapabilities(index).buttonCount, 0u);
        EXPECT_FALSE(manager.getCapabilities(index).axes[Joystick::X]);
        EXPECT_EQ(manager.getIdentification(index).name, zk::String("No Joystick"));
        EXPECT_EQ(manager.getIdentification(index).vendorId, 0u);
    }

    // Built before the test body runs, so a manager created there already meets the fake
    // functions.
    FakeWinmm winmm;
    zk::test::ErrCapture errors;
};

TEST_F(JoystickManagerTest, WithoutJoysticksEverySlotStaysEmpty)
{
    JoystickManager manager;
    manager.update();
    for (unsigned int index = 0; index < Joystick::Count; ++index)
        expectEmpty(manager, index);
}

TEST_F(JoystickManagerTest, APluggedDeviceTakesPartFromTheRefreshThatFindsIt)
{
    JoystickManager manager;
    plug(3);
    // Here the device arrives after the manager was built, so the clock is moved before the
    // refresh that must find it. Tests that plug in first need no such step for their first
    // update.
    FakeWinmm::advance(zk::milliseconds(501));
    // Neither plugging in nor the passing of time changes a slot; that takes update().
    EXPECT_FALSE(manager.getState(3).connected);

    manager.update();

    const zk::JoystickState& state = manager.getState(3);
    EXPECT_TRUE(state.connected);
    EXPECT_FLOAT_EQ(state.axes[Joystick::X], 100.f);
    EXPECT_FLOAT_EQ(state.axes[Joystick::Y], -100.f);
    EXPECT_FALSE(state.buttons[0]);
    EXPECT_TRUE(state.buttons[1]);
    EXPECT_EQ(manager.getCapabilities(3).buttonCount, 2u);
    EXPECT_TRUE(manager.getCapabilities(3).axes[Joystick::Y]);
    EXPECT_EQ(manager.getIdentification(3).vendorId, 0x045eu);
    EXPECT_EQ(manager.getIdentification(3).productId, 0x0028u);
    EXPECT_EQ(manager.getIdentification(3).name, zk::String("Unknown Joystick"));
    for (unsigned int other : {0u, 1u, 2u, 4u, 5u, 6u, 7u})
        expectEmpty(manager, other);
}

TEST_F(JoystickManagerTest, ADeviceThatStopsAnsweringIsForgottenWithinTheSameRefresh)
{
    plug(0);
    JoystickManager manager;
    manager.update();
    ASSERT_TRUE(manager.getState(0).connected);
    // Capabilities are read when a device is opened, so this count tells a new open apart from a
    // mere connection probe.
    const int opens = FakeWinmm::slot(0).capsReads;

    // The scripted position stays in the slot, with X at 65535 and button 1 down. The zeros
    // expected below therefore have to come from the manager clearing its own state.
    FakeWinmm::slot(0).plugged = false;
    manager.update();

    expectEmpty(manager, 0);
    EXPECT_EQ(FakeWinmm::slot(0).capsReads, opens) << "the slot was opened again in the refresh that closed it";
}

TEST_F(JoystickManagerTest, ASlotWhoseOpenFailsStaysEmptyAndIsTriedAgain)
{
    plug(5);
    // The slot still answers probes as plugged, but reading its capabilities fails, and the open
    // with it.
    FakeWinmm::slot(5).capsResult = JOYERR_PARMS;
    JoystickManager manager;
    manager.update();
    expectEmpty(manager, 5);
    EXPECT_EQ(FakeWinmm::slot(5).capsReads, 1);

    FakeWinmm::slot(5).capsResult = JOYERR_NOERROR;
    FakeWinmm::advance(zk::milliseconds(501));
    manager.update();
    // Exactly one more attempt than before: the failure neither shut the slot out for good nor
    // caused extra tries.
    EXPECT_EQ(FakeWinmm::slot(5).capsReads, 2);
    EXPECT_TRUE(manager.getState(5).connected);
}

TEST_F(JoystickManagerTest, OpenDevicesAreReadOnEveryRefresh)
{
    plug(1);
    JoystickManager manager;
    manager.update();
    // The clock stands still between the two updates, so an open device must be read without any
    // wait. X goes from 100 to -100, and mask 0x1 swaps the pressed button from 1 to 0.
    FakeWinmm::slot(1).position.dwXpos = 0;
    FakeWinmm::slot(1).position.dwButtons = 0x1;
    manager.update();
    EXPECT_FLOAT_EQ(manager.getState(1).axes[Joystick::X], -100.f);
    EXPECT_TRUE(manager.getState(1).buttons[0]);
    EXPECT_FALSE(manager.getState(1).buttons[1]);
}
} // namespace
