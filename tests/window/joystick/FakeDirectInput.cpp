/*
 * Lets the joystick backend run without hardware by playing DirectInput 8 from test data.
 * install() hands the backend a loader whose entry creates one process-wide interface object. That
 * object lists and creates devices from the attached list of the installed fake, and each device
 * answers from, and counts into, the ScriptedDevice it was made for. Answers are looked up at the
 * moment of the call, so a test can change a script while its device is open. Scripts must
 * therefore outlive the devices made from them, and the interface can list or create devices only
 * while a fake is installed as its owner.
 */
#include "window/joystick/FakeDirectInput.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

namespace zk::test
{
namespace
{
// Holds a reference to the script, not a copy, so the test and the device see the same data. It
// deletes itself on the last Release() and so must be created with new.
class FakeDevice final : public IDirectInputDevice8W
{
public:
    explicit FakeDevice(ScriptedDevice& script) : m_script(script) { ++m_script.liveDevices; }

    STDMETHOD_(HRESULT, QueryInterface)(REFIID, void**) override { return E_NOINTERFACE; }
    STDMETHOD_(ULONG, AddRef)() override { return ++m_references; }
    // The count goes into a local because no member may be touched after the delete. After one
    // AddRef() the count is 2: the first Release() returns 1 and keeps the object, the second
    // returns 0 and destroys it.
    STDMETHOD_(ULONG, Release)() override
    {
        const ULONG left = --m_references;
        if (left == 0)
        {
            --m_script.liveDevices;
            delete this;
        }
        return left;
    }

