#pragma once
/* The C face of the benchmarks' stb copy. */
#ifdef __cplusplus
extern "C" {
#endif
unsigned char* benchDecodeRgba(const char* path, int* width, int* height);
void benchFreePixels(unsigned char* pixels);
int benchWriteJpeg(const char* path, int width, int height, const unsigned char* rgb);
int benchWritePng(const char* path, int width, int height, const unsigned char* rgb);
#ifdef __cplusplus
}
#endif
