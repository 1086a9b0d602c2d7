/* The largest image the library decodes. Kept in C, as both stb_image's configuration
 * (StbImage.c) and the loader (ImageLoader.cpp) use it.
 *
 * No texture holds more than 16384 pixels on a side on any driver. And stb_image
 * allocates a whole image from its header alone, before it reads one pixel, so without
 * a bound a file of a few bytes could demand gigabytes; the decoded block and the
 * image's copy of it must also fit a 32-bit process together: 8192 x 8192 pixels, 256
 * MiB of RGBA each, is the most the loader accepts in all. */
#pragma once

#define ZK_IMAGE_LARGEST_SIDE 16384
#define ZK_IMAGE_LARGEST_PIXEL_COUNT (8192 * 8192)
