#pragma once

#include "ImageLoader.hpp"

namespace zk::priv
{
// HACK: stb_image 2.27 reads the samples of a PNM whose maximum sample value is above
// 255 as big-endian pairs of bytes, and then treats them as 8-bit samples when it
// converts them to more channels (a heap over-read), and as samples in the machine's
// byte order when it reduces them to 8 bits (the low byte, on a little-endian machine).
// Asked for the file's own channels at 16 bits, it only copies them: the loader takes
// them from there and reduces them itself. Check against a newer stb_image before
// moving to it.

/// Decodes a binary PNM whose samples have 16 bits (`maximum`, the header's largest
/// sample value, is above 255) into 8-bit RGBA: each sample scaled from 0..maximum to
/// 0..255 (the high byte when the maximum is 65535). Null when decoded (pixels stay
/// empty for an empty image); else the reason it was not.
const char* decodeDeepPnm(const unsigned char* bytes, int length, long maximum, ImageLoader::PixelBuffer& pixels,
                          int& width, int& height);
} // namespace zk::priv
