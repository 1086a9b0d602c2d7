// The DirectInput path against scripted game controllers: the census with its stable
// slots, opening and mapping a device, buffered and polled reads, lost devices.

#include "window/joystick/FakeDirectInput.hpp"
#include "window/joystick/FakeWinmm.hpp"
#include "support/ErrCapture.hpp"
#include "joystick/JoystickManager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using zk::Joystick;
using zk::priv::JoystickImpl;
using zk::priv::JoystickManager;
using zk::test::FakeDirectInput;
using zk::test::FakeWinmm;
using zk::test::ScriptedDevice;

// DIJOYSTATE2 offsets as the backend's data format lays them out.
constexpr DWORD offsetX = 0;
constexpr DWORD offsetY = 4;
// The eight axis fields of 4 bytes fill offsets 0 to 31.
constexpr DWORD offsetHat = 32;
// Four hats of 4 bytes end at 32 + 16 = 48. Buttons take one byte each, so button 1 is at
// offsetButton0 + 1.
constexpr DWORD offsetButton0 = 48;

// Owns the scripted devices and the fakes they are reached through. m_devices keeps a device alive
// for the whole test, while the fake's attached list holds plain pointers to those plugged in at
// the moment.
class DirectInputTest : public testing::Test
{
protected:
    // Done in the destructor because it runs after the derived TearDown, which still needs the
    // fake to release what it opened, and before m_input itself is destroyed.
    ~DirectInputTest() override { FakeDirectInput::uninstall(); }

    // The reference stays good when more devices are attached: the vector may move its pointers,
    // but not the devices they own.
    ScriptedDevice& attach(unsigned long id)
    {
        m_devices.push_back(std::make_unique<ScriptedDevice>(id));
        m_input.attached.push_back(m_devices.back().get());
        return *m_devices.back();
    }

    // Unplugs the device from later enumerations without destroying it. It must be attached at the
    // time, because erasing the end iterator is undefined.
    void detach(const ScriptedDevice& device)
    {
        auto& attached = m_input.attached;
        attached.erase(std::find(attached.begin(), attached.end(), &device));
    }

    // A device with X, Y, one hat and two buttons.
    ScriptedDevice& attachGamepad(unsigned long id)
    {
        ScriptedDevice& device = attach(id);
        device.objects = {zk::test::axisObject(GUID_XAxis, 0), zk::test::axisObject(GUID_YAxis, 1),
                          zk::test::hatObject(0), zk::test::buttonObject(0), zk::test::buttonObject(1)};
        return device;
    }

    static std::vector<bool> occupiedSlots()
    {
        std::vector<bool> slots;
        for (unsigned int index = 0; index < Joystick::Count; ++index)
            slots.push_back(JoystickImpl::isConnected(index));
        return slots;
    }

    zk::test::FakeWinmm m_winmm; // must never be asked while DirectInput is in use
    FakeDirectInput m_input;
    std::vector<std::unique_ptr<ScriptedDevice>> m_devices;
    zk::test::ErrCapture m_errors;
};

// The census alone, without a manager.
class DirectInputCensus : public DirectInputTest
{
protected:
    // Only installs the fake; the tests call initialize themselves, after scripting the devices
    // that the first census should find.
    void SetUp() override { m_input.install(); }
    void TearDown() override { JoystickImpl::cleanup(); }

    // Which scripted device a slot holds, told apart by the name its open reads.
    std::wstring deviceIn(unsigned int slot)
    {
        // Opens the slot just long enough to read the name. An empty result means the open failed,
        // so the scripted devices need names of their own to be told apart.
        JoystickImpl joystick;
        if (!joystick.open(slot))
            return L"";
        std::wstring name = joystick.getIdentification().name.toWideString();
        joystick.close();
        return name;
    }
};

TEST_F(DirectInputCensus, GivesSlotsInDiscoveryOrderAndKeepsThemAcrossUnplugging)
{
    attach(1).name = L"first";
    ScriptedDevice& second = attach(2);
    second.name = L"second";
    attach(3).name = L"third";
    JoystickImpl::initialize();
    ASSERT_TRUE(JoystickImpl::usesDirectInput());
    EXPECT_EQ(occupiedSlots(), std::vector<bool>({true, true, true, false, false, false, false, false}));

    // One device leaves and another arrives between two censuses. The newcomer takes the freed
    // slot 1, while the third device stays in slot 2 instead of moving down.
    detach(second);
    attach(4).name = L"fourth";
    JoystickImpl::updateConnections();

    EXPECT_EQ(deviceIn(0), L"first");
    EXPECT_EQ(deviceIn(1), L"fourth");
    EXPECT_EQ(deviceIn(2), L"third");
    EXPECT_EQ(occupiedSlots(), std::vector<bool>({true, true, true, false, false, false, false, false}));
    EXPECT_EQ(FakeWinmm::totalProbes(), 0);
}

