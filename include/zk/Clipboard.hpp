#pragma once

#include <zk/Config.hpp>
#include <zk/String.hpp>

namespace zk
{
/// The system's clipboard, as text. Another program may hold the clipboard open for a
/// moment: the library then tries a few times within some milliseconds before it gives up.
class ZK_WINDOW_API Clipboard
{
public:
    /// The text on the clipboard (Unicode text, characters outside the basic plane
    /// included). An empty string, with a line on err(), when the clipboard holds no text
    /// or another program keeps it open.
    static String getString();

    /// Puts the text on the clipboard in place of whatever it held, for every program to
    /// paste. False, with a line on err(), when another program keeps the clipboard open
    /// or the system refuses the text.
    static bool setString(const String& text);
};
} // namespace zk
