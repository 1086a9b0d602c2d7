/*
 * Answers the public joystick queries from the records the manager keeps, and passes update() on
 * to refresh them. Each query tests its slot, axis or button number before indexing, because the
 * manager's arrays are not checked; a number out of range gives false, zero or a default
 * identification.
 */
#include "joystick/JoystickManager.hpp"

#include <zk/Joystick.hpp>

namespace zk
{
namespace
{
const priv::JoystickManager& manager()
{
    return priv::JoystickManager::getInstance();
}

bool isSlot(unsigned int joystick)
{
    return joystick < Joystick::Count;
}

bool isAxis(Joystick::Axis axis)
{
    // A negative value turns into a huge unsigned one, so this single comparison rejects both ends
    // of the range.
    return static_cast<unsigned int>(axis) < Joystick::AxisCount;
}
} // namespace

JoystickIdentification::JoystickIdentification() : name("No Joystick") {}

bool Joystick::isConnected(unsigned int joystick)
{
    return isSlot(joystick) && manager().getState(joystick).connected;
}

unsigned int Joystick::getButtonCount(unsigned int joystick)
{
    return isSlot(joystick) ? manager().getCapabilities(joystick).buttonCount : 0;
}

bool Joystick::hasAxis(unsigned int joystick, Axis axis)
{
    return isSlot(joystick) && isAxis(axis) && manager().getCapabilities(joystick).axes[axis];
}

bool Joystick::isButtonPressed(unsigned int joystick, unsigned int button)
{
    return isSlot(joystick) && button < ButtonCount && manager().getState(joystick).buttons[button];
}

float Joystick::getAxisPosition(unsigned int joystick, Axis axis)
{
    return isSlot(joystick) && isAxis(axis) ? manager().getState(joystick).axes[axis] : 0.f;
}

JoystickIdentification Joystick::getIdentification(unsigned int joystick)
{
    return isSlot(joystick) ? manager().getIdentification(joystick) : JoystickIdentification();
}

void Joystick::update()
{
    priv::JoystickManager::getInstance().update();
}
} // namespace zk
