/* The benchmarks' own build of stb (from the system header): the encoder that writes the test pictures, and the
 * decoder of the hand-written loading baseline, built with the library's settings so
 * that the two decode at the same speed. Static, so it never meets the library's build. */
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "StbCodec.h"

unsigned char* benchDecodeRgba(const char* path, int* width, int* height)
{
    int channels = 0;
    return stbi_load(path, width, height, &channels, 4);
}

void benchFreePixels(unsigned char* pixels)
{
    stbi_image_free(pixels);
}

int benchWriteJpeg(const char* path, int width, int height, const unsigned char* rgb)
{
    return stbi_write_jpg(path, width, height, 3, rgb, 90);
}

int benchWritePng(const char* path, int width, int height, const unsigned char* rgb)
{
    return stbi_write_png(path, width, height, 3, rgb, width * 3);
}
