// The DirectInput 8 side of JoystickImpl: the census of attached game controllers with
// their stable slots, and opening, mapping and reading one device.

#include "joystick/win32/JoystickBackendState.hpp"
#include "joystick/win32/JoystickHat.hpp"
#include "joystick/win32/JoystickImpl.hpp"

#include <zk/Err.hpp>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <ostream>

namespace zk::priv
{
namespace
{
// Optional entries let SetDataFormat accept a device that lacks them; without the flag, a pad with
// no second slider would fail to open. DIDFT_ANYINSTANCE lets whichever object of the kind fill
// the entry.
constexpr DWORD optionalAxis = DIDFT_OPTIONAL | DIDFT_ANYINSTANCE | DIDFT_AXIS;
constexpr DWORD optionalHat = DIDFT_OPTIONAL | DIDFT_ANYINSTANCE | DIDFT_POV;
constexpr DWORD optionalButton = DIDFT_OPTIONAL | DIDFT_ANYINSTANCE | DIDFT_BUTTON;
// Both the buffer size requested from the device and the length of the array one read fills:
// readBufferedEvents counts on the two being equal.
constexpr DWORD bufferedEvents = 32;
// Marks an axis or button the device lacks. Zero cannot serve, being the real offset of the X
// axis.
constexpr int noOffset = -1;

// Byte offsets in the DIJOYSTATE2 record that the data format below describes.
constexpr int hatOffset = 32;
constexpr int firstButtonOffset = 48;
constexpr int firstVelocityOffset = 176;
// DIJOYSTATE2 holds no pointer: its layout is the same in 32-bit and 64-bit programs.
static_assert(offsetof(DIJOYSTATE2, rgdwPOV) == hatOffset);
static_assert(offsetof(DIJOYSTATE2, rgbButtons) == firstButtonOffset);
static_assert(offsetof(DIJOYSTATE2, lVX) == firstVelocityOffset);
static_assert(sizeof(DIJOYSTATE2) == 272);

// The layout in which every device delivers its data: the positions, sliders, hats and
// first 32 buttons of DIJOYSTATE2, then its velocity, acceleration and force fields.
const DIDATAFORMAT& joystickDataFormat()
{
    // Static because the returned format keeps a pointer to this array.
    static DIOBJECTDATAFORMAT objects[68];
    static const DIDATAFORMAT format = [] {
        const GUID* axes[8] = {&GUID_XAxis,  &GUID_YAxis,  &GUID_ZAxis,  &GUID_RxAxis,
                               &GUID_RyAxis, &GUID_RzAxis, &GUID_Slider, &GUID_Slider};
        // Eight 4-byte positions take offsets 0 to 31: Rz, entry 5, lands at 20, the offset that
        // mapAxis gives it.
        for (DWORD entry = 0; entry < 8; ++entry)
            objects[entry] = {axes[entry], entry * 4, optionalAxis, 0};
        // The eight axis kinds repeat three times: entry 8 gives offset 176, entry 16 gives 208,
        // and entry 31 gives 268, the last four bytes of the record.
        for (DWORD entry = 8; entry < 32; ++entry)
            objects[entry] = {axes[entry % 8], firstVelocityOffset + (entry - 8) * 4, optionalAxis, 0};
        for (DWORD entry = 32; entry < 36; ++entry)
            objects[entry] = {&GUID_POV, hatOffset + (entry - 32) * 4, optionalHat, 0};
        // One byte per button, at offsets 48 to 79. A null GUID accepts a button of whatever kind.
        for (DWORD entry = 36; entry < 68; ++entry)
            objects[entry] = {nullptr, firstButtonOffset + (entry - 36), optionalButton, 0};

        DIDATAFORMAT result;
        result.dwSize = sizeof(DIDATAFORMAT);
        result.dwObjSize = sizeof(DIOBJECTDATAFORMAT);
        result.dwFlags = DIDF_ABSAXIS;
        result.dwDataSize = sizeof(DIJOYSTATE2);
        result.dwNumObjs = 68;
        result.rgodf = objects;
        return result;
    }();
    return format;
}

// With DIPH_DEVICE the property concerns the whole device and dwObj must be 0. DirectInput checks
// both sizes on reads as well as writes; for a read, the value is only a placeholder that
// GetProperty overwrites.
DIPROPDWORD devicePropertyDword(DWORD value = 0)
{
    DIPROPDWORD property{};
    property.diph.dwSize = sizeof(DIPROPDWORD);
    property.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    property.diph.dwObj = 0;
    property.diph.dwHow = DIPH_DEVICE;
    property.dwData = value;
    return property;
}

// A device that was never acquired also answers DIERR_NOTACQUIRED, so this holds for the first
// read after opening as well as for a real loss.
bool isLost(HRESULT result)
{
    return result == DIERR_NOTACQUIRED || result == DIERR_INPUTLOST;
}

// Maps the range set in mapAxis to -100..100. The half unit evens out the lopsided range: -32768
// becomes -32767.5 and gives -100, 32767 becomes 32767.5 and gives 100. A raw 0 gives about
// 0.0015, not exactly zero.
float scaleDirectInputAxis(Int32 value)
{
    return (static_cast<float>(value) + 0.5f) * 100.f / 32767.5f;
}

// The angle comes in hundredths of a degree, clockwise from north: 9000 / 100 / 180 makes half of
// hatPi. Only the low word is compared, since a driver may report the centre as 65535 instead of
// -1.
void setDirectInputHat(JoystickState& state, DWORD value)
{
    const DWORD hat = LOWORD(value);
    if (hat == 0xFFFF)
        setHatCentred(state);
    else
        setHatAngle(state, static_cast<float>(hat) * hatPi / 100.f / 180.f);
}

bool isHatAxis(unsigned int axis)
{
    return axis == Joystick::PovX || axis == Joystick::PovY;
}

// One read, and once more after acquiring the device again if it was lost.
template <typename Read>
HRESULT readReacquiring(IDirectInputDevice8W& device, const Read& read, bool* reacquired = nullptr)
{
    // Opening a device never acquires it, so its first read fails here and the second one, after
    // Acquire, gives the real answer. The result of Acquire is not needed: the second read shows
    // whether it worked.
    HRESULT result = read();
    const bool lost = isLost(result);
    if (lost)
    {
        device.Acquire();
        result = read();
    }
    // Set even when the second read fails: it tells that the device was lost, not that it came
    // back.
    if (reacquired)
        *reacquired = lost;
    return result;
}

struct AxisMapping
{
    const GUID* guid;
    Joystick::Axis axis;
    int offset;
};
} // namespace

// Each record starts as unplugged, the DirectInput enumeration and then censusXInput mark or add
// what they find, and what stays unmarked is erased. Both must run before the erase, or attached
// XInput controllers would lose their records and slots.
void JoystickImpl::updateConnectionsDirectInput()
{
    JoystickBackendState& backend = joystickBackend();
    std::vector<DeviceRecord>& list = backend.deviceList;
    for (DeviceRecord& record : list)
        record.plugged = false;

    const HRESULT result = backend.directInput->EnumDevices(DI8DEVCLASS_GAMECTRL, &enumerateDeviceCallback, nullptr,
                                                            DIEDFL_ATTACHEDONLY);
    censusXInput();
    list.erase(std::remove_if(list.begin(), list.end(), [](const DeviceRecord& record) { return !record.plugged; }),
               list.end());
    if (FAILED(result))
    {
        err() << "Failed to enumerate DirectInput devices: " << result << std::endl;
        return;
    }

    // Records keep their slot while attached; a free slot goes to the first waiting one.
    const int waiting = static_cast<int>(Joystick::Count);
    // Erasing keeps the order and new records join at the end, so slot holders stand ahead of
    // waiting records, and the scan meets a slot's holder before a waiting record could take the
    // same slot. With slots 0 and 2 held, the first waiting record gets slot 1.
    for (int slot = 0; slot < waiting; ++slot)
    {
        for (DeviceRecord& record : list)
        {
            // Its controller takes a slot through its XInput record, so this one keeps the index
            // Joystick::Count.
            if (record.readThroughXInput)
                continue;
            if (record.index == slot)
                break;
            if (record.index == waiting)
            {
                record.index = slot;
                break;
            }
        }
    }
}

BOOL CALLBACK JoystickImpl::enumerateDeviceCallback(LPCDIDEVICEINSTANCEW instance, LPVOID)
{
    JoystickBackendState& backend = joystickBackend();
    std::vector<DeviceRecord>& list = backend.deviceList;
    for (DeviceRecord& record : list)
    {
        // XInput records hold GUID_NULL instead of a device's instance; they are passed over here
        // and marked by censusXInput.
        if (record.xinputUser < 0 && IsEqualGUID(record.instance, instance->guidInstance))
        {
            record.plugged = true;
            return DIENUM_CONTINUE;
        }
    }
    // The index Joystick::Count means waiting for a slot. A device that XInput reads is listed
    // too, so that later censuses recognise it without probing it again.
    DeviceRecord record{instance->guidInstance, static_cast<int>(Joystick::Count), true};
    // Asked once, when the device first shows: its path does not change while attached.
    record.readThroughXInput = backend.xinputGetState && isXInputDevice(instance->guidInstance);
    list.push_back(record);
    return DIENUM_CONTINUE;
}

// Clearing m_bufferedStateKnown makes the next buffered update start with a read of the whole
// state.
void JoystickImpl::resetDirectInput()
{
    // A device still held (its first read failed, so the manager never saw it open) is
    // released rather than leaked.
    if (m_device)
        releaseDevice();
    std::fill(std::begin(m_axisOffsets), std::end(m_axisOffsets), noOffset);
    std::fill(std::begin(m_buttonOffsets), std::end(m_buttonOffsets), noOffset);
    m_deviceCaps = DIDEVCAPS{};
    // GetCapabilities requires the size to be filled in beforehand, so zeroing the record is not
    // enough.
    m_deviceCaps.dwSize = sizeof(DIDEVCAPS);
    m_bufferedState = JoystickState();
    m_bufferedStateKnown = false;
    m_buffered = false;
    m_xinputUser = -1;
}

bool JoystickImpl::openDirectInput(unsigned int index)
{
    resetDirectInput();
    const std::vector<DeviceRecord>& list = joystickBackend().deviceList;
    const auto record = std::find_if(list.begin(), list.end(), [index](const DeviceRecord& candidate) {
        return candidate.index == static_cast<int>(index);
    });
    if (record == list.end())
        return false;
    if (record->xinputUser >= 0)
        return openXInput(static_cast<unsigned int>(record->xinputUser));

    const HRESULT result = joystickBackend().directInput->CreateDevice(record->instance, &m_device, nullptr);
    if (FAILED(result))
    {
        m_device = nullptr;
        err() << "Failed to create DirectInput device: " << result << std::endl;
        return false;
    }

    // The identifiers come first because isRejected needs them; a rejected device is dropped
    // before more is asked of it.
    readVendorProduct();
    if (isRejected())
    {
        releaseDevice();
        return false;
    }
    readProductName();
    // The order matters: describeDevice fills the offsets that makeAxesAbsolute tests, and axis
    // mode and buffer size can only be set while the device is not acquired. Each step releases
    // the device itself when it fails, so no cleanup follows here.
    return describeDevice() && makeAxesAbsolute() && askForBuffer();
}

void JoystickImpl::readVendorProduct()
{
    // One DWORD carries both identifiers: 0x56781234 gives product 0x5678 and vendor 0x1234.
    DIPROPDWORD property = devicePropertyDword();
    if (FAILED(m_device->GetProperty(DIPROP_VIDPID, &property.diph)))
        return;
    m_identification.productId = HIWORD(property.dwData);
    m_identification.vendorId = LOWORD(property.dwData);
}

void JoystickImpl::readProductName()
{
    DIPROPSTRING property{};
    property.diph.dwSize = sizeof(DIPROPSTRING);
    property.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    property.diph.dwObj = 0;
    property.diph.dwHow = DIPH_DEVICE;
    if (FAILED(m_device->GetProperty(DIPROP_PRODUCTNAME, &property.diph)))
        return;
    // A driver's text need not be terminated within the record.
    property.wsz[MAX_PATH - 1] = L'\0';
    m_identification.name = String(property.wsz);
}

bool JoystickImpl::describeDevice()
{
    HRESULT result = m_device->SetDataFormat(&joystickDataFormat());
    if (FAILED(result))
    {
        err() << "Failed to set DirectInput device data format: " << result << std::endl;
        releaseDevice();
        return false;
    }
    result = m_device->GetCapabilities(&m_deviceCaps);
    if (FAILED(result))
    {
        err() << "Failed to get DirectInput device capabilities: " << result << std::endl;
        releaseDevice();
        return false;
    }
    // The callback runs within this call, with this object as its context, so the axis, hat and
    // button offsets are complete once it returns.
    result = m_device->EnumObjects(&enumerateObjectCallback, this, DIDFT_AXIS | DIDFT_BUTTON | DIDFT_POV);
    if (FAILED(result))
    {
        err() << "Failed to enumerate DirectInput device objects: " << result << std::endl;
        releaseDevice();
        return false;
    }
    return true;
}

bool JoystickImpl::makeAxesAbsolute()
{
    // Hats share this array, so a device with a hat and no axes is still checked.
    if (std::all_of(std::begin(m_axisOffsets), std::end(m_axisOffsets),
                    [](int offset) { return offset == noOffset; }))
        return true;

    // Returns false so that a caller can report, release and leave in one statement.
    const auto fail = [this](const char* what, HRESULT result) {
        err() << what << '"' << m_identification.name.toAnsiString() << "\": " << result << std::endl;
        releaseDevice();
        return false;
    };
    DIPROPDWORD mode = devicePropertyDword();
    HRESULT result = m_device->GetProperty(DIPROP_AXISMODE, &mode.diph);
    if (FAILED(result))
        return fail("Failed to get DirectInput device axis mode for device ", result);
    if (mode.dwData != DIPROPAXISMODE_REL)
        return true;

    mode.dwData = DIPROPAXISMODE_ABS;
    // The result is not tested: reading the mode back decides whether the device took it.
    m_device->SetProperty(DIPROP_AXISMODE, &mode.diph);
    result = m_device->GetProperty(DIPROP_AXISMODE, &mode.diph);
    if (FAILED(result))
        return fail("Failed to verify DirectInput device axis mode for device ", result);
    if (mode.dwData != DIPROPAXISMODE_REL)
        return true;

    // Relative axes cannot be read as positions: never try this device again.
    reject();
    releaseDevice();
    return false;
}

bool JoystickImpl::askForBuffer()
{
    DIPROPDWORD size = devicePropertyDword(bufferedEvents);
    const HRESULT result = m_device->SetProperty(DIPROP_BUFFERSIZE, &size.diph);
    // DI_POLLEDDEVICE is a success code as well: such a device has to be polled, so it stays open
    // with m_buffered false.
    if (result == DI_OK || result == DI_POLLEDDEVICE)
    {
        m_buffered = result == DI_OK;
        return true;
    }
    err() << "Failed to set DirectInput device buffer size for device \"" << m_identification.name.toAnsiString()
          << "\": " << result << std::endl;
    releaseDevice();
    return false;
}

bool JoystickImpl::isRejected() const
{
    // Vendor first, the order in which reject stores the pair.
    const std::pair<Uint32, Uint32> id(m_identification.vendorId, m_identification.productId);
    if (id.first == 0 || id.second == 0)
        return false;
    const auto& rejected = joystickBackend().rejectedDevices;
    return std::find(rejected.begin(), rejected.end(), id) != rejected.end();
}

// The list belongs to the shared backend state, so a rejection also covers later devices with the
// same pair of identifiers, whatever their slot.
void JoystickImpl::reject() const
{
    // A device without identifiers cannot be told apart from others, so it is retried.
    if (m_identification.vendorId != 0 && m_identification.productId != 0)
        joystickBackend().rejectedDevices.emplace_back(m_identification.vendorId, m_identification.productId);
}

// The caller must hold a device. The null pointer tells the update methods that there is nothing
// to read and keeps resetDirectInput from releasing twice.
void JoystickImpl::releaseDevice()
{
    m_device->Release();
    m_device = nullptr;
}

BOOL CALLBACK JoystickImpl::enumerateObjectCallback(LPCDIDEVICEOBJECTINSTANCEW object, LPVOID context)
{
    JoystickImpl& joystick = *static_cast<JoystickImpl*>(context);
    // DIDFT_AXIS and DIDFT_BUTTON each cover two type bits (relative or absolute, push or toggle),
    // hence the tests with & instead of ==.
    const BYTE type = DIDFT_GETTYPE(object->dwType);
    if (type & DIDFT_AXIS)
        joystick.mapAxis(*object);
    else if (type & DIDFT_POV)
        joystick.mapHat(*object);
    else if (type & DIDFT_BUTTON)
        joystick.mapButton();
    return DIENUM_CONTINUE;
}

void JoystickImpl::mapAxis(const DIDEVICEOBJECTINSTANCEW& object)
{
    // Later objects overwrite earlier ones; a slider takes U, or V once U is taken.
    const AxisMapping mappings[] = {
        {&GUID_XAxis, Joystick::X, 0},   {&GUID_YAxis, Joystick::Y, 4},   {&GUID_ZAxis, Joystick::Z, 8},
        {&GUID_RzAxis, Joystick::R, 20}, {&GUID_RxAxis, Joystick::U, 12}, {&GUID_RyAxis, Joystick::V, 16},
    };
    const AxisMapping* found = nullptr;
    for (const AxisMapping& mapping : mappings)
    {
        if (IsEqualGUID(object.guidType, *mapping.guid))
        {
            found = &mapping;
            break;
        }
    }
    // Declared outside the branch because found may point to it until the function ends. With two
    // sliders and no rotation axes, the first takes U at offset 24 and the second V at 28.
    AxisMapping slider{&GUID_Slider, Joystick::U, 24};
    if (!found && IsEqualGUID(object.guidType, GUID_Slider))
    {
        if (m_axisOffsets[Joystick::U] != noOffset)
            slider = {&GUID_Slider, Joystick::V, 28};
        found = &slider;
    }
    if (!found)
        return;
    m_axisOffsets[found->axis] = found->offset;

    // The range is set for this one axis, through its object identifier. scaleDirectInputAxis
    // assumes these limits, and applyEvent relies on them when it keeps only 16 bits of a value. A
    // failure is logged and the axis stays mapped.
    DIPROPRANGE range{};
    range.diph.dwSize = sizeof(DIPROPRANGE);
    range.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    range.diph.dwObj = object.dwType;
    range.diph.dwHow = DIPH_BYID;
    range.lMin = -32768;
    range.lMax = 32767;
    const HRESULT result = m_device->SetProperty(DIPROP_RANGE, &range.diph);
    if (result != DI_OK)
        err() << "Failed to set DirectInput device axis property range: " << result << std::endl;
}

// Both hat axes get the same offset, since a single angle describes them; as they are set
// together, testing PovX is enough.
void JoystickImpl::mapHat(const DIDEVICEOBJECTINSTANCEW& object)
{
    // Only the first hat is read.
    if (IsEqualGUID(object.guidType, GUID_POV) && m_axisOffsets[Joystick::PovX] == noOffset)
    {
        m_axisOffsets[Joystick::PovX] = hatOffset;
        m_axisOffsets[Joystick::PovY] = hatOffset;
    }
}

// The third button found gets 48 + 2 = 50. Once the array is full, the search returns its end and
// further buttons are dropped.
void JoystickImpl::mapButton()
{
    // Buttons are numbered in enumeration order, read from the first 32 button bytes.
    int* const free = std::find(std::begin(m_buttonOffsets), std::end(m_buttonOffsets), noOffset);
    if (free != std::end(m_buttonOffsets))
        *free = firstButtonOffset + static_cast<int>(free - std::begin(m_buttonOffsets));
}

// Derived from the mapped offsets, not from m_deviceCaps, so it announces just what the updates
// can deliver.
JoystickCaps JoystickImpl::getCapabilitiesDirectInput() const
{
    JoystickCaps caps;
    caps.buttonCount =
        static_cast<unsigned int>(std::count_if(std::begin(m_buttonOffsets), std::end(m_buttonOffsets),
                                                [](int offset) { return offset != noOffset; }));
    for (unsigned int axis = 0; axis < Joystick::AxisCount; ++axis)
        caps.axes[axis] = m_axisOffsets[axis] != noOffset;
    return caps;
}

// m_bufferedState lives on between calls and events only amend it. Its connected flag is cleared
// first, so that each early return reports a disconnected joystick, and set again once the reads
// have succeeded.
JoystickState JoystickImpl::updateDirectInputBuffered()
{
    m_bufferedState.connected = false;
    if (!m_device)
        return m_bufferedState;
    // Just opened: the events tell only what changes from here on, so the state starts
    // from the device's present one.
    if (!m_bufferedStateKnown)
    {
        if (!readWholeState(m_bufferedState))
            return m_bufferedState;
        m_bufferedStateKnown = true;
    }

    bool eventsLost = false;
    if (!checkRead(readBufferedEvents(eventsLost), "Failed to get DirectInput device data: "))
        return m_bufferedState;
    // A missed release would leave a button held for good: what the device holds now,
    // read after the events, is the whole truth.
    if (eventsLost && !readWholeState(m_bufferedState))
        return m_bufferedState;
    m_bufferedState.connected = true;
    return m_bufferedState;
}

HRESULT JoystickImpl::readBufferedEvents(bool& eventsLost)
{
    DIDEVICEOBJECTDATA events[bufferedEvents];
    DWORD count = 0;
    const auto read = [this, &events, &count] {
        // The count goes in as the array's capacity and comes out as the number of events
        // delivered, so it has to be reset before each read.
        count = bufferedEvents;
        return m_device->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), events, &count, 0);
    };
    // Acquiring the device again empties its buffer of whatever came meanwhile.
    HRESULT result = readReacquiring(*m_device, read, &eventsLost);
    // The buffer holds at most one batch: a full one may have more behind it.
    while (SUCCEEDED(result))
    {
        // An overflow counts as success: the events that did arrive are applied, and the caller
        // then reads the whole state.
        eventsLost = eventsLost || result == DI_BUFFEROVERFLOW;
        for (DWORD event = 0; event < std::min(count, bufferedEvents); ++event)
            applyEvent(events[event]);
        if (count < bufferedEvents)
            break;
        // Not retried: if the device is lost between batches, checkRead releases it.
        result = read();
    }
    return result;
}

