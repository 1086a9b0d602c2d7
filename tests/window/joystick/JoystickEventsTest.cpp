// A window turns what the joystick manager sees into events: connections, buttons, and
// axis motion past the window's threshold. Scripted DirectInput devices stand in for
// hardware. The manager lives until the process ends, so this suite runs in a process of
// its own (the ctest entry zk-joystick-events); among other tests it skips itself.

#include "window/joystick/FakeDirectInput.hpp"
#include "window/joystick/ProcessOfItsOwn.hpp"

#include <zk/Joystick.hpp>
#include <zk/WindowBase.hpp>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
// Built before the manager, so they outlive it: it releases them at process exit.
zk::test::FakeDirectInput input;
zk::test::ScriptedDevice pad(7);

std::vector<std::string> joystickEvents(zk::WindowBase& window)
{
    std::vector<std::string> result;
    zk::Event event{};
    while (window.pollEvent(event))
    {
        std::ostringstream line;
        switch (event.type)
        {
            case zk::EventType::JoystickConnected: line << "connected " << event.joystickConnect.joystickId; break;
            case zk::EventType::JoystickDisconnected:
                line << "disconnected " << event.joystickConnect.joystickId;
                break;
            case zk::EventType::JoystickButtonPressed:
            case zk::EventType::JoystickButtonReleased:
                line << (event.type == zk::EventType::JoystickButtonPressed ? "pressed " : "released ")
                     << event.joystickButton.joystickId << " button " << event.joystickButton.button;
                break;
            case zk::EventType::JoystickMoved:
                line << "moved " << event.joystickMove.joystickId << " axis " << event.joystickMove.axis << " to "
                     << event.joystickMove.position;
                break;
            default: continue; // the window's own events
        }
        result.push_back(line.str());
    }
    return result;
}

class JoystickEvents : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        pad.bufferSizeResult = DI_POLLEDDEVICE;
        pad.objects = {zk::test::axisObject(GUID_XAxis, 0), zk::test::axisObject(GUID_YAxis, 1),
                       zk::test::buttonObject(0), zk::test::buttonObject(1)};
        pad.polled.lX = 32767;
        input.attached = {};
        input.install();
    }

    void SetUp() override
    {
        if (!zk::test::suiteRunsAlone())
            GTEST_SKIP() << "needs a process of its own: run with --gtest_filter=JoystickEvents.*";
    }
};

TEST_F(JoystickEvents, FollowTheDeviceFromArrivalToRemoval)
{
    zk::WindowBase window;
    window.create(zk::VideoMode(64, 64), "joystick events", zk::Style::None);
    EXPECT_TRUE(joystickEvents(window).empty()) << "nothing is plugged in yet";

    // What the window code runs when Windows reports an arrival.
    input.attached = {&pad};
    zk::priv::JoystickImpl::updateConnections();
    pad.polled.rgbButtons[1] = 0x80;
    EXPECT_EQ(joystickEvents(window),
              (std::vector<std::string>{"connected 0", "moved 0 axis 0 to 100", "pressed 0 button 1"}));

    // Motion below the threshold is not worth an event; the release is.
    pad.polled.lX = 32767 - 20;
    pad.polled.rgbButtons[1] = 0;
    EXPECT_EQ(joystickEvents(window), (std::vector<std::string>{"released 0 button 1"}));

    window.setJoystickThreshold(50.f);
    pad.polled.lY = 32767;
    pad.polled.lX = -32768;
    EXPECT_EQ(joystickEvents(window),
              (std::vector<std::string>{"moved 0 axis 0 to -100", "moved 0 axis 1 to 100"}));
    EXPECT_TRUE(joystickEvents(window).empty()) << "a held position repeats nothing";

    // Unplugged: the device stops answering, even after reacquiring, and leaves the list.
    pad.readResults = {DIERR_INPUTLOST, DIERR_INPUTLOST};
    input.attached = {};
    zk::priv::JoystickImpl::updateConnections();
    EXPECT_EQ(joystickEvents(window), (std::vector<std::string>{"disconnected 0"}));
}
} // namespace
