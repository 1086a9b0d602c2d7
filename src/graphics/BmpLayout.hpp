#pragma once

#include "ImageLoader.hpp"

#include <cstddef>

namespace zk::priv
{
// HACK: stb_image 2.27 reads the palette and the pixel offset of some valid BMPs wrong:
//  - for an OS/2 file (12-byte header) it counts four palette entries too few, so the
//    last four colours come from uninitialised memory, and with fewer than four entries
//    it reads the pixels from the wrong place as well;
//  - indices past a palette shorter than the depth allows read uninitialised colours;
//  - it refuses ("Corrupt BMP") a palette of more than 256 entries, which is what it
//    takes any bytes between the palette and the pixels for, and in a file of 16 bits
//    or more any bytes between the header and the pixels (an optional palette).
// For such a file the loader gives it a copy laid out the way it reads right: every
// colour the depth can index (the file's, then black), and the pixels right after
// them. Check against a newer stb_image before moving to it.

/// For a BMP that the decoder would read wrong, a copy in `laidOut` (of `laidOutSize`
/// bytes) to decode instead; `laidOut` stays empty for every other file. Null unless the
/// file is to be refused (its pixel offset lies inside its header, where the decoder
/// reads garbage); then the reason, in the decoder's words.
const char* layOutBmpForDecoder(const unsigned char* bytes, std::size_t size, ImageLoader::PixelBuffer& laidOut,
                                std::size_t& laidOutSize);
} // namespace zk::priv
