#pragma once

#include <zk/Config.hpp>
#include <zk/String.hpp>

namespace zk
{
/// Who made a joystick and what it is called.
struct ZK_WINDOW_API JoystickIdentification
{
    /// "No Joystick", with no vendor or product.
    JoystickIdentification();

    String name;          ///< the name the system shows for the device
    Uint32 vendorId = 0;  ///< USB vendor identifier, 0 when the device reports none
    Uint32 productId = 0; ///< USB product identifier, 0 when the device reports none
};

/// The eight joystick slots, read through the process-wide joystick manager. Every query
/// answers from the last refresh; update() refreshes all slots at once. An index out of
/// range reads as an empty slot.
///
/// Game controllers come through DirectInput, or winmm where the system has no
/// DirectInput. Beside DirectInput, the XInput controllers (the gamepads of Xbox kind) are
/// read through XInput, each in a slot of its own and named "XInput Controller 1" to
/// "XInput Controller 4" after the player number its light shows, with no vendor or
/// product: DirectInput's view of them is left out, so that none is reported twice. Their
/// 10 buttons are 0 A, 1 B, 2 X, 3 Y, 4 left shoulder, 5 right shoulder, 6 Back, 7 Start,
/// 8 left stick pressed, 9 right stick pressed; their axes are X and Y the left stick, U
/// and V the right stick (Y and V positive downwards, as on every other joystick), Z the
/// left trigger and R the right trigger (0 released to 100 pulled), and PovX and PovY the
/// D-pad as a hat.
class ZK_WINDOW_API Joystick
{
public:
    static constexpr unsigned int Count = 8;        ///< slots, numbered 0 to 7
    static constexpr unsigned int ButtonCount = 32; ///< buttons per joystick
    static constexpr unsigned int AxisCount = 8;    ///< axes per joystick

    /// Axis numbers, used as indices everywhere. PovX and PovY carry the hat as a
    /// direction of length 100, or (0, 0) when it is centred.
    enum Axis
    {
        X,    ///< main stick, horizontal
        Y,    ///< main stick, vertical
        Z,    ///< third axis
        R,    ///< fourth axis
        U,    ///< fifth axis
        V,    ///< sixth axis
        PovX, ///< hat, horizontal
        PovY  ///< hat, vertical
    };

    /// Whether a device is open in the slot.
    static bool isConnected(unsigned int joystick);
    /// The number of buttons of the device in the slot; 0 for an empty slot.
    static unsigned int getButtonCount(unsigned int joystick);
    /// Whether the device in the slot has the axis; false for an empty slot.
    static bool hasAxis(unsigned int joystick, Axis axis);
    /// Whether the button is held; false for an empty slot or a button out of range.
    static bool isButtonPressed(unsigned int joystick, unsigned int button);
    /// The axis position, from -100 to 100; 0 for an empty slot or an axis out of range.
    static float getAxisPosition(unsigned int joystick, Axis axis);
    /// Name, vendor and product of the device; JoystickIdentification() for an empty slot.
    static JoystickIdentification getIdentification(unsigned int joystick);

    /// Reads every open device, closes the ones that went away and opens new ones. While
    /// the program has library windows (its own or attached), the system's news of a
    /// device plugged in arrives through their thread's message loop.
    static void update();
};

/// One joystick's buttons and axes as last read.
struct JoystickState
{
    bool connected = false;                   ///< a device is open in the slot
    float axes[Joystick::AxisCount] = {};     ///< indexed by Joystick::Axis, -100 to 100
    bool buttons[Joystick::ButtonCount] = {}; ///< true while pressed
};

/// What a joystick offers, read when it was opened.
struct JoystickCaps
{
    unsigned int buttonCount = 0;        ///< at most Joystick::ButtonCount
    bool axes[Joystick::AxisCount] = {}; ///< indexed by Joystick::Axis
};
} // namespace zk
