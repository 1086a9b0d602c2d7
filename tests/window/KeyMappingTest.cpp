/*
 * Checks the translation between Windows key messages, the library's keys and the physical key
 * positions, in both directions and without any real input. The first half packs scan codes into
 * lParam values with keyFlags and feeds them to virtualKeyToKey and scanCodeToScancode, first for
 * named keys and then for a whole table of codes. The second half goes from a key or a position to
 * the virtual key whose state can be asked, with a layout function passed in as an argument. Its
 * last test joins both directions by turning positions into scan codes and back. The tests share
 * only constant tables, so they can run in any order.
 */
#include "win32/KeyMapping.hpp"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace
{
using zk::Key;
using zk::Scancode;
using zk::priv::scanCodeToScancode;
using zk::priv::virtualKeyToKey;

// A key message's lParam as the system builds it: repeat count 1, the scan code in bits
// 16 to 23 and the extended flag in bit 24.
LPARAM keyFlags(UINT scanCode, bool extended = false)
{
    // The scan code must fit in eight bits, or it would spill into the extended flag. For example
    // keyFlags(0x1D, true), right Control, is 1 | 0x1D0000 | 0x1000000 = 0x11D0001, while the left
    // one without the flag is 0x1D0001.
    return static_cast<LPARAM>(1 | (scanCode << 16) | (extended ? (1u << 24) : 0u));
}

// One key message with the two answers expected for it. They are kept apart because a key and a
// position can disagree: the keypad's Enter is Key::Enter by meaning but Scancode::NumpadEnter by
// position.
struct KeyCase
{
    // Becomes the end of the test's name, so it must be unique within the suite and made of
    // letters and digits.
    std::string name;
    // The wParam as a key message carries it. Shift, Control and Alt come as VK_SHIFT, VK_CONTROL
    // and VK_MENU, which do not tell the side; that has to be found from the flags.
    WPARAM virtualKey;
    // Decides the side of a modifier: both Shifts differ by scan code (0x2A and 0x36), both
    // Controls and both Alts only by the extended flag.
    LPARAM flags;
    // Key::Unknown is a proper expectation here: Caps Lock or F16 has a position but no Key.
    Key code;
    // Follows the place on the keyboard, so VK_INSERT with the plain code 0x52 is Numpad0 and with
    // the extended flag Insert.
    Scancode scancode;
};

// Holds no state; it only ties the parameter type to the suite.
class KeyMessageMapping : public ::testing::TestWithParam<KeyCase>
{
};

// Both functions get the same message, so each case also shows that meaning and position are
// worked out independently of each other.
TEST_P(KeyMessageMapping, GivesTheKeyAndItsPosition)
{
    const KeyCase& c = GetParam();
    // Compared as ints, so that a failure prints the numbers of the two enumerators.
    EXPECT_EQ(static_cast<int>(virtualKeyToKey(c.virtualKey, c.flags)), static_cast<int>(c.code));
    // The virtual key is passed too because a message may carry scan code 0. In the SynthesisedA
    // case the flags are just 1, the repeat count, and the position can come only from 'A'.
    EXPECT_EQ(static_cast<int>(scanCodeToScancode(c.virtualKey, c.flags)), static_cast<int>(c.scancode));
}

// The keys as a US keyboard sends them.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, KeyMessageMapping,
    ::testing::Values(
        KeyCase{"LetterA", 'A', keyFlags(0x1E), Key::A, Scancode::A},
        KeyCase{"LetterZ", 'Z', keyFlags(0x2C), Key::Z, Scancode::Z},
        KeyCase{"Digit0", '0', keyFlags(0x0B), Key::Num0, Scancode::Num0},
        KeyCase{"Digit9", '9', keyFlags(0x0A), Key::Num9, Scancode::Num9},
        KeyCase{"LeftShift", VK_SHIFT, keyFlags(0x2A), Key::LShift, Scancode::LShift},
        KeyCase{"RightShift", VK_SHIFT, keyFlags(0x36), Key::RShift, Scancode::RShift},
        KeyCase{"LeftControl", VK_CONTROL, keyFlags(0x1D), Key::LControl, Scancode::LControl},
        KeyCase{"RightControl", VK_CONTROL, keyFlags(0x1D, true), Key::RControl, Scancode::RControl},
        KeyCase{"LeftAlt", VK_MENU, keyFlags(0x38), Key::LAlt, Scancode::LAlt},
        KeyCase{"RightAlt", VK_MENU, keyFlags(0x38, true), Key::RAlt, Scancode::RAlt},
        KeyCase{"LeftWindows", VK_LWIN, keyFlags(0x5B, true), Key::LSystem, Scancode::LSystem},
        KeyCase{"RightWindows", VK_RWIN, keyFlags(0x5C, true), Key::RSystem, Scancode::RSystem},
        KeyCase{"Applications", VK_APPS, keyFlags(0x5D, true), Key::Menu, Scancode::Application},
        KeyCase{"Enter", VK_RETURN, keyFlags(0x1C), Key::Enter, Scancode::Enter},
        KeyCase{"KeypadEnter", VK_RETURN, keyFlags(0x1C, true), Key::Enter, Scancode::NumpadEnter},
        KeyCase{"Insert", VK_INSERT, keyFlags(0x52, true), Key::Insert, Scancode::Insert},
        KeyCase{"KeypadZeroWithoutNumLock", VK_INSERT, keyFlags(0x52), Key::Insert, Scancode::Numpad0},
        KeyCase{"KeypadZero", VK_NUMPAD0, keyFlags(0x52), Key::Numpad0, Scancode::Numpad0},
        KeyCase{"KeypadNine", VK_NUMPAD9, keyFlags(0x49), Key::Numpad9, Scancode::Numpad9},
        KeyCase{"ArrowUp", VK_UP, keyFlags(0x48, true), Key::Up, Scancode::Up},
        KeyCase{"KeypadArrowUp", VK_UP, keyFlags(0x48), Key::Up, Scancode::Numpad8},
        KeyCase{"KeypadDivide", VK_DIVIDE, keyFlags(0x35, true), Key::Divide, Scancode::NumpadDivide},
        KeyCase{"KeypadMultiply", VK_MULTIPLY, keyFlags(0x37), Key::Multiply, Scancode::NumpadMultiply},
        KeyCase{"KeypadMinus", VK_SUBTRACT, keyFlags(0x4A), Key::Subtract, Scancode::NumpadMinus},
        KeyCase{"KeypadPlus", VK_ADD, keyFlags(0x4E), Key::Add, Scancode::NumpadPlus},
        KeyCase{"KeypadDecimal", VK_DECIMAL, keyFlags(0x53), Key::Unknown, Scancode::NumpadDecimal},
        KeyCase{"CapsLock", VK_CAPITAL, keyFlags(0x3A), Key::Unknown, Scancode::CapsLock},
        KeyCase{"NumLock", VK_NUMLOCK, keyFlags(0x45, true), Key::Unknown, Scancode::NumLock},
        KeyCase{"Pause", VK_PAUSE, keyFlags(0x45), Key::Pause, Scancode::Pause},
        KeyCase{"PrintScreen", VK_SNAPSHOT, keyFlags(0x37, true), Key::Unknown, Scancode::PrintScreen},
        KeyCase{"ScrollLock", VK_SCROLL, keyFlags(0x46), Key::Unknown, Scancode::ScrollLock},
        KeyCase{"F1", VK_F1, keyFlags(0x3B), Key::F1, Scancode::F1},
        KeyCase{"F12", VK_F12, keyFlags(0x58), Key::F12, Scancode::F12},
        KeyCase{"F15", VK_F15, keyFlags(0x66), Key::F15, Scancode::F15},
        KeyCase{"F16", VK_F16, keyFlags(0x67), Key::Unknown, Scancode::F16},
        KeyCase{"F24", VK_F24, keyFlags(0x76), Key::Unknown, Scancode::F24},
        KeyCase{"Escape", VK_ESCAPE, keyFlags(0x01), Key::Escape, Scancode::Escape},
        KeyCase{"Backspace", VK_BACK, keyFlags(0x0E), Key::Backspace, Scancode::Backspace},
        KeyCase{"Tab", VK_TAB, keyFlags(0x0F), Key::Tab, Scancode::Tab},
        KeyCase{"Space", VK_SPACE, keyFlags(0x39), Key::Space, Scancode::Space},
        KeyCase{"PageUp", VK_PRIOR, keyFlags(0x49, true), Key::PageUp, Scancode::PageUp},
        KeyCase{"PageDown", VK_NEXT, keyFlags(0x51, true), Key::PageDown, Scancode::PageDown},
        KeyCase{"Home", VK_HOME, keyFlags(0x47, true), Key::Home, Scancode::Home},
        KeyCase{"End", VK_END, keyFlags(0x4F, true), Key::End, Scancode::End},
        KeyCase{"Delete", VK_DELETE, keyFlags(0x53, true), Key::Delete, Scancode::Delete},
        KeyCase{"Left", VK_LEFT, keyFlags(0x4B, true), Key::Left, Scancode::Left},
        KeyCase{"Right", VK_RIGHT, keyFlags(0x4D, true), Key::Right, Scancode::Right},
        KeyCase{"Down", VK_DOWN, keyFlags(0x50, true), Key::Down, Scancode::Down},
        KeyCase{"LeftBracket", VK_OEM_4, keyFlags(0x1A), Key::LBracket, Scancode::LBracket},
        KeyCase{"RightBracket", VK_OEM_6, keyFlags(0x1B), Key::RBracket, Scancode::RBracket},
        KeyCase{"Semicolon", VK_OEM_1, keyFlags(0x27), Key::Semicolon, Scancode::Semicolon},
        KeyCase{"Comma", VK_OEM_COMMA, keyFlags(0x33), Key::Comma, Scancode::Comma},
        KeyCase{"Period", VK_OEM_PERIOD, keyFlags(0x34), Key::Period, Scancode::Period},
        KeyCase{"Apostrophe", VK_OEM_7, keyFlags(0x28), Key::Apostrophe, Scancode::Apostrophe},
        KeyCase{"Slash", VK_OEM_2, keyFlags(0x35), Key::Slash, Scancode::Slash},
        KeyCase{"Backslash", VK_OEM_5, keyFlags(0x2B), Key::Backslash, Scancode::Backslash},
        KeyCase{"Grave", VK_OEM_3, keyFlags(0x29), Key::Grave, Scancode::Grave},
        KeyCase{"Equal", VK_OEM_PLUS, keyFlags(0x0D), Key::Equal, Scancode::Equal},
        KeyCase{"Hyphen", VK_OEM_MINUS, keyFlags(0x0C), Key::Hyphen, Scancode::Hyphen},
        KeyCase{"NonUsBackslash", VK_OEM_102, keyFlags(0x56), Key::Unknown, Scancode::NonUsBackslash},
        KeyCase{"VolumeUp", VK_VOLUME_UP, keyFlags(0x30, true), Key::Unknown, Scancode::VolumeUp},
        KeyCase{"BrowserBack", VK_BROWSER_BACK, keyFlags(0x6A, true), Key::Unknown, Scancode::Back},
        KeyCase{"UnassignedCode", 0xFF, keyFlags(0x59), Key::Unknown, Scancode::Unknown},
        KeyCase{"CodeBeyondTheTable", 0xFF, keyFlags(0x77), Key::Unknown, Scancode::Unknown},
        // A synthesised message carries no scan code: the layout's one for the key is used.
        KeyCase{"SynthesisedA", 'A', 1, Key::A, Scancode::A}),
    [](const auto& info) { return info.param.name; });

