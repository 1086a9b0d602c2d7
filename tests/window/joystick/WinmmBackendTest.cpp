// The winmm path: the per-slot connection cache, lazy mode, and how positions, the hat
// and the buttons become the records' values.

#include "window/joystick/FakeWinmm.hpp"
#include "support/ErrCapture.hpp"
#include "joystick/JoystickImpl.hpp"

#include <gtest/gtest.h>

namespace
{
using zk::Joystick;
using zk::milliseconds;
using zk::priv::JoystickImpl;
using zk::test::FakeWinmm;

// Brings the backend up on the fake driver and takes it down again.
class WinmmBackend : public testing::Test
{
protected:
    // The fake driver is a member and so exists before this runs. initialize() takes a first
    // census, which is why the tests below start from one probe per slot.
    void SetUp() override { JoystickImpl::initialize(); }
    void TearDown() override { JoystickImpl::cleanup(); }

    FakeWinmm winmm;
    zk::test::ErrCapture errors;
};

TEST_F(WinmmBackend, TheCensusProbesEverySlotOnce)
{
    // No call is needed here, as SetUp has already run the census.
    for (unsigned int index = 0; index < Joystick::Count; ++index)
        EXPECT_EQ(FakeWinmm::slot(index).probes, 1) << "slot " << index;
    EXPECT_FALSE(JoystickImpl::usesDirectInput());
}

// Time passed on the fake clock since the census, and whether the next query should then probe the
// slot again.
struct RecheckCase
{
    int elapsedMilliseconds;
    bool probed;
};

class WinmmConnectionCache : public WinmmBackend, public testing::WithParamInterface<RecheckCase>
{
};

TEST_P(WinmmConnectionCache, ProbesASlotOnlyWhenItsEntryIsOlderThanTheDelay)
{
    // Plugged in after the census, so the cached entry still says disconnected. A true answer can
    // only come from a new probe: at 501 ms the count is 2 and the answer true, at 500 ms they are
    // 1 and false.
    FakeWinmm::slot(2).plugged = true;
    FakeWinmm::advance(milliseconds(GetParam().elapsedMilliseconds));

    const bool connected = JoystickImpl::isConnected(2);

    EXPECT_EQ(FakeWinmm::slot(2).probes, GetParam().probed ? 2 : 1);
    EXPECT_EQ(connected, GetParam().probed) << "the cache answers until the slot is probed again";
}

// The values sit close around the limit: an entry exactly 500 ms old still counts as fresh.
INSTANTIATE_TEST_SUITE_P(Delays, WinmmConnectionCache,
                         testing::Values(RecheckCase{0, false}, RecheckCase{499, false}, RecheckCase{500, false},
                                         RecheckCase{501, true}, RecheckCase{10000, true}));

// Timeline: census at 0, probe at 600, query at 1000 and again at 1101 ms. At 1000 the entry is
// 400 ms old and is reused; at 1101 it is 501 ms old, which brings the third probe.
TEST_F(WinmmBackend, AProbeRestartsTheSlotsTimer)
{
    FakeWinmm::advance(milliseconds(600));
    JoystickImpl::isConnected(4);
    FakeWinmm::advance(milliseconds(400));
    JoystickImpl::isConnected(4);
    EXPECT_EQ(FakeWinmm::slot(4).probes, 2);
    FakeWinmm::advance(milliseconds(101));
    JoystickImpl::isConnected(4);
    EXPECT_EQ(FakeWinmm::slot(4).probes, 3);
}

TEST_F(WinmmBackend, LazyModeTrustsTheCacheUntilACensus)
{
    JoystickImpl::setLazyUpdates(true);
    FakeWinmm::slot(6).plugged = true;
    FakeWinmm::advance(milliseconds(10000));

    EXPECT_FALSE(JoystickImpl::isConnected(6));
    // The eight probes are those of the first census; the explicit census below adds one for each
    // slot and makes 16.
    EXPECT_EQ(FakeWinmm::totalProbes(), 8) << "lazy mode probed on its own";

    JoystickImpl::updateConnections();
    EXPECT_TRUE(JoystickImpl::isConnected(6));
    EXPECT_EQ(FakeWinmm::totalProbes(), 16);

    // Back in normal mode the age of the entry counts again, so the unplugging is noticed after
    // 501 ms without a census. The switch is static, so it is also turned off for the tests that
    // follow.
    JoystickImpl::setLazyUpdates(false);
    FakeWinmm::slot(6).plugged = false;
    FakeWinmm::advance(milliseconds(501));
    EXPECT_FALSE(JoystickImpl::isConnected(6));
}

TEST_F(WinmmBackend, ASlotOutsideTheEightIsNeverConnected)
{
    // Count is the first index past the last slot; it must be answered with false, not looked up
    // in the cache.
    EXPECT_FALSE(JoystickImpl::isConnected(Joystick::Count));
}

// One slot open on the fake driver, with every axis range scripted by the case.
class WinmmReading : public WinmmBackend
{
protected:
    void SetUp() override
    {
        WinmmBackend::SetUp();
        FakeWinmm::Slot& slot = FakeWinmm::slot(0);
        slot.plugged = true;
        // More than the 32 buttons that a winmm button mask can carry, for the test of the limit.
        slot.caps.wNumButtons = 40;
        // Zero would mean a hat pushed straight up, so the rest position has to be set explicitly.
        slot.position.dwPOV = JOY_POVCENTERED;
    }

