#pragma once

#include <zk/Config.hpp>
#include <zk/NonCopyable.hpp>
#include <zk/Vector2.hpp>

#include <memory>

namespace zk
{
namespace priv
{
class CursorImpl;
}

class WindowBase;

/// A mouse cursor to show over a window's client area (WindowBase::setMouseCursor): one
/// of the system's, or one made of pixels. A window keeps what it shows alive, so the
/// cursor object may go, or load another, while windows still show it.
class ZK_WINDOW_API Cursor : NonCopyable
{
public:
    /// The system's cursors.
    enum class Type
    {
        Arrow,                  ///< the ordinary pointer
        Hand,                   ///< a pointing hand, over links
        Text,                   ///< the text insertion beam
        Wait,                   ///< busy
        SizeHorizontal,         ///< resize left and right
        SizeVertical,           ///< resize up and down
        SizeTopLeftBottomRight, ///< resize along the falling diagonal
        SizeBottomLeftTopRight, ///< resize along the rising diagonal
        SizeAll,                ///< move in any direction
        Cross,                  ///< precise selection
        NotAllowed              ///< the action is not possible here
    };

    /// No cursor yet: a window given it keeps the cursor it shows.
    Cursor();
    /// Windows that still show the cursor keep it until they show another.
    ~Cursor();

    /// Takes one of the system's cursors. False, with a line on err(), when the system
    /// has none of that type; the cursor held before stays.
    bool loadFromSystem(Type type);

    /// A cursor of size.x by size.y RGBA pixels (8 bits per channel, row by row, the
    /// alpha straight), whose point is the pixel `hotspot`. False, with a line on err(),
    /// for an empty size, a hot spot outside it, a size the system cannot take or a
    /// refusal of the system; the cursor held before stays.
    bool loadFromPixels(const Uint8* pixels, Vector2u size, Vector2u hotspot);

private:
    friend class WindowBase;

    std::shared_ptr<const priv::CursorImpl> m_impl;
};
} // namespace zk