// The positions one scan code stands for. Both columns are equal where the extended flag makes no
// difference, as for 0x01, and differ where two keys share a code: 0x47 is Numpad7 plain and Home
// extended.
struct PositionRow
{
    // The code without its 0xE0 prefix; the prefix is expressed by the extended flag alone.
    UINT scanCode;
    // Unknown for codes that name a key only with the prefix, such as 0x5B for the left Windows
    // key.
    Scancode plain;
    Scancode extended;
};

// Every set-1 make code the keyboards send, with and without the 0xE0 prefix.
const PositionRow positionTable[] = {
    {0x01, Scancode::Escape, Scancode::Escape},
    {0x02, Scancode::Num1, Scancode::Num1},
    {0x03, Scancode::Num2, Scancode::Num2},
    {0x04, Scancode::Num3, Scancode::Num3},
    {0x05, Scancode::Num4, Scancode::Num4},
    {0x06, Scancode::Num5, Scancode::Num5},
    {0x07, Scancode::Num6, Scancode::Num6},
    {0x08, Scancode::Num7, Scancode::Num7},
    {0x09, Scancode::Num8, Scancode::Num8},
    {0x0A, Scancode::Num9, Scancode::Num9},
    {0x0B, Scancode::Num0, Scancode::Num0},
    {0x0C, Scancode::Hyphen, Scancode::Hyphen},
    {0x0D, Scancode::Equal, Scancode::Equal},
    {0x0E, Scancode::Backspace, Scancode::Backspace},
    {0x0F, Scancode::Tab, Scancode::Tab},
    {0x10, Scancode::Q, Scancode::MediaPreviousTrack},
    {0x11, Scancode::W, Scancode::W},
    {0x12, Scancode::E, Scancode::E},
    {0x13, Scancode::R, Scancode::R},
    {0x14, Scancode::T, Scancode::T},
    {0x15, Scancode::Y, Scancode::Y},
    {0x16, Scancode::U, Scancode::U},
    {0x17, Scancode::I, Scancode::I},
    {0x18, Scancode::O, Scancode::O},
    {0x19, Scancode::P, Scancode::MediaNextTrack},
    {0x1A, Scancode::LBracket, Scancode::LBracket},
    {0x1B, Scancode::RBracket, Scancode::RBracket},
    {0x1C, Scancode::Enter, Scancode::NumpadEnter},
    {0x1D, Scancode::LControl, Scancode::RControl},
    {0x1E, Scancode::A, Scancode::Select},
    {0x1F, Scancode::S, Scancode::S},
    {0x20, Scancode::D, Scancode::VolumeMute},
    {0x21, Scancode::F, Scancode::LaunchApplication1},
    {0x22, Scancode::G, Scancode::MediaPlayPause},
    {0x23, Scancode::H, Scancode::H},
    {0x24, Scancode::J, Scancode::MediaStop},
    {0x25, Scancode::K, Scancode::K},
    {0x26, Scancode::L, Scancode::L},
    {0x27, Scancode::Semicolon, Scancode::Semicolon},
    {0x28, Scancode::Apostrophe, Scancode::Apostrophe},
    {0x29, Scancode::Grave, Scancode::Grave},
    {0x2A, Scancode::LShift, Scancode::LShift},
    {0x2B, Scancode::Backslash, Scancode::Backslash},
    {0x2C, Scancode::Z, Scancode::Z},
    {0x2D, Scancode::X, Scancode::X},
    {0x2E, Scancode::C, Scancode::VolumeDown},
    {0x2F, Scancode::V, Scancode::V},
    {0x30, Scancode::B, Scancode::VolumeUp},
    {0x31, Scancode::N, Scancode::N},
    {0x32, Scancode::M, Scancode::HomePage},
    {0x33, Scancode::Comma, Scancode::Comma},
    {0x34, Scancode::Period, Scancode::Period},
    {0x35, Scancode::Slash, Scancode::NumpadDivide},
    {0x36, Scancode::RShift, Scancode::RShift},
    {0x37, Scancode::NumpadMultiply, Scancode::PrintScreen},
    {0x38, Scancode::LAlt, Scancode::RAlt},
    {0x39, Scancode::Space, Scancode::Space},
    {0x3A, Scancode::CapsLock, Scancode::CapsLock},
    {0x3B, Scancode::F1, Scancode::F1},
    {0x3C, Scancode::F2, Scancode::F2},
    {0x3D, Scancode::F3, Scancode::F3},
    {0x3E, Scancode::F4, Scancode::F4},
    {0x3F, Scancode::F5, Scancode::F5},
    {0x40, Scancode::F6, Scancode::F6},
    {0x41, Scancode::F7, Scancode::F7},
    {0x42, Scancode::F8, Scancode::F8},
    {0x43, Scancode::F9, Scancode::F9},
    {0x44, Scancode::F10, Scancode::F10},
    {0x45, Scancode::Pause, Scancode::NumLock},
    {0x46, Scancode::ScrollLock, Scancode::ScrollLock},
    {0x47, Scancode::Numpad7, Scancode::Home},
    {0x48, Scancode::Numpad8, Scancode::Up},
    {0x49, Scancode::Numpad9, Scancode::PageUp},
    {0x4A, Scancode::NumpadMinus, Scancode::NumpadMinus},
    {0x4B, Scancode::Numpad4, Scancode::Left},
    {0x4C, Scancode::Numpad5, Scancode::Numpad5},
    {0x4D, Scancode::Numpad6, Scancode::Right},
    {0x4E, Scancode::NumpadPlus, Scancode::NumpadPlus},
    {0x4F, Scancode::Numpad1, Scancode::End},
    {0x50, Scancode::Numpad2, Scancode::Down},
    {0x51, Scancode::Numpad3, Scancode::PageDown},
    {0x52, Scancode::Numpad0, Scancode::Insert},
    {0x53, Scancode::NumpadDecimal, Scancode::Delete},
    {0x56, Scancode::NonUsBackslash, Scancode::NonUsBackslash},
    {0x57, Scancode::F11, Scancode::F11},
    {0x58, Scancode::F12, Scancode::F12},
    {0x5B, Scancode::Unknown, Scancode::LSystem},
    {0x5C, Scancode::Unknown, Scancode::RSystem},
    {0x5D, Scancode::Unknown, Scancode::Application},
    {0x63, Scancode::Unknown, Scancode::Wake},
    {0x64, Scancode::F13, Scancode::F13},
    {0x65, Scancode::F14, Scancode::Search},
    {0x66, Scancode::F15, Scancode::Favorites},
    {0x67, Scancode::F16, Scancode::Refresh},
    {0x68, Scancode::F17, Scancode::Stop},
    {0x69, Scancode::F18, Scancode::Forward},
    {0x6A, Scancode::F19, Scancode::Back},
    {0x6B, Scancode::F20, Scancode::LaunchApplication1},
    {0x6C, Scancode::F21, Scancode::LaunchMail},
    {0x6D, Scancode::F22, Scancode::LaunchMediaSelect},
    {0x6E, Scancode::F23, Scancode::F23},
    {0x76, Scancode::F24, Scancode::F24},
};

