#include <zk/Clipboard.hpp>

#include "ClipboardImpl.hpp"

namespace zk
{
String Clipboard::getString()
{
    return priv::ClipboardImpl::getString();
}

bool Clipboard::setString(const String& text)
{
    return priv::ClipboardImpl::setString(text);
}
} // namespace zk
