/*
 * Checks what the process-wide joystick manager reports when no device is attached, and what
 * default-constructed joystick records hold. The first test refreshes the shared manager and walks
 * its slots; the second needs no manager, as it inspects fresh records only.
 */
#include "joystick/JoystickManager.hpp"

#include <gtest/gtest.h>

namespace
{
using zk::JoystickState;
using zk::priv::JoystickManager;

TEST(JoystickManager, WithNoJoystickEverySlotStaysDisconnectedAtRest)
{
    JoystickManager& manager = JoystickManager::getInstance();
    manager.update();
    for (unsigned int slot = 0; slot < zk::Joystick::Count; ++slot)
    {
        const JoystickState& state = manager.getState(slot);
        EXPECT_FALSE(state.connected) << "slot " << slot;
        for (float axis : state.axes)
            EXPECT_EQ(axis, 0.f) << "slot " << slot;
        for (bool button : state.buttons)
            EXPECT_FALSE(button) << "slot " << slot;
    }
    // Compared by address: a second call must yield the very object that was refreshed above.
    EXPECT_EQ(&JoystickManager::getInstance(), &manager);
}

TEST(JoystickRecords, DefaultsAreAnEmptySlot)
{
    const zk::JoystickIdentification identification;
    EXPECT_EQ(identification.name, zk::String("No Joystick"));
    EXPECT_EQ(identification.vendorId, 0u);
    EXPECT_EQ(identification.productId, 0u);
    const zk::JoystickCaps caps;
    EXPECT_EQ(caps.buttonCount, 0u);
    for (bool axis : caps.axes)
        EXPECT_FALSE(axis);
}
} // namespace