// Walks the whole table, so a row changed by mistake in the mapping is reported with its scan
// code.
TEST(ScanCodeTable, GivesEachCodeItsPositionWithAndWithoutTheExtendedFlag)
{
    for (const PositionRow& row : positionTable)
    {
        // The virtual key is 0, so the answer has to come from the scan code and the flag and
        // cannot be helped by a fallback to the key.
        EXPECT_EQ(static_cast<int>(scanCodeToScancode(0, keyFlags(row.scanCode))), static_cast<int>(row.plain))
            << "scan code " << row.scanCode;
        // The same code with bit 24 set must lead to the row's other column.
        EXPECT_EQ(static_cast<int>(scanCodeToScancode(0, keyFlags(row.scanCode, true))),
                  static_cast<int>(row.extended))
            << "extended scan code " << row.scanCode;
    }
}

// The counterpart of the test above: together they fix the result for each code from 1 to 0xFF, in
// both forms.
TEST(ScanCodeTable, CodesOutsideTheTableAreUnknown)
{
    // Starts at 1 because code 0 means that the message has no scan code, which takes the path
    // through the virtual key. 0xFF is the largest value the eight bits hold.
    for (UINT code = 1; code <= 0xFF; ++code)
    {
        // A code counts as listed when it has a row, even if one of its columns is Unknown. That
        // leaves the gaps, such as 0x54, 0x59 and 0x6F, and everything from 0x77 up.
        bool listed = false;
        for (const PositionRow& row : positionTable)
            listed = listed || row.scanCode == code;
        if (listed)
            continue;
        // A position newly added to the mapping fails here until positionTable has a row for its
        // code.
        EXPECT_EQ(scanCodeToScancode(0xFF, keyFlags(code)), Scancode::Unknown) << "scan code " << code;
        EXPECT_EQ(scanCodeToScancode(0xFF, keyFlags(code, true)), Scancode::Unknown) << "scan code " << code;
    }
}

