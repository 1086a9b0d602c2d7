#pragma once

#include <windows.h>

namespace zk::priv
{
/// A mouse cursor as the window code takes it. It does not own the handle: the system
/// cursors it usually holds are shared and never destroyed.
class CursorImpl
{
public:
    explicit CursorImpl(HCURSOR cursor) : m_cursor(cursor) {}

    HCURSOR getHandle() const { return m_cursor; }

private:
    HCURSOR m_cursor;
};
} // namespace zk::priv
