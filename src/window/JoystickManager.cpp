#include "window/JoystickManager.hpp"

namespace zk::priv
{
JoystickManager& JoystickManager::getInstance()
{
    static JoystickManager instance;
    return instance;
}

JoystickManager::JoystickManager()
{
    JoystickImpl::initialize();
}

JoystickManager::~JoystickManager()
{
    for (Item& item : m_joysticks)
    {
        if (item.state.connected)
            item.joystick.close();
    }
    JoystickImpl::cleanup();
}

void JoystickManager::update()
{
    for (unsigned int index = 0; index < Joystick::Count; ++index)
        refresh(index);
}

void JoystickManager::refresh(unsigned int index)
{
    Item& item = m_joysticks[index];
    if (item.state.connected)
    {
        item.state = item.joystick.update();
        if (!item.state.connected)
        {
            // Gone: forget the device within this refresh; a new one is looked for next time.
            item.joystick.close();
            item.capabilities = JoystickCaps();
            item.state = JoystickState();
            item.identification = JoystickIdentification();
        }
    }
    else if (JoystickImpl::isConnected(index) && item.joystick.open(index))
    {
        item.capabilities = item.joystick.getCapabilities();
        item.state = item.joystick.update();
        item.identification = item.joystick.getIdentification();
    }
}

const JoystickState& JoystickManager::getState(unsigned int index) const
{
    return m_joysticks[index].state;
}
} // namespace zk::priv
