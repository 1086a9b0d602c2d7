#include <zk/Mouse.hpp>
#include <zk/WindowBase.hpp>

#include "InputImpl.hpp"

namespace zk
{
bool Mouse::isButtonPressed(MouseButton button)
{
    return priv::InputImpl::isMouseButtonPressed(button);
}

Vector2i Mouse::getPosition()
{
    return priv::InputImpl::getMousePosition(nullptr);
}

Vector2i Mouse::getPosition(const WindowBase& relativeTo)
{
    return priv::InputImpl::getMousePosition(relativeTo.getSystemHandle());
}

void Mouse::setPosition(const Vector2i& position)
{
    priv::InputImpl::setMousePosition(position, nullptr);
}

void Mouse::setPosition(const Vector2i& position, const WindowBase& relativeTo)
{
    priv::InputImpl::setMousePosition(position, relativeTo.getSystemHandle());
}
} // namespace zk
