/* A second copy of stb_image, static so that it never meets the library's, with its
 * defaults (only the reasons made readable, as the library's are). */
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION

/* NOTE: GCC takes the reader of a FILE, inlined into the loader from memory below, for
 * one that may read an unset length; from memory that reader is never called. The
 * warnings stay off to the end of the file, where GCC reports what it inlined. */
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <stb_image.h>

#include "graphics/PlainStbImage.h"

unsigned char* plainStbLoad(const unsigned char* bytes, int length, int* width, int* height)
{
    int channels = 0;
    return stbi_load_from_memory(bytes, length, width, height, &channels, 4);
}

void plainStbFree(unsigned char* pixels)
{
    stbi_image_free(pixels);
}
