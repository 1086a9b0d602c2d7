#pragma once

#include <cstddef>

namespace zk::priv
{
// HACK: stb_image 2.27, as Debian ships it, lets a few small malformed files write or
// read past its buffers, or allocate far more than they could ever fill; the fuzzer
// found them. These checks refuse exactly those files before the decoder sees them, each
// reading the bytes the way the decoder reads a file in memory (the loader gives it
// nothing else). Check each against a newer stb_image before moving to it.
//  - JPEG: a Huffman table whose code counts add up to more than 256 overruns the
//    decoder's table of code sizes (a heap write); and a scan that names a table slot
//    no table was defined for decodes with uninitialised memory (wild reads).
//  - PNG: an image-data chunk that declares more bytes than the file holds makes the
//    decoder allocate for the declared length first (2 GiB for a file of 135 bytes).
//  - PNM: a header number too long for an int overflows its reader (undefined
//    behaviour). (Its 16-bit samples are not refused: the loader decodes them its own
//    way, see DeepPnm.hpp.)

/// Null when the decoder can be given the file's bytes; else the reason to refuse them,
/// in the decoder's own words.
const char* knownDecoderFault(const unsigned char* bytes, std::size_t size);

/// The largest sample value that a binary PNM's header declares, read as the decoder
/// reads it; 0 for any other file.
long pnmSampleMaximum(const unsigned char* bytes, std::size_t size);
} // namespace zk::priv
