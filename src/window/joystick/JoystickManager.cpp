#include "joystick/JoystickManager.hpp"

namespace zk::priv
{
JoystickManager& JoystickManager::getInstance()
{
    // A function-local static: built once even with several threads, destroyed at exit.
    static JoystickManager instance;
    return instance;
}

JoystickManager::JoystickManager()
{
    JoystickImpl::initialize();
}

JoystickManager::~JoystickManager()
{
    // NOTE: every slot is closed, not only the connected ones: a device whose first
    // read failed is still open, and it must be released before the backend unloads
    // the code behind it.
    for (Item& item : m_joysticks)
        item.joystick.close();
    JoystickImpl::cleanup();
}

void JoystickManager::update()
{
    for (unsigned int joystick = 0; joystick < Joystick::Count; ++joystick)
    {
        Item& item = m_joysticks[joystick];
        if (item.state.connected)
            refreshOpen(item);
        else
            openIfPlugged(item, joystick);
    }
}

void JoystickManager::refreshOpen(Item& item)
{
    item.state = item.joystick.update();
    if (item.state.connected)
        return;
    // The device has gone: forget it within this same refresh.
    item.joystick.close();
    item.capabilities = JoystickCaps();
    item.state = JoystickState();
    item.identification = JoystickIdentification();
}

void JoystickManager::openIfPlugged(Item& item, unsigned int joystick)
{
    if (!JoystickImpl::isConnected(joystick) || !item.joystick.open(joystick))
        return;
    item.capabilities = item.joystick.getCapabilities();
    item.state = item.joystick.update();
    item.identification = item.joystick.getIdentification();
}

const JoystickState& JoystickManager::getState(unsigned int joystick) const
{
    return m_joysticks[joystick].state;
}

const JoystickCaps& JoystickManager::getCapabilities(unsigned int joystick) const
{
    return m_joysticks[joystick].capabilities;
}

const JoystickIdentification& JoystickManager::getIdentification(unsigned int joystick) const
{
    return m_joysticks[joystick].identification;
}
} // namespace zk::priv
