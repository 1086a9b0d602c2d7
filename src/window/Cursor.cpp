#include <zk/Cursor.hpp>

#include "CursorImpl.hpp"

#include <utility>

namespace zk
{
Cursor::Cursor() = default;

Cursor::~Cursor() = default;

bool Cursor::loadFromSystem(Type type)
{
    std::shared_ptr<const priv::CursorImpl> loaded = priv::CursorImpl::loadFromSystem(type);
    if (!loaded)
        return false;
    m_impl = std::move(loaded);
    return true;
}

bool Cursor::loadFromPixels(const Uint8* pixels, Vector2u size, Vector2u hotspot)
{
    std::shared_ptr<const priv::CursorImpl> loaded = priv::CursorImpl::loadFromPixels(pixels, size, hotspot);
    if (!loaded)
        return false;
    m_impl = std::move(loaded);
    return true;
}
} // namespace zk
