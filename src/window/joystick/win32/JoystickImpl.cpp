/*
 * Runs one joystick slot on Windows and the state that all slots share. initialize() settles on
 * DirectInput or winmm and takes a census of attached devices; the manager then asks
 * isConnected(), calls open(), and calls update() at each refresh until a read reports the device
 * gone, when it calls close(). The shared directInput pointer is the switch between the two paths:
 * non-null means DirectInput, null means winmm. A slot that holds an XInput controller is told
 * apart by its own m_xinputUser.
 */
#include "joystick/win32/JoystickImpl.hpp"

#include "joystick/win32/DirectInputLoader.hpp"
#include "joystick/win32/JoystickBackendState.hpp"
#include "joystick/win32/JoystickHat.hpp"
#include "joystick/win32/JoystickRegistryName.hpp"
#include "joystick/win32/XInputLoader.hpp"

#include <zk/Clock.hpp>
#include <zk/Err.hpp>

#include <algorithm>
#include <memory>
#include <ostream>
#include <utility>

namespace zk::priv
{
namespace
{
// Built during static initialisation, so the connection cache counts from process start.
const Clock processClock;

Time processTime()
{
    return processClock.getElapsedTime();
}

WinmmJoystickFunctions systemWinmm()
{
    WinmmJoystickFunctions functions;
    functions.getPosEx = &joyGetPosEx;
    functions.getDevCaps = &joyGetDevCapsW;
    return functions;
}

JoystickBackendState makeBackendState()
{
    JoystickBackendState state;
    state.winmm = systemWinmm();
    state.loadDirectInput = &loadSystemDirectInput;
    state.loadXInput = &loadSystemXInput;
    state.now = &processTime;
    return state;
}

// Every axis, the buttons, and the hat either as a continuous angle or in steps.
constexpr DWORD readWithContinuousHat = JOY_RETURNX | JOY_RETURNY | JOY_RETURNZ | JOY_RETURNR | JOY_RETURNU |
                                        JOY_RETURNV | JOY_RETURNBUTTONS | JOY_RETURNPOVCTS;
constexpr DWORD readWithSteppedHat = JOY_RETURNALL;

// NOTE: winmm reports min = max = 0 for an axis the device lacks, and a range whose
// maximum lies below its minimum means nothing either: scaling them would divide by
// zero or by a wrapped range, so they read 0.
float scaleWinmmAxis(bool present, DWORD position, UINT minimum, UINT maximum)
{
    if (!present || maximum <= minimum)
        return 0.f;
    // The sum is taken in 64 bits because two large UINT limits could wrap. The result runs from
    // -100 to 100: with limits 0 and 65535 the middle is 32767.5, so position 65535 gives 32767.5
    // * 200 / 65535 = 100 and position 0 gives -100.
    const float middle = static_cast<float>(static_cast<Uint64>(minimum) + maximum) * 0.5f;
    const float range = static_cast<float>(maximum - minimum);
    return (static_cast<float>(position) - middle) * 200.f / range;
}

// Null when the window cannot hear of devices (it has said why on err()).
std::unique_ptr<DeviceNotifierWin32> listeningNotifier()
{
    auto notifier = std::make_unique<DeviceNotifierWin32>();
    // A notifier that failed to register is destroyed on return, which also removes any window it
    // made.
    return notifier->isListening() ? std::move(notifier) : nullptr;
}

void freeDirectInputModule(JoystickBackendState& backend)
{
    if (backend.dinput8Module)
        FreeLibrary(backend.dinput8Module);
    // Clearing the handle lets this run again harmlessly: cleanup() calls it even when
    // initialize() has already freed the module.
    backend.dinput8Module = nullptr;
}
} // namespace

JoystickBackendState& joystickBackend()
{
    // Built on first use, so a manager made during another file's static
    // initialisation still finds it ready.
    static JoystickBackendState state = makeBackendState();
    return state;
}

JoystickImpl::JoystickImpl()
{
    // Zero is a real offset in DirectInput's state structure (its X axis), so it could not mark an
    // entry as unset; -1 can.
    std::fill(std::begin(m_axisOffsets), std::end(m_axisOffsets), -1);
    std::fill(std::begin(m_buttonOffsets), std::end(m_buttonOffsets), -1);
}

JoystickImpl::~JoystickImpl()
{
    close();
}

void JoystickImpl::initialize()
{
    JoystickBackendState& backend = joystickBackend();
    const DirectInputEntry entry = backend.loadDirectInput();
    backend.dinput8Module = entry.module;
    if (entry.create)
    {
        const HRESULT result = entry.create(GetModuleHandleW(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8W,
                                            reinterpret_cast<void**>(&backend.directInput), nullptr);
        if (FAILED(result))
        {
            // The other methods choose their path by this pointer, so it must be null for the
            // winmm fallback to take over.
            backend.directInput = nullptr;
            freeDirectInputModule(backend);
            err() << "Failed to initialize DirectInput: " << result << std::endl;
        }
    }
    else
    {
        // A loader may return a module without a creation function; the module is of no use then
        // and is let go at once.
        freeDirectInputModule(backend);
    }

    if (!backend.directInput)
        err() << "DirectInput not available, falling back to Windows joystick API" << std::endl;
    else
        loadXInput();

    // The census comes last because it goes through whichever service was chosen above.
    updateConnections();
}

void JoystickImpl::cleanup()
{
    JoystickBackendState& backend = joystickBackend();
    // The interface's code lives in the DLL, so it is released before the module is freed further
    // down.
    if (backend.directInput)
        backend.directInput->Release();
    backend.directInput = nullptr;
    // The records name devices of the interface just released.
    backend.deviceList.clear();
    freeDirectInputModule(backend);
    if (backend.xinputModule)
        FreeLibrary(backend.xinputModule);
    backend.xinputModule = nullptr;
    // This pointer leads into the module just freed; once null, usesXInput() reports false and
    // nothing calls through it.
    backend.xinputGetState = nullptr;
}

bool JoystickImpl::usesDirectInput()
{
    return joystickBackend().directInput != nullptr;
}

bool JoystickImpl::usesXInput()
{
    return joystickBackend().xinputGetState != nullptr;
}

void JoystickImpl::setLazyUpdates(bool status)
{
    JoystickBackendState& backend = joystickBackend();
    // Switching on twice keeps the notifier that is already listening. After a failed attempt the
    // pointer is still null, so the next call tries again.
    if (!status)
        backend.notifier.reset();
    else if (!backend.notifier)
        backend.notifier = listeningNotifier();
    // The cache can be trusted only while news of arrivals comes in.
    backend.lazyUpdates = backend.notifier != nullptr;
}

void JoystickImpl::setWinmmFunctions(const WinmmJoystickFunctions* functions)
{
    joystickBackend().winmm = functions ? *functions : systemWinmm();
}

void JoystickImpl::setDirectInputLoader(DirectInputLoader loader)
{
    joystickBackend().loadDirectInput = loader ? loader : &loadSystemDirectInput;
}

void JoystickImpl::setXInputLoader(XInputLoader loader)
{
    joystickBackend().loadXInput = loader ? loader : &loadSystemXInput;
}

void JoystickImpl::setTimeSource(TimeSource source)
{
    joystickBackend().now = source ? source : &processTime;
}

bool JoystickImpl::isConnected(unsigned int index)
{
    JoystickBackendState& backend = joystickBackend();
    if (index >= Joystick::Count)
        return false;
    if (backend.directInput)
    {
        const int slot = static_cast<int>(index);
        // A record still waiting for a slot carries Joystick::Count as its index, which the range
        // check above has excluded, so it never matches here.
        return std::any_of(backend.deviceList.begin(), backend.deviceList.end(),
                           [slot](const DeviceRecord& record) { return record.index == slot; });
    }
    ConnectionCacheEntry& entry = backend.connectionCache[index];
    // Only an entry older than the delay is probed again: one probed at 1000 ms still answers from
    // the cache at 1500 ms and is renewed at 1501 ms. In lazy mode the notifier's censuses renew
    // the entries instead.
    if (!backend.lazyUpdates && backend.now() - entry.probed > connectionRecheckDelay)
        probeWinmm(index);
    return entry.connected;
}

void JoystickImpl::updateConnections()
{
    // The census rewrites records that other threads may be reading through the manager, so a
    // caller running beside them must hold the manager's mutex, as the notifier's window procedure
    // does.
    ++joystickBackend().connectionUpdates;
    if (joystickBackend().directInput)
    {
        updateConnectionsDirectInput();
        return;
    }
    for (unsigned int index = 0; index < Joystick::Count; ++index)
        probeWinmm(index);
}

bool JoystickImpl::open(unsigned int index)
{
    return joystickBackend().directInput ? openDirectInput(index) : openWinmm(index);
}

void JoystickImpl::close()
{
    // The winmm path and XInput hold nothing open.
    if (m_device)
        releaseDevice();
    // Without this reset, a slot reused for a DirectInput device could still be read as the XInput
    // controller that left it.
    m_xinputUser = -1;
}

JoystickCaps JoystickImpl::getCapabilities() const
{
    // This test comes before the directInput one because XInput controllers are used while
    // DirectInput is up, and would otherwise be described as DirectInput devices.
    if (m_xinputUser >= 0)
        return xinputCapabilities();
    return joystickBackend().directInput ? getCapabilitiesDirectInput() : getCapabilitiesWinmm();
}

JoystickIdentification JoystickImpl::getIdentification() const
{
    return m_identification;
}

JoystickState JoystickImpl::update()
{
    if (!joystickBackend().directInput)
        return updateWinmm();
    if (m_xinputUser >= 0)
        return updateXInput();
    // Buffered devices keep a running state that events are applied to; the others are read by
    // polling.
    return m_buffered ? updateDirectInputBuffered() : updateDirectInputPolled();
}

bool JoystickImpl::probeWinmm(unsigned int index)
{
    JoystickBackendState& backend = joystickBackend();
    JOYINFOEX info{};
    info.dwSize = sizeof(info);
    // No position data is requested, since only the success of the call matters.
    info.dwFlags = 0;
    ConnectionCacheEntry& entry = backend.connectionCache[index];
    entry.connected = backend.winmm.getPosEx(index, &info) == JOYERR_NOERROR;
    // Failed probes are stamped too, so an empty slot is also left alone until the delay has
    // passed.
    entry.probed = backend.now();
    return entry.connected;
}

bool JoystickImpl::openWinmm(unsigned int index)
{
    // The index and the capabilities filled in below are what updateWinmm() works from, so a slot
    // must be opened before it is read.
    m_index = index;
    if (joystickBackend().winmm.getDevCaps(index, &m_caps, sizeof(m_caps)) != JOYERR_NOERROR)
        return false;
    m_identification.name = joystickRegistryName(index, m_caps.szRegKey);
    m_identification.vendorId = m_caps.wMid;
    m_identification.productId = m_caps.wPid;
    return true;
}

JoystickCaps JoystickImpl::getCapabilitiesWinmm() const
{
    JoystickCaps caps;
    // The driver's count may exceed what JoystickState has room for, so it is capped at
    // ButtonCount.
    caps.buttonCount = std::min<unsigned int>(m_caps.wNumButtons, Joystick::ButtonCount);
    // winmm has capability flags for the other axes but none for X and Y, which are taken as
    // present.
    caps.axes[Joystick::X] = true;
    caps.axes[Joystick::Y] = true;
    caps.axes[Joystick::Z] = (m_caps.wCaps & JOYCAPS_HASZ) != 0;
    caps.axes[Joystick::R] = (m_caps.wCaps & JOYCAPS_HASR) != 0;
    caps.axes[Joystick::U] = (m_caps.wCaps & JOYCAPS_HASU) != 0;
    caps.axes[Joystick::V] = (m_caps.wCaps & JOYCAPS_HASV) != 0;
    caps.axes[Joystick::PovX] = (m_caps.wCaps & JOYCAPS_HASPOV) != 0;
    caps.axes[Joystick::PovY] = caps.axes[Joystick::PovX];
    return caps;
}

JoystickState JoystickImpl::updateWinmm()
{
    JoystickState state;
    JOYINFOEX position{};
    position.dwSize = sizeof(position);
    // The continuous angle is requested only from devices that declare support for it.
    position.dwFlags = (m_caps.wCaps & JOYCAPS_POVCTS) ? readWithContinuousHat : readWithSteppedHat;
    // A failed read returns the state with connected unset, which the manager takes as the device
    // having gone: it closes the slot in the same refresh.
    if (joystickBackend().winmm.getPosEx(m_index, &position) != JOYERR_NOERROR)
        return state;

    const JoystickCaps caps = getCapabilitiesWinmm();
    state.connected = true;
    state.axes[Joystick::X] = scaleWinmmAxis(caps.axes[Joystick::X], position.dwXpos, m_caps.wXmin, m_caps.wXmax);
    state.axes[Joystick::Y] = scaleWinmmAxis(caps.axes[Joystick::Y], position.dwYpos, m_caps.wYmin, m_caps.wYmax);
    state.axes[Joystick::Z] = scaleWinmmAxis(caps.axes[Joystick::Z], position.dwZpos, m_caps.wZmin, m_caps.wZmax);
    state.axes[Joystick::R] = scaleWinmmAxis(caps.axes[Joystick::R], position.dwRpos, m_caps.wRmin, m_caps.wRmax);
    state.axes[Joystick::U] = scaleWinmmAxis(caps.axes[Joystick::U], position.dwUpos, m_caps.wUmin, m_caps.wUmax);
    state.axes[Joystick::V] = scaleWinmmAxis(caps.axes[Joystick::V], position.dwVpos, m_caps.wVmin, m_caps.wVmax);

    // The centred value is not an angle and must be caught first. Other values are hundredths of a
    // degree clockwise from up: 9000 / 18000 * pi is a quarter turn, giving PovX 100 and PovY
    // about 0.
    if (position.dwPOV == JOY_POVCENTERED)
        setHatCentred(state);
    else
        setHatAngle(state, static_cast<float>(position.dwPOV) / 18000.f * hatPi);

    // Each button is one bit of a 32-bit mask, button 3 being tested with 8. The shift is defined
    // only while ButtonCount is at most 32.
    for (unsigned int button = 0; button < Joystick::ButtonCount; ++button)
        state.buttons[button] = (position.dwButtons & (1u << button)) != 0;
    return state;
}
} // namespace zk::priv
