/* The encoder behind the image tests' fixtures. */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