TEST_F(DirectInputCensus, ANinthDeviceWaitsForAFreeSlot)
{
    for (unsigned long id = 1; id <= 9; ++id)
        attach(id).name = L"device " + std::to_wstring(id);
    JoystickImpl::initialize();
    EXPECT_EQ(occupiedSlots(), std::vector<bool>(8, true));

    // Identifiers start at 1, so m_devices[4] is device 5, the holder of slot 4. Device 9 then
    // gets that slot, and device 6 keeps slot 5.
    detach(*m_devices[4]);
    JoystickImpl::updateConnections();

    EXPECT_EQ(deviceIn(4), L"device 9");
    EXPECT_EQ(deviceIn(5), L"device 6");
}

TEST_F(DirectInputCensus, AFailedEnumerationEmptiesTheListAndSaysSo)
{
    attach(1);
    JoystickImpl::initialize();
    ASSERT_TRUE(JoystickImpl::isConnected(0));

    // The device remains attached, so the slot can only become empty through the failed
    // enumeration.
    m_input.enumResult = DIERR_INVALIDPARAM;
    JoystickImpl::updateConnections();

    EXPECT_FALSE(JoystickImpl::isConnected(0));
    EXPECT_EQ(m_errors.text(),
              "Failed to enumerate DirectInput devices: " + std::to_string(DIERR_INVALIDPARAM) + "\n");
}

TEST_F(DirectInputCensus, AnEmptySlotDoesNotOpen)
{
    JoystickImpl::initialize();
    JoystickImpl joystick;
    EXPECT_FALSE(joystick.open(0));
    EXPECT_EQ(m_errors.text(), "");
}

// A manager over the fake: what the program sees.
class DirectInputDevices : public DirectInputTest
{
protected:
    // Devices are scripted before this call, because its one refresh both opens them and reads
    // them for the first time. Results queued beforehand in readResults are therefore used up by
    // that first read.
    void start()
    {
        m_input.install();
        m_manager = std::make_unique<JoystickManager>();
        m_manager->update();
    }

    // Adds a leak check to each test built on this fixture. The manager has to go first, since its
    // destruction releases the devices and the DirectInput reference counted here.
    void TearDown() override
    {
        m_manager.reset();
        for (const auto& device : m_devices)
            EXPECT_EQ(device->liveDevices, 0) << "a device was not released";
        EXPECT_EQ(m_input.references(), 0) << "DirectInput was not released";
    }

    const zk::JoystickState& state(unsigned int index = 0) const { return m_manager->getState(index); }
    const zk::JoystickCaps& caps(unsigned int index = 0) const { return m_manager->getCapabilities(index); }

    std::unique_ptr<JoystickManager> m_manager;
};

TEST_F(DirectInputDevices, AnOpenDeviceReportsItsIdentificationAndCapabilities)
{
    ScriptedDevice& pad = attachGamepad(1);
    pad.name = L"Scripted Pad \u00fc";
    // The low word is the vendor and the high word the product: 0xC21D046D splits into 046D and
    // C21D.
    pad.vidPid = 0xC21D046D;
    start();

    ASSERT_TRUE(state().connected);
    EXPECT_EQ(m_manager->getIdentification(0).name, zk::String(L"Scripted Pad \u00fc"));
    EXPECT_EQ(m_manager->getIdentification(0).vendorId, 0x046Du);
    EXPECT_EQ(m_manager->getIdentification(0).productId, 0xC21Du);
    EXPECT_EQ(caps().buttonCount, 2u);
    // The single hat accounts for both PovX and PovY, the last two entries.
    const bool expectedAxes[] = {true, true, false, false, false, false, true, true};
    for (unsigned int axis = 0; axis < Joystick::AxisCount; ++axis)
        EXPECT_EQ(caps().axes[axis], expectedAxes[axis]) << "axis " << axis;
    // X and Y each get a range; the hat gets none.
    EXPECT_EQ(pad.rangesSet, 2);
    ASSERT_NE(pad.dataFormat, nullptr);
    EXPECT_EQ(pad.dataFormat->dwDataSize, sizeof(DIJOYSTATE2));
    // 32 axis entries, 4 hats and 32 buttons. The data size is still that of the whole structure,
    // although it has room for 128 buttons.
    EXPECT_EQ(pad.dataFormat->dwNumObjs, 68u);
    EXPECT_EQ(m_errors.text(), "");
}

