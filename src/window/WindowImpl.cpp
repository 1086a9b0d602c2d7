#include "window/WindowImpl.hpp"

#include "window/JoystickManager.hpp"

#if defined(_WIN32)
#include "window/win32/WindowImplWin32.hpp"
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
    joysticks.update();
    for (unsigned int index = 0; index < Joystick::Count; ++index)
    {
        m_joystickStates[index] = joysticks.getState(index);
        for (float& axis : m_previousAxes[index])
            axis = 0.f;
    }
}

WindowImpl::~WindowImpl() = default;

void WindowImpl::pushEvent(const Event& event)
{
    if (m_events.size() >= maxQueuedEvents)
        m_events.pop_front();
    m_events.push_back(event);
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
