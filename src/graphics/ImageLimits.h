/* The largest image the library decodes. Kept in C, as both stb_image's configuration
 * (StbImage.c) and the loader (ImageLoader.cpp) use it.
 *
 * No texture holds more than 16384 pixels on a side on any driver. And stb_image
 * allocates a whole image from its header alone, before it reads one pixel (and keeps
 * decoding zeros past the end of a short file), so without a bound a file of a few
 * bytes could demand gigabytes and seconds. The decoder's buffer of an image may take
 * at most 256 MiB: 8192 x 8192 pixels of 8-bit RGBA, fewer for 16-bit or floating-point
 * formats, which it decodes at their own depth first and then reduces to a second, 8-bit
 * buffer, which the image keeps: the two together still fit a 32-bit process.
 *
 * The loader reads a file whole before decoding it. The largest file it reads is one
 * that holds the largest image uncompressed, with room for headers, palettes and the
 * like besides. */
#pragma once

#define ZK_IMAGE_LARGEST_SIDE 16384
#define ZK_IMAGE_LARGEST_DECODED_BYTES (256 * 1024 * 1024)
#define ZK_IMAGE_LARGEST_FILE_BYTES (ZK_IMAGE_LARGEST_DECODED_BYTES + 16 * 1024 * 1024)
