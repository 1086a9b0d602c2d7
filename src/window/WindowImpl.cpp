#include "WindowImpl.hpp"

#include "joystick/JoystickManager.hpp"

#include <zk/Lock.hpp>

#include <cmath>

#if defined(_WIN32)
#include "win32/WindowImplWin32.hpp"
using PlatformWindowImpl = zk::priv::WindowImplWin32;
#endif

namespace zk::priv
{
std::unique_ptr<WindowImpl> WindowImpl::create(VideoMode mode, const String& title, Uint32 style,
                                               const ContextSettings& settings)
{
    return std::make_unique<PlatformWindowImpl>(mode, title, style, settings);
}

std::unique_ptr<WindowImpl> WindowImpl::create(WindowHandle handle)
{
    return std::make_unique<PlatformWindowImpl>(handle);
}

WindowImpl::WindowImpl()
{
    // Usually the first use of the manager in the process, which brings the joystick
    // backend up as well.
    JoystickManager& joysticks = JoystickManager::getInstance();
    Lock lock(joysticks.getMutex());
    joysticks.update();
    for (unsigned int index = 0; index < Joystick::Count; ++index)
    {
        m_joystickStates[index] = joysticks.getState(index);
        for (float& axis : m_previousAxes[index])
            axis = 0.f;
    }
}

WindowImpl::~WindowImpl() = default;

void WindowImpl::processJoystickEvents()
{
    JoystickManager& joysticks = JoystickManager::getInstance();
    Lock lock(joysticks.getMutex());
    joysticks.update();
    for (unsigned int index = 0; index < Joystick::Count; ++index)
    {
        const JoystickState& current = joysticks.getState(index);
        queueJoystickChanges(index, current, joysticks.getCapabilities(index));
        m_joystickStates[index] = current;
    }
}

void WindowImpl::queueJoystickChanges(unsigned int index, const JoystickState& current, const JoystickCaps& caps)
{
    const JoystickState& previous = m_joystickStates[index];
    Event event{};
    if (previous.connected != current.connected)
    {
        event.type = current.connected ? EventType::JoystickConnected : EventType::JoystickDisconnected;
        event.joystickConnect.joystickId = index;
        pushEvent(event);
    }
    // An unplugged device gets its disconnect event and nothing more: buttons it held give no
    // release.
    if (!current.connected)
        return;

    for (unsigned int axis = 0; axis < Joystick::AxisCount; ++axis)
    {
        float& last = m_previousAxes[index][axis];
        const float position = current.axes[axis];
        if (!caps.axes[axis] || std::fabs(position - last) < m_joystickThreshold)
            continue;
        // Updated only when an event goes out, so slow drift adds up: with a threshold of 0.1,
        // moves to 0.06 and then 0.12 give one event, at 0.12.
        last = position;
        event.type = EventType::JoystickMoved;
        event.joystickMove = JoystickMoveEvent{index, axis, position};
        pushEvent(event);
    }

    // A device that just arrived reports only the buttons it holds down.
    for (unsigned int button = 0; button < caps.buttonCount && button < Joystick::ButtonCount; ++button)
    {
        const bool wasPressed = previous.connected && previous.buttons[button];
        if (wasPressed == current.buttons[button])
            continue;
        event.type = current.buttons[button] ? EventType::JoystickButtonPressed : EventType::JoystickButtonReleased;
        event.joystickButton = JoystickButtonEvent{index, button};
        pushEvent(event);
    }
}

void WindowImpl::pushEvent(const Event& event)
{
    if (m_events.size() >= maxQueuedEvents)
        m_events.pop_front();
    m_events.push_back(event);
}

void WindowImpl::notifyResize(Vector2u size) const
{
    if (m_resizeListener)
        m_resizeListener(size);
}

void WindowImpl::notifyDestroy() const
{
    if (m_destroyListener)
        m_destroyListener();
}

void WindowImpl::forgetListeners()
{
    m_resizeListener = nullptr;
    m_destroyListener = nullptr;
}

bool WindowImpl::popEvent(Event& event)
{
    if (m_events.empty())
        return false;
    event = m_events.front();
    m_events.pop_front();
    return true;
}
} // namespace zk::priv
