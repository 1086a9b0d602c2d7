#pragma once

#include <zk/Config.hpp>

#include <windows.h>

namespace zk::priv
{
/// Whether a width by height RGBA image fits what a GDI icon or cursor can take: its
/// byte count must not wrap round before anything is allocated or copied.
bool isIconSizeSupported(unsigned int width, unsigned int height);

/// An icon, or a cursor with its hot spot, made of width by height RGBA pixels (straight
/// alpha, row by row); null when the system refuses. The size must be supported.
HICON createIconFromPixels(const Uint8* pixels, unsigned int width, unsigned int height, bool cursor,
                           unsigned int hotspotX, unsigned int hotspotY);
} // namespace zk::priv