TEST_F(DirectInputDevices, TheDataFormatLaysOutAWholeDiJoyState2)
{
    ScriptedDevice& pad = attachGamepad(1);
    start();
    ASSERT_NE(pad.dataFormat, nullptr);
    const DIDATAFORMAT& format = *pad.dataFormat;
    // The record sizes that the system's DirectInput checks: both records hold a pointer.
    const bool is64Bit = sizeof(void*) == 8;
    // Five DWORDs make 20 bytes. A 4-byte pointer brings that to 24; an 8-byte one is aligned to
    // offset 24 and ends at 32.
    EXPECT_EQ(format.dwSize, is64Bit ? 32u : 24u);
    // A pointer and three DWORDs take 16 bytes in a 32-bit build. In a 64-bit build they take 20,
    // padded to 24 so that the pointer stays aligned in an array.
    EXPECT_EQ(format.dwObjSize, is64Bit ? 24u : 16u);
    EXPECT_EQ(format.dwFlags, static_cast<DWORD>(DIDF_ABSAXIS));
    // The same eight axes recur four times in the 32 axis entries, as DIJOYSTATE2 has position,
    // velocity, acceleration and force fields for them.
    const GUID* axes[] = {&GUID_XAxis,  &GUID_YAxis,  &GUID_ZAxis,  &GUID_RxAxis,
                          &GUID_RyAxis, &GUID_RzAxis, &GUID_Slider, &GUID_Slider};
    for (DWORD entry = 0; entry < 68; ++entry)
    {
        const DIOBJECTDATAFORMAT& object = format.rgodf[entry];
        EXPECT_EQ(object.dwFlags, 0u) << "entry " << entry;
        if (entry < 32)
        {
            EXPECT_TRUE(IsEqualGUID(*object.pguid, *axes[entry % 8])) << "entry " << entry;
            // Only the first eight axes lie at the start. The rest follow the 128 button bytes, at
            // 48 + 128 = 176, so entry 8 is at 176 and entry 31 at 268, the last field of the 272
            // bytes.
            EXPECT_EQ(object.dwOfs, entry < 8 ? entry * 4 : 176 + (entry - 8) * 4) << "entry " << entry;
            EXPECT_EQ(object.dwType, 0x80FFFF03u) << "entry " << entry;
        }
        else if (entry < 36)
        {
            EXPECT_TRUE(IsEqualGUID(*object.pguid, GUID_POV)) << "entry " << entry;
            EXPECT_EQ(object.dwOfs, 32 + (entry - 32) * 4) << "entry " << entry;
            EXPECT_EQ(object.dwType, 0x80FFFF10u) << "entry " << entry;
        }
        else
        {
            // Buttons are matched by dwType alone, so they name no GUID.
            EXPECT_EQ(object.pguid, nullptr) << "entry " << entry;
            EXPECT_EQ(object.dwOfs, 48 + (entry - 36)) << "entry " << entry;
            EXPECT_EQ(object.dwType, 0x80FFFF0Cu) << "entry " << entry;
        }
    }
}

struct MappingCase
{
    // Becomes part of the gtest test name, so it must be unique within the suite and hold no
    // spaces or punctuation.
    const char* name;
    std::vector<DIDEVICEOBJECTINSTANCEW> objects;
    // Which DIJOYSTATE2 field U and V read.
    int uFrom; ///< 0: none, 1: Rx, 2: slider 0
    int vFrom; ///< 0: none, 1: Ry, 3: slider 1
};

class DirectInputMapping : public DirectInputDevices, public testing::WithParamInterface<MappingCase>
{
};

