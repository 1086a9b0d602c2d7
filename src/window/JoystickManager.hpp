#pragma once

#include <zk/NonCopyable.hpp>

#include "window/JoystickImpl.hpp"

namespace zk::priv
{
/// The process-wide view of the eight joystick slots: the last state, capabilities and
/// identification of the device in each, refreshed on request from the platform backend.
/// Not synchronised: used from the thread that drives the windows.
class JoystickManager : NonCopyable
{
public:
    static JoystickManager& getInstance();

    /// Reads the open devices, closes the ones that went away and opens the new ones.
    void update();

    /// The slot's state after the last update; index 0 to Joystick::Count - 1.
    const JoystickState& getState(unsigned int index) const;

private:
    struct Item
    {
        JoystickImpl joystick;
        JoystickState state;
        JoystickCaps capabilities;
        JoystickIdentification identification;
    };

    JoystickManager();
    ~JoystickManager();

    void refresh(unsigned int index);

    Item m_joysticks[Joystick::Count];
};
} // namespace zk::priv
