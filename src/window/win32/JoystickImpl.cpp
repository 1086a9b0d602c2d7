#include "window/win32/JoystickImpl.hpp"

namespace zk::priv
{
namespace
{
bool lazyUpdates = false;
unsigned long connectionUpdateCount = 0;
} // namespace

void JoystickImpl::initialize()
{
    updateConnections();
}

void JoystickImpl::cleanup()
{
}

bool JoystickImpl::isConnected(unsigned int)
{
    return false;
}

void JoystickImpl::setLazyUpdates(bool status)
{
    lazyUpdates = status;
}

bool JoystickImpl::areLazyUpdatesEnabled()
{
    return lazyUpdates;
}

void JoystickImpl::updateConnections()
{
    ++connectionUpdateCount;
}

unsigned long JoystickImpl::getConnectionUpdateCount()
{
    return connectionUpdateCount;
}

bool JoystickImpl::open(unsigned int)
{
    return false;
}

void JoystickImpl::close()
{
}

JoystickCaps JoystickImpl::getCapabilities() const
{
    return JoystickCaps();
}

JoystickIdentification JoystickImpl::getIdentification() const
{
    return m_identification;
}

JoystickState JoystickImpl::update()
{
    return JoystickState();
}
} // namespace zk::priv