TEST_P(DirectInputMapping, PutsSlidersWhereRotationsLeaveRoom)
{
    ScriptedDevice& device = attach(1);
    device.objects = GetParam().objects;
    // This answer to the buffer size request makes the backend read the device's whole state, so
    // the fields set below reach the axes directly.
    device.bufferSizeResult = DI_POLLEDDEVICE;
    // The four fields get different values, so the number that arrives on U or V shows which field
    // it was read from.
    device.polled.lRx = 32767;          // reads 100
    device.polled.lRy = -32768;         // reads -100
    device.polled.rglSlider[0] = 16384; // reads about 50
    device.polled.rglSlider[1] = -16384;
    start();
    ASSERT_TRUE(state().connected);

    // NOTE: a lone slider seen after Rx is read from the second slider field, where
    // DirectInput's format matching does not put it; the mapping keeps that layout.
    const float fromU[] = {0.f, 100.f, 50.00153f};
    // Indexed by vFrom. Entry 2 is a filler, as no case reads V from slider 0.
    const float fromV[] = {0.f, -100.f, 0.f, -49.99847f};
    EXPECT_NEAR(state().axes[Joystick::U], fromU[GetParam().uFrom], 0.001f);
    EXPECT_NEAR(state().axes[Joystick::V], fromV[GetParam().vFrom], 0.001f);
    EXPECT_EQ(caps().axes[Joystick::U], GetParam().uFrom != 0);
    EXPECT_EQ(caps().axes[Joystick::V], GetParam().vFrom != 0);
}

using zk::test::axisObject;
// The order of the objects is part of the input. A slider and an Rx axis give a V axis when Rx is
// listed first, and lose the slider when it is listed last.
INSTANTIATE_TEST_SUITE_P(
    Objects, DirectInputMapping,
    testing::Values(
        MappingCase{"SliderThenRxLosesTheSlider",
                    {axisObject(GUID_XAxis, 0), axisObject(GUID_YAxis, 1), axisObject(GUID_Slider, 2),
                     axisObject(GUID_RxAxis, 3)},
                    1,
                    0},
        MappingCase{"RxThenSliderMovesTheSliderToV",
                    {axisObject(GUID_XAxis, 0), axisObject(GUID_RxAxis, 1), axisObject(GUID_Slider, 2)},
                    1,
                    3},
        MappingCase{"TwoSlidersTakeUAndV", {axisObject(GUID_Slider, 0), axisObject(GUID_Slider, 1)}, 2, 3},
        MappingCase{"RyIsV", {axisObject(GUID_RyAxis, 0)}, 0, 1},
        MappingCase{"AnUnknownAxisIsSkipped", {axisObject(GUID_Unknown, 0)}, 0, 0}),
    [](const testing::TestParamInfo<MappingCase>& info) { return std::string(info.param.name); });

TEST_F(DirectInputDevices, OnlyTheFirstHatIsRead)
{
    ScriptedDevice& device = attach(1);
    device.objects = {zk::test::hatObject(0), zk::test::hatObject(1)};
    device.bufferSizeResult = DI_POLLEDDEVICE;
    // Hats count in hundredths of a degree clockwise from north, so 9000 points right: PovX 100,
    // PovY 0. The second hat points north and would turn these two values round.
    device.polled.rgdwPOV[0] = 9000;
    device.polled.rgdwPOV[1] = 0;
    start();
    EXPECT_NEAR(state().axes[Joystick::PovX], 100.f, 0.001f);
    EXPECT_NEAR(state().axes[Joystick::PovY], 0.f, 0.001f);
}

TEST_F(DirectInputDevices, ButtonsAreNumberedInEnumerationOrderUpTo32)
{
    ScriptedDevice& device = attach(1);
    // Eight more buttons than the library reads, so the count has to stop at 32 instead of
    // following the device.
    for (DWORD button = 0; button < 40; ++button)
        device.objects.push_back(zk::test::buttonObject(button));
    device.bufferSizeResult = DI_POLLEDDEVICE;
    device.polled.rgbButtons[0] = 0x80;
    device.polled.rgbButtons[1] = 0x7F; // only the top bit counts
    device.polled.rgbButtons[31] = 0xFF;
    device.polled.rgbButtons[32] = 0x80; // beyond the 32 buttons read
    start();
    EXPECT_EQ(caps().buttonCount, 32u);
    for (unsigned int button = 0; button < Joystick::ButtonCount; ++button)
        EXPECT_EQ(state().buttons[button], button == 0 || button == 31) << "button " << button;
}

struct PolledAxisCase
{
    LONG x;
    DWORD hat;
    float expectedX;
    float expectedPovX;
    float expectedPovY;
};

