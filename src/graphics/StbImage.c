/* The one compiled copy of stb_image's decoders (every format it has, recognised by
 * content). stb_image.h stays as it comes: its warnings are silenced here only, and
 * the rest of the library is built with every warning on. */

/* Failure reasons a user can read ("Unable to open file", "Corrupt JPEG") instead of
 * the short internal ones ("can't fopen"). */
#define STBI_FAILURE_USERMSG

/* Every decoder refuses a larger side before it allocates anything; the loader asks for
 * the size first and also bounds the pixel count. */
#include "ImageLimits.h"
#define STBI_MAX_DIMENSIONS ZK_IMAGE_LARGEST_SIDE

/* The C run time's allocator, named rather than left to the default: an Image keeps the
 * decoded buffer itself and frees it with free() (ImageLoader.hpp).
 *
 * Every byte the decoder allocates starts as zero. stb_image 2.27 leaves parts of its
 * buffers unwritten for some files it accepts: rows of a truncated PNM or uncompressed
 * TGA (a short read copies nothing), coefficients of a progressive JPEG that no scan
 * covers, components of a JPEG that no scan names. Those pixels were whatever the heap
 * held before, different from one run to the next; now they are zero. */
#include <stdlib.h>
#include <string.h>

static void* zkZeroedRealloc(void* pointer, size_t oldSize, size_t newSize)
{
    unsigned char* grown = (unsigned char*)realloc(pointer, newSize);
    if (grown && newSize > oldSize)
        memset(grown + oldSize, 0, newSize - oldSize);
    return grown;
}

#define STBI_MALLOC(size) calloc(1, size)
#define STBI_REALLOC_SIZED(pointer, oldSize, newSize) zkZeroedRealloc(pointer, oldSize, newSize)
#define STBI_FREE(pointer) free(pointer)
#define STB_IMAGE_IMPLEMENTATION

#if defined(_MSC_VER)
#pragma warning(push, 0)
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif

#include <stb_image.h>

#if defined(_MSC_VER)
#pragma warning(pop)
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
