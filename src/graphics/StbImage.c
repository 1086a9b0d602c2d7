/* The one compiled copy of stb_image's decoders (every format it has, recognised by
 * content). stb_image.h stays as it comes: its warnings are silenced here only, and
 * the rest of the library is built with every warning on. */

/* Failure reasons a user can read ("Unable to open file", "Corrupt JPEG") instead of
 * the short internal ones ("can't fopen"). */
#define STBI_FAILURE_USERMSG

/* Every decoder refuses a larger side before it allocates anything; the loader asks for
 * the size first and also bounds the pixel count. */
#include "graphics/ImageLimits.h"
#define STBI_MAX_DIMENSIONS ZK_IMAGE_LARGEST_SIDE

/* The C run time's allocator, named rather than left to the default: an Image keeps the
 * decoded buffer itself and frees it with free() (ImageLoader.hpp). */
#include <stdlib.h>
#define STBI_MALLOC(size) malloc(size)
#define STBI_REALLOC(pointer, size) realloc(pointer, size)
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
