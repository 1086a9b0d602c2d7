// The public Joystick functions over the process-wide manager, with scripted DirectInput
// devices. The manager lives until the process ends, so this suite runs in a process of
// its own (the ctest entry zk-joystick-face); among other tests it skips itself.

#include "window/joystick/FakeDirectInput.hpp"
#include "window/joystick/ProcessOfItsOwn.hpp"
#include "support/ErrCapture.hpp"

#include <zk/Joystick.hpp>

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using zk::Joystick;
using zk::test::ScriptedDevice;

// Built before the manager, so they outlive it: it releases them at process exit.
zk::test::FakeDirectInput input;
// Different ids give the two devices different instance GUIDs. Both are shared by the whole suite,
// so what one test changes stays changed for the next.
ScriptedDevice pad(1);
ScriptedDevice stick(2);

// The tests build on one another, in the order they are written: the first needs a manager that
// has never been updated, and the last adds a second device beside the first.
class JoystickFace : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        pad.name = L"Face Pad";
        // The product is in the high word and the vendor in the low one, hence the 0x0002 and
        // 0x046D expected below.
        pad.vidPid = 0x0002046D;
        pad.bufferSizeResult = DI_POLLEDDEVICE;
        pad.objects = {zk::test::axisObject(GUID_XAxis, 0), zk::test::axisObject(GUID_ZAxis, 1),
                       zk::test::buttonObject(0), zk::test::buttonObject(1), zk::test::buttonObject(2)};
        // The top of the range the backend sets, which reads as position 100.
        pad.polled.lX = 32767;
        // DirectInput marks a pressed button by the high bit of its byte.
        pad.polled.rgbButtons[2] = 0x80;
        stick.objects = {zk::test::axisObject(GUID_YAxis, 0)};
        stick.bufferSizeResult = DI_POLLEDDEVICE;
        // The stick stays out of the list until the last test plugs it in.
        input.attached = {&pad};
        input.install();
    }

    void SetUp() override
    {
        // Skipping in SetUp() keeps the test body from running, so the manager is not touched from
        // here.
        if (!zk::test::suiteRunsAlone())
            GTEST_SKIP() << "needs a process of its own: run with --gtest_filter=JoystickFace.*";
    }
};

TEST_F(JoystickFace, ReadsTheSlotsOfTheProcessManager)
{
    zk::test::ErrCapture errors;
    // Has to come before update(), which would find the pad.
    EXPECT_FALSE(Joystick::isConnected(0)) << "nothing is known before the first update";
    Joystick::update();

    ASSERT_TRUE(Joystick::isConnected(0));
    EXPECT_FALSE(Joystick::isConnected(1));
    EXPECT_EQ(Joystick::getButtonCount(0), 3u);
    EXPECT_TRUE(Joystick::hasAxis(0, Joystick::X));
    EXPECT_TRUE(Joystick::hasAxis(0, Joystick::Z));
    EXPECT_FALSE(Joystick::hasAxis(0, Joystick::Y));
    EXPECT_FLOAT_EQ(Joystick::getAxisPosition(0, Joystick::X), 100.f);
    EXPECT_FALSE(Joystick::isButtonPressed(0, 1));
    EXPECT_TRUE(Joystick::isButtonPressed(0, 2));
    const zk::JoystickIdentification identification = Joystick::getIdentification(0);
    EXPECT_EQ(identification.name, zk::String("Face Pad"));
    EXPECT_EQ(identification.vendorId, 0x046Du);
    EXPECT_EQ(identification.productId, 0x0002u);
    EXPECT_EQ(Joystick::getIdentification(1).name, zk::String("No Joystick"));
    // Asking about the empty slot 1 must not print an error either.
    EXPECT_EQ(errors.text(), "");
}

TEST_F(JoystickFace, AnswersFromTheLastUpdateOnly)
{
    Joystick::update();
    // The script now differs from what the manager last read. The old 100 must hold until
    // update(), after which the bottom of the range reads as -100. The pad stays there for the
    // tests that follow.
    pad.polled.lX = -32768;
    EXPECT_FLOAT_EQ(Joystick::getAxisPosition(0, Joystick::X), 100.f);
    Joystick::update();
    EXPECT_FLOAT_EQ(Joystick::getAxisPosition(0, Joystick::X), -100.f);
}

TEST_F(JoystickFace, OutOfRangeArgumentsReadAsEmpty)
{
    Joystick::update();
    EXPECT_FALSE(Joystick::isConnected(Joystick::Count));
    EXPECT_EQ(Joystick::getButtonCount(Joystick::Count), 0u);
    EXPECT_FALSE(Joystick::hasAxis(Joystick::Count, Joystick::X));
    // AxisCount is one past the last axis, just as Count and ButtonCount are the first invalid
    // slot and button.
    EXPECT_FALSE(Joystick::hasAxis(0, static_cast<Joystick::Axis>(Joystick::AxisCount)));
    EXPECT_FALSE(Joystick::isButtonPressed(0, Joystick::ButtonCount));
    EXPECT_EQ(Joystick::getAxisPosition(0, static_cast<Joystick::Axis>(Joystick::AxisCount)), 0.f);
    EXPECT_EQ(Joystick::getIdentification(Joystick::Count).name, zk::String("No Joystick"));
}

TEST_F(JoystickFace, ADeviceNoticeBringsANewDeviceIntoItsSlot)
{
    input.attached = {&pad, &stick};
    // The stick is attached but not announced, so an ordinary update must not pick it up.
    Joystick::update();
    EXPECT_FALSE(Joystick::isConnected(1)) << "the device list changes only through a census";

    // What the window code runs when Windows reports an arrival.
    zk::priv::JoystickImpl::updateConnections();
    // The census alone is not enough: this refresh lets the manager take the stick into slot 1.
    // The pad must keep slot 0 throughout.
    Joystick::update();
    EXPECT_TRUE(Joystick::isConnected(1));
    EXPECT_TRUE(Joystick::hasAxis(1, Joystick::Y));
    EXPECT_TRUE(Joystick::isConnected(0));
}
} // namespace
