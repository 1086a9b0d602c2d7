#pragma once

#include <zk/Cursor.hpp>
#include <zk/NonCopyable.hpp>

#include <windows.h>

#include <memory>

namespace zk::priv
{
/// A native mouse cursor. The system's cursors are shared and never destroyed; one made
/// of pixels is this object's own, destroyed with it, so it is held through a shared
/// pointer by whatever shows it.
class CursorImpl : NonCopyable
{
public:
    /// Null, with a line on err(), when the system has no such cursor.
    static std::shared_ptr<const CursorImpl> loadFromSystem(Cursor::Type type);
    /// Null, with a line on err(), when the pixels cannot make a cursor.
    static std::shared_ptr<const CursorImpl> loadFromPixels(const Uint8* pixels, Vector2u size, Vector2u hotspot);

    CursorImpl(HCURSOR cursor, bool owned) : m_cursor(cursor), m_owned(owned) {}
    ~CursorImpl();

    HCURSOR getHandle() const { return m_cursor; }

private:
    HCURSOR m_cursor;
    bool m_owned;
};
} // namespace zk::priv