class DirectInputPolledValues : public DirectInputDevices, public testing::WithParamInterface<PolledAxisCase>
{
};

TEST_P(DirectInputPolledValues, ScaleTheSetRangeOntoPlusMinus100)
{
    ScriptedDevice& device = attachGamepad(1);
    device.bufferSizeResult = DI_POLLEDDEVICE;
    device.polled.lX = GetParam().x;
    device.polled.rgdwPOV[0] = GetParam().hat;
    start();
    // The comparison allows a few units in the last place, which is strict for the result near
    // zero: computing 100.0015 - 100 in float would already lose too many digits.
    EXPECT_FLOAT_EQ(state().axes[Joystick::X], GetParam().expectedX);
    // A tolerance is needed because the sine of 180 degrees does not come out as exactly 0 in
    // floating point.
    EXPECT_NEAR(state().axes[Joystick::PovX], GetParam().expectedPovX, 0.001f);
    EXPECT_NEAR(state().axes[Joystick::PovY], GetParam().expectedPovY, 0.001f);
}

// The range spans 65535 steps, so its middle is -0.5 and a raw 0 reads (0 + 0.5) * 100 / 32767.5 =
// 0.0015259. For hats the low word decides: 0x1234FFFF is centred just like 0xFFFFFFFF.
INSTANTIATE_TEST_SUITE_P(Values, DirectInputPolledValues,
                         testing::Values(PolledAxisCase{-32768, 0xFFFFFFFFu, -100.f, 0.f, 0.f},
                                         PolledAxisCase{32767, 18000, 100.f, 0.f, -100.f},
                                         PolledAxisCase{0, 0, 0.0015259022f, 0.f, 100.f},
                                         PolledAxisCase{0, 0x1234FFFFu, 0.0015259022f, 0.f, 0.f}));

TEST_F(DirectInputDevices, BufferedEventsChangeOnlyWhatTheyName)
{
    ScriptedDevice& device = attachGamepad(1);
    // Event data arrives as a DWORD, and its low word is taken as signed: 0x8000 is -32768 and
    // reads -100. The hat's 27000 is 270 degrees, which is left.
    device.events = {zk::test::deviceEvent(offsetX, 0x8000), zk::test::deviceEvent(offsetButton0 + 1, 0x80),
                     zk::test::deviceEvent(offsetHat, 27000)};
    start();
    ASSERT_TRUE(state().connected);
    EXPECT_FLOAT_EQ(state().axes[Joystick::X], -100.f);
    EXPECT_TRUE(state().buttons[1]);
    EXPECT_NEAR(state().axes[Joystick::PovX], -100.f, 0.001f);

    // The second batch leaves out X, which must keep its -100, and centres the hat with 0xFFFF,
    // which resets both of its axes.
    device.events = {zk::test::deviceEvent(offsetY, 0x7FFF), zk::test::deviceEvent(offsetButton0 + 1, 0),
                     zk::test::deviceEvent(offsetButton0, 0x80), zk::test::deviceEvent(offsetHat, 0xFFFF)};
    m_manager->update();
    EXPECT_FLOAT_EQ(state().axes[Joystick::X], -100.f) << "an axis without events keeps its value";
    EXPECT_FLOAT_EQ(state().axes[Joystick::Y], 100.f);
    EXPECT_TRUE(state().buttons[0]);
    EXPECT_FALSE(state().buttons[1]);
    EXPECT_EQ(state().axes[Joystick::PovX], 0.f);
    EXPECT_EQ(state().axes[Joystick::PovY], 0.f);
}

TEST_F(DirectInputDevices, ABufferedDeviceStartsFromItsPresentState)
{
    ScriptedDevice& device = attachGamepad(1);
    // No events are queued, so these values can only come from reading the whole state on opening.
    // Events tell of changes alone, and a stick already held over produces none.
    device.polled.lX = 32767;
    device.polled.rgdwPOV[0] = 9000;
    device.polled.rgbButtons[1] = 0x80;
    start();
    ASSERT_TRUE(state().connected);
    EXPECT_FLOAT_EQ(state().axes[Joystick::X], 100.f) << "a held axis reads 0 until it moves";
    EXPECT_NEAR(state().axes[Joystick::PovX], 100.f, 0.001f);
    EXPECT_TRUE(state().buttons[1]);
}

