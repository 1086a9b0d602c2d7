#pragma once

#include "window/JoystickImpl.hpp"

namespace zk::priv
{
/// The platform object behind one joystick slot.
///
/// NOTE: this backend does not read any device yet: every slot reports no joystick. The
/// interface is the one the manager and the window code use, so a real backend replaces
/// this file and its source without touching them.
class JoystickImpl
{
public:
    static void initialize();
    static void cleanup();
    static bool isConnected(unsigned int index);

    /// While windows exist, connection checks trust the last census and wait for the
    /// windows' device notifications instead of probing on their own.
    static void setLazyUpdates(bool status);
    static bool areLazyUpdatesEnabled();

    /// Takes a fresh census of the attached devices.
    static void updateConnections();
    /// How many censuses have run in this process (read by tests of the window code).
    static unsigned long getConnectionUpdateCount();

    bool open(unsigned int index);
    void close();
    JoystickCaps getCapabilities() const;
    JoystickIdentification getIdentification() const;
    JoystickState update();

private:
    JoystickIdentification m_identification;
};
} // namespace zk::priv
