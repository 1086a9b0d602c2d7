/* The one compiled copy of stb_image_write's encoders (PNG, BMP, TGA and JPEG are
 * used, by Image::saveToFile). The encoders write through the library's own callback
 * (ImageWriter.cpp), which opens the file and checks every write. */
#define STB_IMAGE_WRITE_IMPLEMENTATION

#include <stb_image_write.h>
