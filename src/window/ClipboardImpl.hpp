#pragma once

#include <zk/String.hpp>

namespace zk::priv
{
/// The system's clipboard behind the public Clipboard. Implemented per platform
/// (win32/ClipboardImpl.cpp).
class ClipboardImpl
{
public:
    static String getString();
    static bool setString(const String& text);
};
} // namespace zk::priv
