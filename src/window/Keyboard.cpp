#include <zk/Keyboard.hpp>

#include "InputImpl.hpp"

namespace zk
{
bool Keyboard::isKeyPressed(Key key)
{
    return priv::InputImpl::isKeyPressed(key);
}

bool Keyboard::isKeyPressed(Scancode code)
{
    return priv::InputImpl::isKeyPressed(code);
}
} // namespace zk