bool JoystickImpl::readWholeState(JoystickState& state)
{
    DIJOYSTATE2 data{};
    const auto read = [this, &data] {
        // Devices that need polling refresh their data here; for others it has no effect. Its
        // result is left alone because GetDeviceState reports a loss itself, and the retry polls
        // again.
        m_device->Poll();
        return m_device->GetDeviceState(sizeof(DIJOYSTATE2), &data);
    };
    if (!checkRead(readReacquiring(*m_device, read), "Failed to get DirectInput device state: "))
        return false;
    decodeState(data, state);
    return true;
}

// A device that is still lost is released, so later updates find m_device null. After another
// error the device is kept and the next update tries again.
bool JoystickImpl::checkRead(HRESULT result, const char* failure)
{
    // Still lost after acquiring it again: the device has gone, which needs no message.
    if (isLost(result))
    {
        releaseDevice();
        return false;
    }
    if (FAILED(result))
    {
        err() << failure << result << std::endl;
        return false;
    }
    return true;
}

// An event names its object by offset: 50 is the third button, while a velocity offset such as 176
// matches nothing and is ignored.
void JoystickImpl::applyEvent(const DIDEVICEOBJECTDATA& event)
{
    const int offset = static_cast<int>(event.dwOfs);
    for (unsigned int axis = 0; axis < Joystick::AxisCount; ++axis)
    {
        if (m_axisOffsets[axis] != offset)
            continue;
        // The cast restores the sign: 0xFFFF8000 has the low word 0x8000, which is -32768 as an
        // Int16 and scales to -100.
        if (isHatAxis(axis))
            setDirectInputHat(m_bufferedState, event.dwData);
        else
            m_bufferedState.axes[axis] = scaleDirectInputAxis(static_cast<Int16>(LOWORD(event.dwData)));
        return;
    }
    for (unsigned int button = 0; button < Joystick::ButtonCount; ++button)
    {
        if (m_buttonOffsets[button] == offset)
            m_bufferedState.buttons[button] = event.dwData != 0;
    }
}

