#include "win32/KeyMapping.hpp"

#include <array>
#include <cstddef>

namespace zk::priv
{
namespace
{
// Bit 24 of a key message's lParam, set for keys whose scan code carries the 0xE0 prefix, such as
// the right Ctrl and Alt and the separate arrow keys.
constexpr LPARAM extendedFlag = LPARAM(1) << 24;

bool isExtended(LPARAM lParam)
{
    return (lParam & extendedFlag) != 0;
}

// Bits 16 to 23 hold the scan code. For an lParam of 0x014B0001 the shift gives 0x014B and the
// mask 0x4B; without the mask the extended flag and the other high bits would end up in the code.
UINT scanCodeOf(LPARAM lParam)
{
    return static_cast<UINT>((lParam >> 16) & 0xFF);
}

// Asked of Windows once, on the first call, and kept in the function's static for later Shift
// messages.
UINT leftShiftScanCode()
{
    // The layout decides it; it does not change while the process runs.
    static const UINT code = MapVirtualKeyW(VK_LSHIFT, MAPVK_VK_TO_VSC);
    return code;
}

// One row of the table: the same scan code can come from two keys, and the extended flag picks
// which. Code 0x1D is the left Ctrl when plain and the right Ctrl when extended.
struct Position
{
    Scancode plain;
    Scancode extended;
};

// Indexed by the set-1 make code; the extended column applies to codes sent with the
// 0xE0 prefix.
constexpr Position positions[] = {
    {Scancode::Unknown, Scancode::Unknown},               // 0x00
    {Scancode::Escape, Scancode::Escape},                 // 0x01
    {Scancode::Num1, Scancode::Num1},                     // 0x02
    {Scancode::Num2, Scancode::Num2},                     // 0x03
    {Scancode::Num3, Scancode::Num3},                     // 0x04
    {Scancode::Num4, Scancode::Num4},                     // 0x05
    {Scancode::Num5, Scancode::Num5},                     // 0x06
    {Scancode::Num6, Scancode::Num6},                     // 0x07
    {Scancode::Num7, Scancode::Num7},                     // 0x08
    {Scancode::Num8, Scancode::Num8},                     // 0x09
    {Scancode::Num9, Scancode::Num9},                     // 0x0A
    {Scancode::Num0, Scancode::Num0},                     // 0x0B
    {Scancode::Hyphen, Scancode::Hyphen},                 // 0x0C
    {Scancode::Equal, Scancode::Equal},                   // 0x0D
    {Scancode::Backspace, Scancode::Backspace},           // 0x0E
    {Scancode::Tab, Scancode::Tab},                       // 0x0F
    {Scancode::Q, Scancode::MediaPreviousTrack},          // 0x10
    {Scancode::W, Scancode::W},                           // 0x11
    {Scancode::E, Scancode::E},                           // 0x12
    {Scancode::R, Scancode::R},                           // 0x13
    {Scancode::T, Scancode::T},                           // 0x14
    {Scancode::Y, Scancode::Y},                           // 0x15
    {Scancode::U, Scancode::U},                           // 0x16
    {Scancode::I, Scancode::I},                           // 0x17
    {Scancode::O, Scancode::O},                           // 0x18
    {Scancode::P, Scancode::MediaNextTrack},              // 0x19
    {Scancode::LBracket, Scancode::LBracket},             // 0x1A
    {Scancode::RBracket, Scancode::RBracket},             // 0x1B
    {Scancode::Enter, Scancode::NumpadEnter},             // 0x1C
    {Scancode::LControl, Scancode::RControl},             // 0x1D
    {Scancode::A, Scancode::Select},                      // 0x1E
    {Scancode::S, Scancode::S},                           // 0x1F
    {Scancode::D, Scancode::VolumeMute},                  // 0x20
    {Scancode::F, Scancode::LaunchApplication1},          // 0x21
    {Scancode::G, Scancode::MediaPlayPause},              // 0x22
    {Scancode::H, Scancode::H},                           // 0x23
    {Scancode::J, Scancode::MediaStop},                   // 0x24
    {Scancode::K, Scancode::K},                           // 0x25
    {Scancode::L, Scancode::L},                           // 0x26
    {Scancode::Semicolon, Scancode::Semicolon},           // 0x27
    {Scancode::Apostrophe, Scancode::Apostrophe},         // 0x28
    {Scancode::Grave, Scancode::Grave},                   // 0x29
    {Scancode::LShift, Scancode::LShift},                 // 0x2A
    {Scancode::Backslash, Scancode::Backslash},           // 0x2B
    {Scancode::Z, Scancode::Z},                           // 0x2C
    {Scancode::X, Scancode::X},                           // 0x2D
    {Scancode::C, Scancode::VolumeDown},                  // 0x2E
    {Scancode::V, Scancode::V},                           // 0x2F
    {Scancode::B, Scancode::VolumeUp},                    // 0x30
    {Scancode::N, Scancode::N},                           // 0x31
    {Scancode::M, Scancode::HomePage},                    // 0x32
    {Scancode::Comma, Scancode::Comma},                   // 0x33
    {Scancode::Period, Scancode::Period},                 // 0x34
    {Scancode::Slash, Scancode::NumpadDivide},            // 0x35
    {Scancode::RShift, Scancode::RShift},                 // 0x36
    {Scancode::NumpadMultiply, Scancode::PrintScreen},    // 0x37
    {Scancode::LAlt, Scancode::RAlt},                     // 0x38
    {Scancode::Space, Scancode::Space},                   // 0x39
    {Scancode::CapsLock, Scancode::CapsLock},             // 0x3A
    {Scancode::F1, Scancode::F1},                         // 0x3B
    {Scancode::F2, Scancode::F2},                         // 0x3C
    {Scancode::F3, Scancode::F3},                         // 0x3D
    {Scancode::F4, Scancode::F4},                         // 0x3E
    {Scancode::F5, Scancode::F5},                         // 0x3F
    {Scancode::F6, Scancode::F6},                         // 0x40
    {Scancode::F7, Scancode::F7},                         // 0x41
    {Scancode::F8, Scancode::F8},                         // 0x42
    {Scancode::F9, Scancode::F9},                         // 0x43
    {Scancode::F10, Scancode::F10},                       // 0x44
    {Scancode::Pause, Scancode::NumLock},                 // 0x45
    {Scancode::ScrollLock, Scancode::ScrollLock},         // 0x46
    {Scancode::Numpad7, Scancode::Home},                  // 0x47
    {Scancode::Numpad8, Scancode::Up},                    // 0x48
    {Scancode::Numpad9, Scancode::PageUp},                // 0x49
    {Scancode::NumpadMinus, Scancode::NumpadMinus},       // 0x4A
    {Scancode::Numpad4, Scancode::Left},                  // 0x4B
    {Scancode::Numpad5, Scancode::Numpad5},               // 0x4C
    {Scancode::Numpad6, Scancode::Right},                 // 0x4D
    {Scancode::NumpadPlus, Scancode::NumpadPlus},         // 0x4E
    {Scancode::Numpad1, Scancode::End},                   // 0x4F
    {Scancode::Numpad2, Scancode::Down},                  // 0x50
    {Scancode::Numpad3, Scancode::PageDown},              // 0x51
    {Scancode::Numpad0, Scancode::Insert},                // 0x52
    {Scancode::NumpadDecimal, Scancode::Delete},          // 0x53
    {Scancode::Unknown, Scancode::Unknown},               // 0x54
    {Scancode::Unknown, Scancode::Unknown},               // 0x55
    {Scancode::NonUsBackslash, Scancode::NonUsBackslash}, // 0x56
    {Scancode::F11, Scancode::F11},                       // 0x57
    {Scancode::F12, Scancode::F12},                       // 0x58
    {Scancode::Unknown, Scancode::Unknown},               // 0x59
    {Scancode::Unknown, Scancode::Unknown},               // 0x5A
    {Scancode::Unknown, Scancode::LSystem},               // 0x5B
    {Scancode::Unknown, Scancode::RSystem},               // 0x5C
    {Scancode::Unknown, Scancode::Application},           // 0x5D
    {Scancode::Unknown, Scancode::Unknown},               // 0x5E
    {Scancode::Unknown, Scancode::Unknown},               // 0x5F
    {Scancode::Unknown, Scancode::Unknown},               // 0x60
    {Scancode::Unknown, Scancode::Unknown},               // 0x61
    {Scancode::Unknown, Scancode::Unknown},               // 0x62
    {Scancode::Unknown, Scancode::Wake},                  // 0x63
    {Scancode::F13, Scancode::F13},                       // 0x64
    {Scancode::F14, Scancode::Search},                    // 0x65
    {Scancode::F15, Scancode::Favorites},                 // 0x66
    {Scancode::F16, Scancode::Refresh},                   // 0x67
    {Scancode::F17, Scancode::Stop},                      // 0x68
    {Scancode::F18, Scancode::Forward},                   // 0x69
    {Scancode::F19, Scancode::Back},                      // 0x6A
    {Scancode::F20, Scancode::LaunchApplication1},        // 0x6B
    {Scancode::F21, Scancode::LaunchMail},                // 0x6C
    {Scancode::F22, Scancode::LaunchMediaSelect},         // 0x6D
    {Scancode::F23, Scancode::F23},                       // 0x6E
    {Scancode::Unknown, Scancode::Unknown},               // 0x6F
    {Scancode::Unknown, Scancode::Unknown},               // 0x70
    {Scancode::Unknown, Scancode::Unknown},               // 0x71
    {Scancode::Unknown, Scancode::Unknown},               // 0x72
    {Scancode::Unknown, Scancode::Unknown},               // 0x73
    {Scancode::Unknown, Scancode::Unknown},               // 0x74
    {Scancode::Unknown, Scancode::Unknown},               // 0x75
    {Scancode::F24, Scancode::F24},                       // 0x76
};

// One more than the last code in the table: rows run from 0x00 to 0x76, so the count is 119. A
// row's number is its place in the list, so a missing or extra row would shift every code after
// it; that is why codes without a key still need their Unknown row.
constexpr UINT positionCount = sizeof(positions) / sizeof(positions[0]);

// Handles the codes that virtualKeyToKey does not cover with a range. lParam matters only for
// Ctrl, Shift and Alt, whose codes are the same for the left and the right key; the other cases
// follow from the code alone.
Key individualKey(WPARAM virtualKey, LPARAM lParam)
{
    switch (virtualKey)
    {
        case VK_ESCAPE: return Key::Escape;
        case VK_CONTROL: return isExtended(lParam) ? Key::RControl : Key::LControl;
        // NOTE: VK_SHIFT does not tell the two Shift keys apart and neither does the
        // extended flag; only the scan code does.
        case VK_SHIFT: return scanCodeOf(lParam) == leftShiftScanCode() ? Key::LShift : Key::RShift;
        // VK_MENU is Windows' name for Alt; the menu key is VK_APPS, below.
        case VK_MENU: return isExtended(lParam) ? Key::RAlt : Key::LAlt;
        case VK_LWIN: return Key::LSystem;
        case VK_RWIN: return Key::RSystem;
        case VK_APPS: return Key::Menu;
        // The numbered VK_OEM codes stand for characters that depend on the layout; the names here
        // are those of the US layout, where VK_OEM_4 is the [ key.
        case VK_OEM_4: return Key::LBracket;
        case VK_OEM_6: return Key::RBracket;
        case VK_OEM_1: return Key::Semicolon;
        case VK_OEM_COMMA: return Key::Comma;
        case VK_OEM_PERIOD: return Key::Period;
        case VK_OEM_7: return Key::Apostrophe;
        case VK_OEM_2: return Key::Slash;
        case VK_OEM_5: return Key::Backslash;
        case VK_OEM_3: return Key::Grave;
        case VK_OEM_PLUS: return Key::Equal;
        case VK_OEM_MINUS: return Key::Hyphen;
        case VK_SPACE: return Key::Space;
        // The numeric pad's Enter sends the same code, so both give Key::Enter; only the Scancode
        // tells them apart.
        case VK_RETURN: return Key::Enter;
        case VK_BACK: return Key::Backspace;
        case VK_TAB: return Key::Tab;
        // The numeric pad sends these navigation codes too while NumLock is off, so the Key does
        // not show which of the two keys was pressed.
        case VK_PRIOR: return Key::PageUp;
        case VK_NEXT: return Key::PageDown;
        case VK_END: return Key::End;
        case VK_HOME: return Key::Home;
        case VK_INSERT: return Key::Insert;
        case VK_DELETE: return Key::Delete;
        case VK_ADD: return Key::Add;
        case VK_SUBTRACT: return Key::Subtract;
        case VK_MULTIPLY: return Key::Multiply;
        case VK_DIVIDE: return Key::Divide;
        case VK_LEFT: return Key::Left;
        case VK_RIGHT: return Key::Right;
        case VK_UP: return Key::Up;
        case VK_DOWN: return Key::Down;
        case VK_PAUSE: return Key::Pause;
        default: return Key::Unknown;
    }
}

struct FixedPosition
{
    UINT code;
    int virtualKey;
};

// NOTE: the keypad and the keys sent with the 0xE0 prefix mean the same under every
// layout, and the system's scan-code mapping gets several of them wrong for key state:
// it gives the keypad's digits their Num Lock off meaning (the navigation keys', which
// the dedicated keys share), takes plain 0x45 for Num Lock where key messages report
// Pause, and many systems ignore the prefix altogether.
constexpr FixedPosition plainPositions[] = {
    {0x37, VK_MULTIPLY}, {0x45, VK_PAUSE},   {0x47, VK_NUMPAD7}, {0x48, VK_NUMPAD8}, {0x49, VK_NUMPAD9},
    {0x4A, VK_SUBTRACT}, {0x4B, VK_NUMPAD4}, {0x4C, VK_NUMPAD5}, {0x4D, VK_NUMPAD6}, {0x4E, VK_ADD},
    {0x4F, VK_NUMPAD1},  {0x50, VK_NUMPAD2}, {0x51, VK_NUMPAD3}, {0x52, VK_NUMPAD0}, {0x53, VK_DECIMAL},
};

constexpr FixedPosition extendedPositions[] = {
    {0x10, VK_MEDIA_PREV_TRACK},
    {0x19, VK_MEDIA_NEXT_TRACK},
    {0x1C, VK_RETURN},
    {0x1D, VK_RCONTROL},
    {0x20, VK_VOLUME_MUTE},
    {0x21, VK_LAUNCH_APP1},
    {0x22, VK_MEDIA_PLAY_PAUSE},
    {0x24, VK_MEDIA_STOP},
    {0x2E, VK_VOLUME_DOWN},
    {0x30, VK_VOLUME_UP},
    {0x32, VK_BROWSER_HOME},
    {0x35, VK_DIVIDE},
    {0x37, VK_SNAPSHOT},
    {0x38, VK_RMENU},
    {0x45, VK_NUMLOCK},
    {0x47, VK_HOME},
    {0x48, VK_UP},
    {0x49, VK_PRIOR},
    {0x4B, VK_LEFT},
    {0x4D, VK_RIGHT},
    {0x4F, VK_END},
    {0x50, VK_DOWN},
    {0x51, VK_NEXT},
    {0x52, VK_INSERT},
    {0x53, VK_DELETE},
    {0x5B, VK_LWIN},
    {0x5C, VK_RWIN},
    {0x5D, VK_APPS},
    {0x65, VK_BROWSER_SEARCH},
    {0x66, VK_BROWSER_FAVORITES},
    {0x67, VK_BROWSER_REFRESH},
    {0x68, VK_BROWSER_STOP},
    {0x69, VK_BROWSER_FORWARD},
    {0x6A, VK_BROWSER_BACK},
    {0x6B, VK_LAUNCH_APP1},
    {0x6C, VK_LAUNCH_MAIL},
    {0x6D, VK_LAUNCH_MEDIA_SELECT},
};

template <std::size_t count>
int fixedVirtualKey(const FixedPosition (&table)[count], UINT code)
{
    for (const FixedPosition& position : table)
    {
        if (position.code == code)
            return position.virtualKey;
    }
    return 0;
}

// Adds the code's distance from the start of its range to the first Key: 'C' is 2 past 'A', so it
// gives the Key two after Key::A. This holds only while Key lists the range without gaps and in
// the same order as the virtual-key codes. The caller must have checked the range; nothing is
// checked here.
Key keyInRange(WPARAM virtualKey, WPARAM first, Key firstKey)
{
    return static_cast<Key>(static_cast<Int32>(firstKey) + static_cast<Int32>(virtualKey - first));
}
} // namespace

Key virtualKeyToKey(WPARAM wParam, LPARAM lParam)
{
    // Letters and digits have their ASCII values as virtual-key codes, and a letter key sends the
    // capital's code whether or not Shift is down. Lowercase values mean other keys: 0x61, 'a' in
    // ASCII, is VK_NUMPAD1.
    if (wParam >= 'A' && wParam <= 'Z')
        return keyInRange(wParam, 'A', Key::A);
    if (wParam >= '0' && wParam <= '9')
        return keyInRange(wParam, '0', Key::Num0);
    if (wParam >= VK_NUMPAD0 && wParam <= VK_NUMPAD9)
        return keyInRange(wParam, VK_NUMPAD0, Key::Numpad0);
    // The range stops at F15; F16 and up go on to individualKey and give Key::Unknown.
    if (wParam >= VK_F1 && wParam <= VK_F15)
        return keyInRange(wParam, VK_F1, Key::F1);
    return individualKey(wParam, lParam);
}

Scancode scanCodeToScancode(WPARAM wParam, LPARAM lParam)
{
    UINT code = scanCodeOf(lParam);
    if (code == 0)
        code = MapVirtualKeyW(static_cast<UINT>(wParam), MAPVK_VK_TO_VSC);
    if (code >= positionCount)
        return Scancode::Unknown;
    return isExtended(lParam) ? positions[code].extended : positions[code].plain;
}

namespace
{
int firstVirtualKeyOf(Key key)
{
    for (int virtualKey = 1; virtualKey < 0xFF; ++virtualKey)
    {
        if (virtualKeyToKey(static_cast<WPARAM>(virtualKey), 0) == key)
            return virtualKey;
    }
    return 0;
}

using VirtualKeysOfKeys = std::array<int, 256>;

// Built once, since a program asks for the state of several keys every frame; the
// mapping does not depend on the keyboard layout.
const VirtualKeysOfKeys& virtualKeysOfKeys()
{
    static const VirtualKeysOfKeys table = [] {
        VirtualKeysOfKeys keys{};
        for (std::size_t index = 0; index < keys.size(); ++index)
            keys[index] = firstVirtualKeyOf(static_cast<Key>(index));
        return keys;
    }();
    return table;
}
} // namespace

int keyToVirtualKey(Key key)
{
    // The key messages give the modifiers as one code for both sides; their key state
    // has a code for each.
    switch (key)
    {
        case Key::Unknown: return 0;
        case Key::LShift: return VK_LSHIFT;
        case Key::RShift: return VK_RSHIFT;
        case Key::LControl: return VK_LCONTROL;
        case Key::RControl: return VK_RCONTROL;
        case Key::LAlt: return VK_LMENU;
        case Key::RAlt: return VK_RMENU;
        default: break;
    }
    const auto index = static_cast<std::size_t>(key);
    const VirtualKeysOfKeys& table = virtualKeysOfKeys();
    return index < table.size() ? table[index] : firstVirtualKeyOf(key);
}

ScanCode scancodeToScanCode(Scancode position)
{
    if (position == Scancode::Unknown)
        return ScanCode{0, false};
    for (UINT code = 1; code < positionCount; ++code)
    {
        if (positions[code].plain == position)
            return ScanCode{code, false};
        if (positions[code].extended == position)
            return ScanCode{code, true};
    }
    return ScanCode{0, false};
}

int positionToVirtualKey(Scancode position, LayoutMapping mapping)
{
    const ScanCode scanCode = scancodeToScanCode(position);
    if (scanCode.code == 0)
        return 0;
    if (scanCode.extended)
        return fixedVirtualKey(extendedPositions, scanCode.code);
    if (const int fixed = fixedVirtualKey(plainPositions, scanCode.code))
        return fixed;
    // The layout decides the rest: on a French keyboard the position of Q holds A.
    return static_cast<int>(mapping(scanCode.code, MAPVK_VSC_TO_VK_EX));
}
} // namespace zk::priv