TEST_F(DirectInputDevices, ABufferedReadTakesEveryWaitingEvent)
{
    ScriptedDevice& device = attachGamepad(1);
    start();
    // More than one batch of the 32 that one call hands out.
    for (int event = 0; event < 40; ++event)
        device.events.push_back(zk::test::deviceEvent(offsetX, event % 2 == 0 ? 0x8000 : 0x7FFF));
    // The 41st event, which falls in the second batch. X alone would not show that this batch was
    // read, because the 32nd event and the 40th both carry 0x7FFF.
    device.events.push_back(zk::test::deviceEvent(offsetButton0 + 1, 0x80));
    m_manager->update();
    EXPECT_TRUE(device.events.empty());
    EXPECT_FLOAT_EQ(state().axes[Joystick::X], 100.f);
    EXPECT_TRUE(state().buttons[1]);
}

struct EventGapCase
{
    const char* name;
    HRESULT firstRead;
};

class DirectInputEventGap : public DirectInputDevices, public testing::WithParamInterface<EventGapCase>
{
};

// After an overflow or a reacquisition the event stream has a hole, so the state read afterwards
// must overrule the events. Here the two disagree on X and on both buttons, and the whole state
// wins each time.
TEST_P(DirectInputEventGap, IsFilledFromTheWholeStateAfterTheEvents)
{
    ScriptedDevice& device = attachGamepad(1);
    start();

    // What came after these events is lost: button 0 was released again, X moved on and
    // button 1 went down.
    device.events = {zk::test::deviceEvent(offsetButton0, 0x80), zk::test::deviceEvent(offsetX, 0x8000)};
    device.polled.lX = 32767;
    device.polled.rgbButtons[1] = 0x80;
    // Results are handed to successive reads in turn, so only the first read meets this one.
    device.readResults = {GetParam().firstRead};
    m_manager->update();

    EXPECT_TRUE(state().connected);
    EXPECT_FALSE(state().buttons[0]) << "a lost release leaves the button held";
    EXPECT_TRUE(state().buttons[1]);
    EXPECT_FLOAT_EQ(state().axes[Joystick::X], 100.f);
    EXPECT_EQ(m_errors.text(), "");
}