    STDMETHOD(GetCapabilities)(LPDIDEVCAPS caps) override
    {
        // As with DirectInput itself, the caller must fill in dwSize first. Beyond that only the
        // result code is scripted; the structure is left as it came.
        if (caps->dwSize != sizeof(DIDEVCAPS))
            return DIERR_INVALIDPARAM;
        return m_script.capabilitiesResult;
    }
    STDMETHOD(EnumObjects)(LPDIENUMDEVICEOBJECTSCALLBACKW callback, LPVOID context, DWORD) override
    {
        if (FAILED(m_script.enumObjectsResult))
            return m_script.enumObjectsResult;
        // The filter argument is ignored, so the callback sees the scripted objects in their
        // order, whatever kinds were asked for. Stopping early still counts as success.
        for (const DIDEVICEOBJECTINSTANCEW& object : m_script.objects)
            if (callback(&object, context) != DIENUM_CONTINUE)
                break;
        return DI_OK;
    }
    STDMETHOD(GetProperty)(REFGUID property, LPDIPROPHEADER header) override
    {
        // DirectInput's predefined properties are small integers dressed up as GUID references.
        // Only their addresses may be compared; reading a GUID through one would access invalid
        // memory.
        if (&property == &DIPROP_VIDPID)
            return answerDword(header, m_script.vidPidResult, m_script.vidPid);
        if (&property == &DIPROP_AXISMODE)
            return answerDword(header, m_script.axisModeResult, m_script.axisMode);
        if (&property == &DIPROP_GUIDANDPATH)
        {
            // The header is the first member of every property structure, which is why a pointer
            // to it can be cast to the whole.
            auto* described = reinterpret_cast<DIPROPGUIDANDPATH*>(header);
            // The copy stops at MAX_PATH characters, the size of the field, and fills the rest
            // with zeros. A scripted text has to be shorter than that to keep its terminator.
            std::wcsncpy(described->wszPath, m_script.path.c_str(), MAX_PATH);
            return DI_OK;
        }
        if (&property == &DIPROP_PRODUCTNAME)
        {
            auto* text = reinterpret_cast<DIPROPSTRING*>(header);
            std::wcsncpy(text->wsz, m_script.name.c_str(), MAX_PATH);
            return DI_OK;
        }
        return DIERR_UNSUPPORTED;
    }
    STDMETHOD(SetProperty)(REFGUID property, LPCDIPROPHEADER header) override
    {
        if (&property == &DIPROP_RANGE)
        {
            const auto* range = reinterpret_cast<const DIPROPRANGE*>(header);
            // The range must be set object by object and be exactly -32768 to 32767. Other
            // requests are refused before the counter, whereas a well-formed one is counted even
            // if rangeResult is a failure.
            if (header->dwHow != DIPH_BYID || range->lMin != -32768 || range->lMax != 32767)
                return DIERR_INVALIDPARAM;
            ++m_script.rangesSet;
            return m_script.rangeResult;
        }
        if (&property == &DIPROP_AXISMODE)
        {
            // A fixed mode still answers DI_OK, so a caller learns that nothing changed only by
            // reading the mode back.
            if (!m_script.axisModeFixed)
                m_script.axisMode = reinterpret_cast<const DIPROPDWORD*>(header)->dwData;
            return DI_OK;
        }
        // DI_POLLEDDEVICE is a success code, so FAILED() does not catch it; it tells the caller
        // that the device has to be polled instead of sending buffered events.
        if (&property == &DIPROP_BUFFERSIZE)
            return m_script.bufferSizeResult;
        return DIERR_UNSUPPORTED;
    }
    STDMETHOD(Acquire)() override
    {
        ++m_script.acquires;
        return DI_OK;
    }
    STDMETHOD(Unacquire)() override { return DI_OK; }
    STDMETHOD(GetDeviceState)(DWORD size, LPVOID data) override
    {
        // The scripted result is taken before the size is checked, so a call with a wrong size
        // uses up an entry too.
        const HRESULT result = nextReadResult();
        if (FAILED(result))
            return result;
        if (size != sizeof(DIJOYSTATE2))
            return DIERR_INVALIDPARAM;
        // The state is handed over in the DIJOYSTATE2 layout whatever format was set, and data
        // stays untouched when the read fails.
        std::memcpy(data, &m_script.polled, sizeof(DIJOYSTATE2));
        return result;
    }
    STDMETHOD(GetDeviceData)(DWORD size, LPDIDEVICEOBJECTDATA events, LPDWORD count, DWORD) override
    {
        const HRESULT result = nextReadResult();
        if (FAILED(result))
            return result;
        if (size != sizeof(DIDEVICEOBJECTDATA))
            return DIERR_INVALIDPARAM;
        // On entry count is the room in the caller's array, on return the number delivered. With
        // five scripted events and room for three, three are copied, two wait for the next read
        // and count stays 3.
        const DWORD delivered = std::min<DWORD>(*count, static_cast<DWORD>(m_script.events.size()));
        const auto end = m_script.events.begin() + static_cast<std::ptrdiff_t>(delivered);
        std::copy(m_script.events.begin(), end, events);
        // Removing from the front keeps the order and delivers each event once. The copy must come
        // first, as erasing invalidates these iterators.
        m_script.events.erase(m_script.events.begin(), end);
        *count = delivered;
        return result;
    }
    STDMETHOD(SetDataFormat)(LPCDIDATAFORMAT format) override
    {
        ++m_script.dataFormatsSet;
        // Only the pointer is kept, so the format must still exist when a test looks at it. It is
        // recorded even if the scripted result is a failure.
        m_script.dataFormat = format;
        return m_script.dataFormatResult;
    }
    // The interface is abstract, so each method needs a body. E_NOTIMPL turns a call the fake does
    // not play into a visible failure.
    STDMETHOD(SetEventNotification)(HANDLE) override { return E_NOTIMPL; }
    STDMETHOD(SetCooperativeLevel)(HWND, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(GetObjectInfo)(LPDIDEVICEOBJECTINSTANCEW, DWORD, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(GetDeviceInfo)(LPDIDEVICEINSTANCEW) override { return E_NOTIMPL; }
    STDMETHOD(RunControlPanel)(HWND, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(Initialize)(HINSTANCE, DWORD, REFGUID) override { return E_NOTIMPL; }
    STDMETHOD(CreateEffect)(REFGUID, LPCDIEFFECT, LPDIRECTINPUTEFFECT*, LPUNKNOWN) override { return E_NOTIMPL; }
    STDMETHOD(EnumEffects)(LPDIENUMEFFECTSCALLBACKW, LPVOID, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(GetEffectInfo)(LPDIEFFECTINFOW, REFGUID) override { return E_NOTIMPL; }
    STDMETHOD(GetForceFeedbackState)(LPDWORD) override { return E_NOTIMPL; }
    STDMETHOD(SendForceFeedbackCommand)(DWORD) override { return E_NOTIMPL; }
    STDMETHOD(EnumCreatedEffectObjects)(LPDIENUMCREATEDEFFECTOBJECTSCALLBACK, LPVOID, DWORD) override
    {
        return E_NOTIMPL;
    }
    STDMETHOD(Escape)(LPDIEFFESCAPE) override { return E_NOTIMPL; }
    // Nothing to fetch here: GetDeviceState() copies the script's current state directly.
    STDMETHOD(Poll)() override { return DI_OK; }
    STDMETHOD(SendDeviceData)(DWORD, LPCDIDEVICEOBJECTDATA, LPDWORD, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(EnumEffectsInFile)(LPCWSTR, LPDIENUMEFFECTSINFILECALLBACK, LPVOID, DWORD) override
    {
        return E_NOTIMPL;
    }
    STDMETHOD(WriteEffectToFile)(LPCWSTR, DWORD, LPDIFILEEFFECT, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(BuildActionMap)(LPDIACTIONFORMATW, LPCWSTR, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(SetActionMap)(LPDIACTIONFORMATW, LPCWSTR, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(GetImageInfo)(LPDIDEVICEIMAGEINFOHEADERW) override { return E_NOTIMPL; }

private:
    // Checks that the caller set up a DWORD property for the device as a whole. A scripted failure
    // leaves dwData untouched, while a success code other than DI_OK is passed on with the value.
    static HRESULT answerDword(LPDIPROPHEADER header, HRESULT result, DWORD value)
    {
        if (header->dwSize != sizeof(DIPROPDWORD) || header->dwHow != DIPH_DEVICE)
            return DIERR_INVALIDPARAM;
        if (SUCCEEDED(result))
            reinterpret_cast<DIPROPDWORD*>(header)->dwData = value;
        return result;
    }

    // Both read methods draw from this one queue. With two DIERR_INPUTLOST entries, the next two
    // reads fail, whichever kind they are, and the third succeeds.
    HRESULT nextReadResult()
    {
        if (m_script.readResults.empty())
            return DI_OK;
        const HRESULT result = m_script.readResults.front();
        m_script.readResults.pop_front();
        return result;
    }

    ScriptedDevice& m_script;
    // The first reference belongs to the caller of CreateDevice().
    ULONG m_references = 1;
};

// Exists once, as a static object, so Release() only counts and frees nothing at zero. The count
// shows whether the backend's references balance.
class FakeInterface : public IDirectInput8W
{
public:
    FakeDirectInput* owner = nullptr;
    int references = 0;

    STDMETHOD_(HRESULT, QueryInterface)(REFIID, void**) override { return E_NOINTERFACE; }
    STDMETHOD_(ULONG, AddRef)() override { return static_cast<ULONG>(++references); }
    STDMETHOD_(ULONG, Release)() override { return static_cast<ULONG>(--references); }
    STDMETHOD(CreateDevice)(REFGUID instance, LPDIRECTINPUTDEVICE8W* device, LPUNKNOWN) override
    {
        *device = nullptr;
        // GUIDs are compared by value and the first match wins. A script missing from the list
        // yields DIERR_DEVICENOTREG, even if it was listed by an earlier enumeration.
        for (ScriptedDevice* script : owner->attached)
        {
            if (!IsEqualGUID(script->instance, instance))
                continue;
            // Counted before the scripted result, so failed attempts show up as well.
            ++script->creations;
            if (FAILED(script->createResult))
                return script->createResult;
            // A COM method must not throw: out of memory is its result code instead.
            *device = new (std::nothrow) FakeDevice(*script);
            return *device ? DI_OK : E_OUTOFMEMORY;
        }
        return DIERR_DEVICENOTREG;
    }
    STDMETHOD(EnumDevices)(DWORD deviceClass, LPDIENUMDEVICESCALLBACKW callback, LPVOID context,
                           DWORD flags) override
    {
        if (deviceClass != DI8DEVCLASS_GAMECTRL || flags != DIEDFL_ATTACHEDONLY)
            return DIERR_INVALIDPARAM;
        if (FAILED(owner->enumResult))
            return owner->enumResult;
        for (ScriptedDevice* script : owner->attached)
        {
            // Only the size and the instance GUID are filled in. The structure lives for one
            // callback, so the callback has to copy what it wants to keep.
            DIDEVICEINSTANCEW instance{};
            instance.dwSize = sizeof(instance);
            instance.guidInstance = script->instance;
            if (callback(&instance, context) != DIENUM_CONTINUE)
                break;
        }
        return DI_OK;
    }
    STDMETHOD(GetDeviceStatus)(REFGUID) override { return E_NOTIMPL; }
    STDMETHOD(RunControlPanel)(HWND, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(Initialize)(HINSTANCE, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(FindDevice)(REFGUID, LPCWSTR, LPGUID) override { return E_NOTIMPL; }
    STDMETHOD(EnumDevicesBySemantics)(LPCWSTR, LPDIACTIONFORMATW, LPDIENUMDEVICESBYSEMANTICSCBW, LPVOID,
                                      DWORD) override
    {
        return E_NOTIMPL;
    }
    STDMETHOD(ConfigureDevices)(LPDICONFIGUREDEVICESCALLBACK, LPDICONFIGUREDEVICESPARAMSW, DWORD, LPVOID) override
    {
        return E_NOTIMPL;
    }
};

// The create function has no parameter through which a test could pass its fake, so it finds it
// through this object.
FakeInterface fakeInterface;

HRESULT WINAPI createFake(HINSTANCE, DWORD version, REFIID interfaceId, LPVOID* out, LPUNKNOWN)
{
    *out = nullptr;
    if (version != 0x0800 || !IsEqualGUID(interfaceId, IID_IDirectInput8W))
        return DIERR_INVALIDPARAM;
    if (FAILED(fakeInterface.owner->createResult))
        return fakeInterface.owner->createResult;
    // This reference is the caller's to release. It is added only after the checks, so a refused
    // creation leaves the count alone.
    fakeInterface.AddRef();
    *out = &fakeInterface;
    return DI_OK;
}

priv::DirectInputEntry loadFake()
{
    priv::DirectInputEntry entry;
    entry.create = &createFake;
    return entry;
}
} // namespace

// The id becomes the first field of the GUID, the only part that varies. Scripts attached together
// need different ids, or CreateDevice() would find the first for both.
ScriptedDevice::ScriptedDevice(unsigned long id)
    : instance{id, 0x5a4b, 0x4a53, {0x8a, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}}
{
}

DIDEVICEOBJECTINSTANCEW axisObject(const GUID& type, DWORD instance)
{
    DIDEVICEOBJECTINSTANCEW object{};
    object.dwSize = sizeof(object);
    object.guidType = type;
    // The type bits sit in the low byte and the instance number above them: axis 1 gives 0x102.
    // Button 0 and axis 0 thus remain distinct, as 0x004 and 0x002.
    object.dwType = DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(instance);
    return object;
}

DIDEVICEOBJECTINSTANCEW hatObject(DWORD instance)
{
    DIDEVICEOBJECTINSTANCEW object{};
    object.dwSize = sizeof(object);
    object.guidType = GUID_POV;
    object.dwType = DIDFT_POV | DIDFT_MAKEINSTANCE(instance);
    return object;
}

DIDEVICEOBJECTINSTANCEW buttonObject(DWORD instance)
{
    DIDEVICEOBJECTINSTANCEW object{};
    object.dwSize = sizeof(object);
    object.guidType = GUID_Button;
    object.dwType = DIDFT_PSHBUTTON | DIDFT_MAKEINSTANCE(instance);
    return object;
}

DIDEVICEOBJECTDATA deviceEvent(DWORD offset, DWORD data)
{
    // The time stamp and sequence number stay zero.
    DIDEVICEOBJECTDATA event{};
    event.dwOfs = offset;
    event.dwData = data;
    return event;
}

namespace
{
priv::XInputEntry loadNoXInput()
{
    return priv::XInputEntry();
}
} // namespace

// The count belongs to the shared interface, so a fake that is not the installed one reports 0.
int FakeDirectInput::references() const
{
    return fakeInterface.owner == this ? fakeInterface.references : 0;
}

void FakeDirectInput::install()
{
    fakeInterface.owner = this;
    // A reference still held from an earlier fake is no longer counted, and releasing it later
    // would take the count below zero.
    fakeInterface.references = 0;
    priv::JoystickImpl::setDirectInputLoader(&loadFake);
    priv::JoystickImpl::setXInputLoader(&loadNoXInput);
}

// Being static, it removes whichever fake is installed. The devices already created keep working,
// since they refer to their scripts and not to the owner.
void FakeDirectInput::uninstall()
{
    priv::JoystickImpl::setDirectInputLoader(nullptr);
    priv::JoystickImpl::setXInputLoader(nullptr);
    fakeInterface.owner = nullptr;
}
} // namespace zk::test
