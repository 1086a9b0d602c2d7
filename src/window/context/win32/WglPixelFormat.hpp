#pragma once
// Choosing, setting and reading back the pixel format of a device context for an
// OpenGL context. A window's device context can be given a pixel format only once, so
// the choice is made before anything is set.

#include <zk/ContextSettings.hpp>

#include <windows.h>

namespace zk::priv
{
/// The format closest to the request (scored by GlContext::scorePixelFormat) among
/// those the driver offers for double-buffered RGBA window drawing, or, when the driver
/// cannot list formats, the one ChoosePixelFormat gives. A pixel-buffer search keeps
/// only formats that can draw to a pixel buffer and never falls back. 0 means none.
int findBestPixelFormat(HDC deviceContext, unsigned int bitsPerPixel, const ContextSettings& settings,
                        bool forPbuffer);

/// Chooses a format for `settings` and sets it on the device context; failures are
/// reported on err and leave the device context without a format. A device context
/// that has a format already keeps it, silently.
void applyPixelFormat(HDC deviceContext, unsigned int bitsPerPixel, const ContextSettings& settings);

/// Overwrites depth, stencil, multisampling and sRGB of `settings` with what the format
/// set on the device context provides. Without a format `settings` stay as they are.
void readPixelFormatSettings(HDC deviceContext, ContextSettings& settings);
} // namespace zk::priv
