#pragma once

#include "joystick/JoystickImpl.hpp"

#include <zk/Joystick.hpp>
#include <zk/Mutex.hpp>
#include <zk/NonCopyable.hpp>

namespace zk::priv
{
/// The process-wide view of the eight joystick slots: the last state, capabilities and
/// identification of each, refreshed from the platform backend on request. Windows,
/// which may live on several threads, refresh and read it holding getMutex(); the public
/// Joystick functions do not: call those from one thread.
class JoystickManager : NonCopyable
{
public:
    /// The process's manager, built (and the backend brought up) on first use.
    static JoystickManager& getInstance();

    /// Brings the backend up. Only one manager may exist at a time, since they share
    /// the backend; outside tests, use getInstance.
    JoystickManager();
    ~JoystickManager();

    /// For each slot in order: reads an open device (closing it when it has gone),
    /// or opens a device the backend reports in an empty slot.
    void update();

    /// As of the last update; no device access. The index must be below Joystick::Count.
    const JoystickState& getState(unsigned int joystick) const;
    const JoystickCaps& getCapabilities(unsigned int joystick) const;
    const JoystickIdentification& getIdentification(unsigned int joystick) const;

    /// Held by whoever refreshes or reads the manager from a window.
    Mutex& getMutex() { return m_mutex; }

private:
    struct Item
    {
        JoystickImpl joystick;
        JoystickState state;
        JoystickCaps capabilities;
        JoystickIdentification identification;
    };

    void refreshOpen(Item& item);
    static void openIfPlugged(Item& item, unsigned int joystick);

    Item m_joysticks[Joystick::Count];
    Mutex m_mutex;
};
} // namespace zk::priv