    // Opens the slot anew on each call, so capabilities that a test changed since the last read
    // take effect. A fatal assertion is not possible in a function that returns a value, hence
    // EXPECT_TRUE.
    zk::JoystickState read()
    {
        EXPECT_TRUE(m_joystick.open(0));
        return m_joystick.update();
    }

    JoystickImpl m_joystick;
};

// One axis with its range and raw position. When present is false the range is still filled in,
// but the capability flag stays clear.
struct ScalingCase
{
    const char* name;
    Joystick::Axis axis;
    UINT minimum;
    UINT maximum;
    DWORD position;
    bool present;
    float expected;
};

class WinmmScaling : public WinmmReading, public testing::WithParamInterface<ScalingCase>
{
};

// The tables are indexed by the Axis value, so X, Y, Z, R, U and V must keep the values 0 to 5 in
// this order.
void setAxis(JOYCAPSW& caps, JOYINFOEX& position, const ScalingCase& scaling)
{
    UINT* ranges[][2] = {{&caps.wXmin, &caps.wXmax}, {&caps.wYmin, &caps.wYmax}, {&caps.wZmin, &caps.wZmax},
                         {&caps.wRmin, &caps.wRmax}, {&caps.wUmin, &caps.wUmax}, {&caps.wVmin, &caps.wVmax}};
    DWORD* positions[] = {&position.dwXpos, &position.dwYpos, &position.dwZpos,
                          &position.dwRpos, &position.dwUpos, &position.dwVpos};
    // winmm has no capability flag for X and Y, so their entries are 0 and change nothing.
    const UINT flags[] = {0, 0, JOYCAPS_HASZ, JOYCAPS_HASR, JOYCAPS_HASU, JOYCAPS_HASV};
    *ranges[scaling.axis][0] = scaling.minimum;
    *ranges[scaling.axis][1] = scaling.maximum;
    *positions[scaling.axis] = scaling.position;
    if (scaling.present)
        caps.wCaps |= flags[scaling.axis];
}

// The range's minimum becomes -100, its middle 0 and its maximum 100. For RQuarter, 100 in 0 to
// 400 gives 100 / 400 * 200 - 100 = -50.
TEST_P(WinmmScaling, MapsTheDevicesRangeOntoPlusMinus100)
{
    const ScalingCase& scaling = GetParam();
    FakeWinmm::Slot& slot = FakeWinmm::slot(0);
    setAxis(slot.caps, slot.position, scaling);

    const zk::JoystickState state = read();

    ASSERT_TRUE(state.connected);
    EXPECT_NEAR(state.axes[scaling.axis], scaling.expected, 0.0001f);
    // X and Y count as present on any winmm device; the comparison relies on their being the two
    // lowest axis values.
    EXPECT_EQ(m_joystick.getCapabilities().axes[scaling.axis], scaling.present || scaling.axis <= Joystick::Y);
}

// Adding the V limits in 32 bits would wrap to 0xFFFEFFFF, and half of that lies far outside the
// range. UAbsentWithARange would read 100 if its missing flag were ignored. The last two cases
// have an empty and a reversed range, which must give 0 and not a division by zero or a flipped
// sign.
INSTANTIATE_TEST_SUITE_P(
    Axes, WinmmScaling,
    testing::Values(ScalingCase{"XLowest", Joystick::X, 0, 65535, 0, true, -100.f},
                    ScalingCase{"XHighest", Joystick::X, 0, 65535, 65535, true, 100.f},
                    ScalingCase{"XJustBelowCentre", Joystick::X, 0, 65535, 32767, true, -0.0015259f},
                    ScalingCase{"YOffsetRange", Joystick::Y, 1000, 2000, 1500, true, 0.f},
                    ScalingCase{"RQuarter", Joystick::R, 0, 400, 100, true, -50.f},
                    ScalingCase{"VCentreNearTheTopOfItsType", Joystick::V, 0xFFFF0000u, 0xFFFFFFFFu, 0xFFFF8000u,
                                true, 0.f},
                    ScalingCase{"ZAbsent", Joystick::Z, 0, 0, 0, false, 0.f},
                    ScalingCase{"UAbsentWithARange", Joystick::U, 0, 65535, 65535, false, 0.f},
                    ScalingCase{"XWithoutRange", Joystick::X, 0, 0, 0, true, 0.f},
                    ScalingCase{"ZMaximumBelowMinimum", Joystick::Z, 100, 10, 50, true, 0.f}),
    [](const testing::TestParamInfo<ScalingCase>& info) { return std::string(info.param.name); });

// The value is in hundredths of a degree, clockwise from straight up: 9000 points right, giving x
// = 100 and y = 0. Up is positive y here.
struct HatCase
{
    DWORD value;
    float x;
    float y;
};

class WinmmHat : public WinmmReading, public testing::WithParamInterface<HatCase>
{
};

TEST_P(WinmmHat, IsADirectionOfLength100)
{
    FakeWinmm::slot(0).caps.wCaps = JOYCAPS_HASPOV;
    FakeWinmm::slot(0).position.dwPOV = GetParam().value;

    const zk::JoystickState state = read();

    EXPECT_NEAR(state.axes[Joystick::PovX], GetParam().x, 0.001f);
    EXPECT_NEAR(state.axes[Joystick::PovY], GetParam().y, 0.001f);
}

// The centred value is no angle and must be caught before the conversion, while 0 is a real
// direction. At 4500, or 45 degrees, both parts are 100 * sin 45° = 70.7107.
INSTANTIATE_TEST_SUITE_P(Directions, WinmmHat,
                         testing::Values(HatCase{JOY_POVCENTERED, 0.f, 0.f}, HatCase{0, 0.f, 100.f},
                                         HatCase{9000, 100.f, 0.f}, HatCase{18000, 0.f, -100.f},
                                         HatCase{27000, -100.f, 0.f}, HatCase{4500, 70.7107f, 70.7107f}));

TEST_F(WinmmReading, AsksForAContinuousHatOnlyWhereTheDeviceHasOne)
{
    read();
    EXPECT_EQ(FakeWinmm::slot(0).lastReadFlags, static_cast<DWORD>(JOY_RETURNALL));
    FakeWinmm::slot(0).caps.wCaps = JOYCAPS_HASPOV | JOYCAPS_POVCTS;
    read();
    // JOY_RETURNALL is 0xFF; replacing its plain hat flag 0x40 with the continuous one, 0x200,
    // gives 0x2BF. Both hat flags together would give 0x2FF.
    EXPECT_EQ(FakeWinmm::slot(0).lastReadFlags, 0x2BFu);
}

TEST_F(WinmmReading, ButtonsFollowTheMaskAndTheCountStopsAt32)
{
    // Bits 0, 2 and 31 are set, which covers both ends of the mask. The device claims 40 buttons,
    // but the reported count must stop at 32.
    FakeWinmm::slot(0).position.dwButtons = 0x80000005u;
    const zk::JoystickState state = read();
    for (unsigned int button = 0; button < Joystick::ButtonCount; ++button)
        EXPECT_EQ(state.buttons[button], button == 0 || button == 2 || button == 31) << "button " << button;
    EXPECT_EQ(m_joystick.getCapabilities().buttonCount, 32u);
}

TEST_F(WinmmReading, AFailedReadIsADisconnectedDefaultState)
{
    ASSERT_TRUE(m_joystick.open(0));
    // Unplugged only after the open succeeded, so it is the read in update() that fails.
    FakeWinmm::slot(0).plugged = false;
    const zk::JoystickState state = m_joystick.update();
    EXPECT_FALSE(state.connected);
    EXPECT_EQ(state.axes[Joystick::X], 0.f);
    // This message comes from the open, since the slot names no registry key with settings; the
    // check after it makes sure that the failed read added none.
    EXPECT_TRUE(errors.text().find("Unable to open registry") != std::string::npos);
    EXPECT_EQ(errors.text().find("Failed"), std::string::npos) << "a failed read is silent";
}
} // namespace