// Starts from a fresh state on each call, so nothing carries over as it does in the buffered
// update.
JoystickState JoystickImpl::updateDirectInputPolled()
{
    JoystickState state;
    if (!m_device || !readWholeState(state))
        return state;
    state.connected = true;
    return state;
}

// An axis the device lacks keeps the value that state came with, while an unmapped button is set
// to false. The connected flag is left to the callers.
void JoystickImpl::decodeState(const DIJOYSTATE2& data, JoystickState& state) const
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&data);
    for (unsigned int axis = 0; axis < Joystick::AxisCount; ++axis)
    {
        const int offset = m_axisOffsets[axis];
        if (offset == noOffset)
            continue;
        if (isHatAxis(axis))
        {
            DWORD hat = 0;
            std::memcpy(&hat, bytes + offset, sizeof(hat));
            setDirectInputHat(state, hat);
            continue;
        }
        Int32 value = 0;
        std::memcpy(&value, bytes + offset, sizeof(value));
        state.axes[axis] = scaleDirectInputAxis(value);
    }
    for (unsigned int button = 0; button < Joystick::ButtonCount; ++button)
    {
        const int offset = m_buttonOffsets[button];
        // The high bit of a button's byte is set while it is held. The offset test must come
        // first: noOffset would index the byte before the record.
        state.buttons[button] = offset != noOffset && (bytes[offset] & 0x80) != 0;
    }
}
} // namespace zk::priv
