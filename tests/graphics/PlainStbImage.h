#pragma once
/* stb_image as it comes, none of the library's checks and fixes in front of it: the
 * reference that files of the image suites must decode to the pixels of. */

#ifdef __cplusplus
extern "C" {
#endif

/* RGBA pixels of width x height, or null; free them with plainStbFree. */
unsigned char* plainStbLoad(const unsigned char* bytes, int length, int* width, int* height);
void plainStbFree(unsigned char* pixels);

#ifdef __cplusplus
}
#endif