// Meaning is decided by the virtual key alone, and a value without a Key must give Unknown instead
// of a neighbouring key.
TEST(VirtualKeyTable, KeysOfNoMeaningHereAreUnknown)
{
    // Besides 0 and keys that have only a position, the list ends with VK_LSHIFT + 100 = 260,
    // which is past the one-byte range of virtual-key codes. A lookup by index has to check its
    // bounds to pass.
    const WPARAM unknownKeys[] = {
        0,          VK_CAPITAL, VK_NUMLOCK, VK_SCROLL,      VK_SNAPSHOT,         VK_DECIMAL,      VK_SEPARATOR,
        VK_OEM_102, VK_F16,     VK_F24,     VK_VOLUME_MUTE, VK_MEDIA_PLAY_PAUSE, VK_BROWSER_HOME, VK_LSHIFT + 100};
    // The flags carry 0x10, the position of Q, with each key. A result other than Unknown could
    // thus also mean that the scan code was wrongly consulted.
    for (WPARAM key : unknownKeys)
        EXPECT_EQ(virtualKeyToKey(key, keyFlags(0x10)), Key::Unknown) << "virtual key " << key;
}
} // namespace

namespace
{
using zk::priv::keyToVirtualKey;
using zk::priv::positionToVirtualKey;

// The main block of a French (AZERTY) layout where it differs from the US one; the rest
// as the US layout has it.
UINT WINAPI frenchLayout(UINT code, UINT mapType)
{
    // Answers only the mapping from scan code to virtual key that tells left from right. Other
    // requests get 0, which is also how MapVirtualKeyW reports that there is no translation.
    if (mapType != MAPVK_VSC_TO_VK_EX)
        return 0;
    // Needs a case for each further letter or punctuation position a test wants to rely on: codes
    // not listed go to MapVirtualKeyW, which uses the layout active in the calling thread.
    switch (code)
    {
        case 0x10: return 'A';
        case 0x11: return 'Z';
        case 0x1E: return 'Q';
        case 0x2C: return 'W';
        case 0x32: return VK_OEM_COMMA;
        default: return MapVirtualKeyW(code, MAPVK_VSC_TO_VK_EX);
    }
}

// The way back from virtualKeyToKey, with one difference: modifiers give the codes of one side,
// such as VK_LSHIFT, because the state of VK_SHIFT is down for either Shift and could not tell
// them apart.
TEST(KeyState, AKeyIsAskedByItsMeaningAndEachModifierBySide)
{
    // The last entry fixes the result for a key that cannot be asked: Key::Unknown gives 0, which
    // is no virtual key.
    const std::pair<Key, int> keys[] = {
        {Key::A, 'A'},
        {Key::Num7, '7'},
        {Key::Numpad7, VK_NUMPAD7},
        {Key::F12, VK_F12},
        {Key::LShift, VK_LSHIFT},
        {Key::RShift, VK_RSHIFT},
        {Key::LControl, VK_LCONTROL},
        {Key::RControl, VK_RCONTROL},
        {Key::LAlt, VK_LMENU},
        {Key::RAlt, VK_RMENU},
        {Key::LSystem, VK_LWIN},
        {Key::Left, VK_LEFT},
        {Key::Divide, VK_DIVIDE},
        {Key::Pause, VK_PAUSE},
        {Key::Unknown, 0},
    };
    for (const auto& [key, virtualKey] : keys)
        EXPECT_EQ(keyToVirtualKey(key), virtualKey) << static_cast<int>(key);
}

// A position is first turned into its make code and then into whatever the layout has there.
// Scancode::Q is 0x10, for which frenchLayout returns 'A'; Scancode::M is 0x32 and gives
// VK_OEM_COMMA.
TEST(KeyState, APositionIsAskedByWhatTheLayoutPutsThere)
{
    const std::pair<Scancode, int> positions[] = {
        {Scancode::Q, 'A'}, {Scancode::A, 'Q'}, {Scancode::W, 'Z'}, {Scancode::Z, 'W'}, {Scancode::M, VK_OEM_COMMA},
    };
    // The function passed in has the signature of MapVirtualKeyW and takes its place, so the
    // swapped letters do not depend on the keyboard layout of the machine.
    for (const auto& [position, virtualKey] : positions)
        EXPECT_EQ(positionToVirtualKey(position, &frenchLayout), virtualKey) << static_cast<int>(position);
}

// Make codes are shared here: Numpad7 and Home are both 0x47, Pause and NumLock both 0x45. The
// extended flag therefore has to take part in the lookup, or one key of each pair would be
// reported as the other.
TEST(KeyState, TheKeypadAndThePrefixedKeysMeanTheSameUnderEveryLayout)
{
    // The keypad digits are expected as VK_NUMPAD codes, not as the navigation keys that share
    // their scan codes. Scancode::Unknown gives 0, as Key::Unknown does.
    const std::pair<Scancode, int> positions[] = {
        {Scancode::Numpad7, VK_NUMPAD7},
        {Scancode::Numpad0, VK_NUMPAD0},
        {Scancode::NumpadDecimal, VK_DECIMAL},
        {Scancode::Home, VK_HOME},
        {Scancode::Insert, VK_INSERT},
        {Scancode::Left, VK_LEFT},
        {Scancode::RControl, VK_RCONTROL},
        {Scancode::RAlt, VK_RMENU},
        {Scancode::NumpadDivide, VK_DIVIDE},
        {Scancode::NumpadEnter, VK_RETURN},
        {Scancode::Pause, VK_PAUSE},
        {Scancode::NumLock, VK_NUMLOCK},
        {Scancode::PrintScreen, VK_SNAPSHOT},
        {Scancode::LSystem, VK_LWIN},
        {Scancode::Unknown, 0},
    };
    for (const auto& [position, virtualKey] : positions)
        EXPECT_EQ(positionToVirtualKey(position, &frenchLayout), virtualKey) << static_cast<int>(position);
}

// Guards scancodeToScanCode against drifting from scanCodeToScancode: a position that one knows
// and the other maps elsewhere is reported with the code it came from.
TEST(KeyState, EveryPositionOfTheTableFindsItsMakeCodeAgain)
{
    // 0x76 is the highest code in positionTable; raise the limit if a higher one is added.
    for (UINT code = 1; code <= 0x76; ++code)
    {
        for (const bool extended : {false, true})
        {
            // Same layout as keyFlags, but with a repeat count of 0.
            const LPARAM flags = static_cast<LPARAM>(code) << 16 | (extended ? LPARAM(1) << 24 : 0);
            // With virtual key 0 there is nothing to fall back on, so gaps in the table come out
            // as Unknown and are skipped.
            const Scancode position = scanCodeToScancode(0, flags);
            if (position == Scancode::Unknown)
                continue;
            // Two codes name LaunchApplication1; the first is found.
            if (position == Scancode::LaunchApplication1)
                continue;
            // Gives the make code and, separately, whether it needs the extended flag.
            const zk::priv::ScanCode found = zk::priv::scancodeToScanCode(position);
            // The positions are compared, not the codes, because some positions answer to both
            // forms of a code. Extended 0x01 is Escape, and finding plain 0x01 for it is just as
            // right, since that leads to Escape again.
            EXPECT_EQ(scanCodeToScancode(0, static_cast<LPARAM>(found.code) << 16 |
                                                (found.extended ? LPARAM(1) << 24 : 0)),
                      position)
                << std::hex << code << (extended ? " extended" : "");
        }
    }
}
} // namespace