INSTANTIATE_TEST_SUITE_P(Reads, DirectInputEventGap,
                         testing::Values(EventGapCase{"Overflow", DI_BUFFEROVERFLOW},
                                         EventGapCase{"Reacquired", DIERR_INPUTLOST}),
                         [](const testing::TestParamInfo<EventGapCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DirectInputDevices, AFailedWholeStateReadOfABufferedDeviceIsReported)
{
    ScriptedDevice& device = attachGamepad(1);
    start();
    // The first result sends the backend on to the whole-state read, and the second makes that
    // read fail. The message accordingly speaks of device state, not of device data.
    device.readResults = {DI_BUFFEROVERFLOW, DIERR_INVALIDPARAM};
    m_manager->update();
    EXPECT_FALSE(state().connected);
    EXPECT_EQ(m_errors.text(),
              "Failed to get DirectInput device state: " + std::to_string(DIERR_INVALIDPARAM) + "\n");
}

struct LostCase
{
    const char* name;
    bool buffered;
    // What the reads of one refresh return in turn. A single entry lets the retry succeed; two
    // make the retry fail as well.
    std::vector<HRESULT> results;
    bool connected;
};

class DirectInputLostDevice : public DirectInputDevices, public testing::WithParamInterface<LostCase>
{
};

TEST_P(DirectInputLostDevice, IsAcquiredOnceMoreWithinTheRead)
{
    ScriptedDevice& device = attachGamepad(1);
    device.bufferSizeResult = GetParam().buffered ? DI_OK : DI_POLLEDDEVICE;
    // Held down in the polled state as well as in the events, so the button is expected to stay
    // pressed after recovery whichever way the device is read.
    device.polled.rgbButtons[0] = 0x80;
    device.events = {zk::test::deviceEvent(offsetButton0, 0x80)};
    start();
    ASSERT_TRUE(state().connected);

    device.readResults.assign(GetParam().results.begin(), GetParam().results.end());
    m_manager->update();

    // Still one where the second read fails too: the backend retries once and then gives the
    // device up.
    EXPECT_EQ(device.acquires, 1);
    EXPECT_EQ(state().connected, GetParam().connected);
    EXPECT_EQ(state().buttons[0], GetParam().connected);
    // A device given up is released in the same refresh, not left until the slot is next opened.
    EXPECT_EQ(device.liveDevices, GetParam().connected ? 1 : 0);
    if (!GetParam().connected)
    {
        EXPECT_EQ(m_manager->getIdentification(0).name, zk::String("No Joystick"));
    }
    // Losing a device is an ordinary event and writes nothing, unlike the other read failures.
    EXPECT_EQ(m_errors.text(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Reads, DirectInputLostDevice,
    testing::Values(LostCase{"BufferedInputLost", true, {DIERR_INPUTLOST}, true},
                    LostCase{"BufferedNotAcquired", true, {DIERR_NOTACQUIRED}, true},
                    LostCase{"PolledInputLost", false, {DIERR_INPUTLOST}, true},
                    LostCase{"BufferedGone", true, {DIERR_INPUTLOST, DIERR_NOTACQUIRED}, false},
                    LostCase{"PolledGone", false, {DIERR_NOTACQUIRED, DIERR_INPUTLOST}, false}),
    [](const testing::TestParamInfo<LostCase>& info) { return std::string(info.param.name); });

TEST_F(DirectInputDevices, AGoneDeviceLeavesItsSlotForTheNextRefresh)
{
    ScriptedDevice& device = attachGamepad(1);
    start();
    // The device stays attached while both reads fail, so its slot is still occupied. The refresh
    // that closes it must not open it again at once; the next one does, which brings the creations
    // to 2.
    device.readResults = {DIERR_INPUTLOST, DIERR_INPUTLOST};
    m_manager->update();
    EXPECT_FALSE(state().connected);
    EXPECT_EQ(device.creations, 1) << "reopened in the refresh that closed it";

    m_manager->update();
    EXPECT_TRUE(state().connected);
    EXPECT_EQ(device.creations, 2);
}

TEST_F(DirectInputDevices, AnyOtherReadFailureIsReported)
{
    ScriptedDevice& device = attachGamepad(1);
    start();
    // Not one of the two codes for a lost device, so there is no retry: the joystick is closed and
    // the code written out.
    device.readResults = {DIERR_INVALIDPARAM};
    m_manager->update();
    EXPECT_FALSE(state().connected);
    EXPECT_EQ(m_errors.text(),
              "Failed to get DirectInput device data: " + std::to_string(DIERR_INVALIDPARAM) + "\n");
}

TEST_F(DirectInputDevices, ADeviceWhoseFirstReadFailsIsReleasedAtTheNextOpen)
{
    ScriptedDevice& device = attachGamepad(1);
    device.readResults = {DIERR_INVALIDPARAM};
    start();
    EXPECT_FALSE(state().connected);
    m_manager->update();
    EXPECT_TRUE(state().connected);
    // Two opens but one live device: the one left over from the failed first read was released
    // when the slot was opened again.
    EXPECT_EQ(device.liveDevices, 1);
}

TEST_F(DirectInputDevices, ADeviceStuckInRelativeModeIsNeverOpenedAgain)
{
    ScriptedDevice& device = attachGamepad(1);
    // Both words are non-zero, vendor 1 and product 2, which is what lets the backend recognise
    // the device later and turn it away.
    device.vidPid = 0x00020001;
    device.axisMode = DIPROPAXISMODE_REL;
    device.axisModeFixed = true;
    start();
    EXPECT_FALSE(state().connected);
    // Counts how far the opens get. A later attempt that stops at the identification does not
    // reach the data format, so the number stays at 1.
    EXPECT_EQ(device.dataFormatsSet, 1);

    m_manager->update();
    m_manager->update();
    EXPECT_EQ(device.dataFormatsSet, 1) << "a rejected device went past its identification again";
    EXPECT_EQ(device.liveDevices, 0);
    EXPECT_EQ(m_errors.text(), "");
}

TEST_F(DirectInputDevices, ARelativeDeviceWithoutIdentifiersIsRetried)
{
    ScriptedDevice& device = attachGamepad(1);
    device.vidPid = 0x00000001; // no product identifier
    device.axisMode = DIPROPAXISMODE_REL;
    device.axisModeFixed = true;
    start();
    m_manager->update();
    // One for each of the two refreshes: without a full pair of identifiers the device is not
    // remembered as rejected, and it goes through the opening steps again.
    EXPECT_EQ(device.dataFormatsSet, 2);
    EXPECT_FALSE(state().connected);
}

TEST_F(DirectInputDevices, ARelativeDeviceThatSwitchesIsUsed)
{
    ScriptedDevice& device = attachGamepad(1);
    // Without axisModeFixed the fake accepts a new mode, so the backend's request for absolute
    // axes takes effect and the open can go on.
    device.axisMode = DIPROPAXISMODE_REL;
    start();
    EXPECT_TRUE(state().connected);
    EXPECT_EQ(device.axisMode, static_cast<DWORD>(DIPROPAXISMODE_ABS));
}

struct OpenFailureCase
{
    const char* name;
    // Points at the member of ScriptedDevice that holds the result of one opening step, so a
    // single test body can make a different step fail in each case.
    HRESULT ScriptedDevice::*step;
    HRESULT result;
    const char* message; ///< before the code
    bool quotesName;
};

class DirectInputOpenFailure : public DirectInputDevices, public testing::WithParamInterface<OpenFailureCase>
{
};

TEST_P(DirectInputOpenFailure, LeavesTheSlotEmptyWithOneLine)
{
    ScriptedDevice& device = attachGamepad(1);
    device.name = L"Pad";
    device.*(GetParam().step) = GetParam().result;
    start();
    EXPECT_FALSE(state().connected);
    // Steps after the creation fail with a device already in hand, which has to be released before
    // the open returns.
    EXPECT_EQ(device.liveDevices, 0);
    const std::string name = GetParam().quotesName ? "\"Pad\": " : "";
    EXPECT_EQ(m_errors.text(), GetParam().message + name + std::to_string(GetParam().result) + "\n");
}

// DI_PROPNOEFFECT is a success code, yet for the buffer size it must end the open just as an error
// does. A check with FAILED alone would let it through.
INSTANTIATE_TEST_SUITE_P(
    Steps, DirectInputOpenFailure,
    testing::Values(OpenFailureCase{"Create", &ScriptedDevice::createResult, DIERR_DEVICENOTREG,
                                    "Failed to create DirectInput device: ", false},
                    OpenFailureCase{"DataFormat", &ScriptedDevice::dataFormatResult, DIERR_INVALIDPARAM,
                                    "Failed to set DirectInput device data format: ", false},
                    OpenFailureCase{"Capabilities", &ScriptedDevice::capabilitiesResult, DIERR_INVALIDPARAM,
                                    "Failed to get DirectInput device capabilities: ", false},
                    OpenFailureCase{"Objects", &ScriptedDevice::enumObjectsResult, DIERR_INVALIDPARAM,
                                    "Failed to enumerate DirectInput device objects: ", false},
                    OpenFailureCase{"AxisMode", &ScriptedDevice::axisModeResult, DIERR_UNSUPPORTED,
                                    "Failed to get DirectInput device axis mode for device ", true},
                    OpenFailureCase{"BufferNoEffect", &ScriptedDevice::bufferSizeResult, DI_PROPNOEFFECT,
                                    "Failed to set DirectInput device buffer size for device ", true},
                    OpenFailureCase{"BufferRefused", &ScriptedDevice::bufferSizeResult, DIERR_INVALIDPARAM,
                                    "Failed to set DirectInput device buffer size for device ", true}),
    [](const testing::TestParamInfo<OpenFailureCase>& info) { return std::string(info.param.name); });

TEST_F(DirectInputDevices, ARefusedAxisRangeIsReportedAndTheOpenGoesOn)
{
    ScriptedDevice& device = attachGamepad(1);
    device.rangeResult = DI_PROPNOEFFECT;
    start();
    EXPECT_TRUE(state().connected);
    // DI_PROPNOEFFECT has the value 1. The pad has two axes and each reports its own refusal,
    // hence the line twice. Unlike a refused buffer size, this does not stop the open.
    const std::string line = "Failed to set DirectInput device axis property range: 1\n";
    EXPECT_EQ(m_errors.text(), line + line);
}

TEST_F(DirectInputDevices, APolledDeviceIsReadByPolling)
{
    ScriptedDevice& device = attachGamepad(1);
    device.bufferSizeResult = DI_POLLEDDEVICE;
    device.polled.lY = 32767;
    start();
    EXPECT_FLOAT_EQ(state().axes[Joystick::Y], 100.f);
    // No event is queued for this change, so Y can only reach -100 if the refresh reads the
    // device's state afresh.
    device.polled.lY = -32768;
    m_manager->update();
    EXPECT_FLOAT_EQ(state().axes[Joystick::Y], -100.f);
}
} // namespace
