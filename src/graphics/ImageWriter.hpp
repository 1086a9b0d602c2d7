#pragma once

#include <zk/Config.hpp>
#include <zk/Vector2.hpp>

#include <string>

namespace zk::priv
{
/// Encodes size.x x size.y RGBA pixels (stb_image_write) as PNG, BMP, TGA or JPEG, after
/// the name's extension in any case, and writes them to the file, whose name goes to the
/// C run time as it is. A failure writes one line naming the file and returns false;
/// a file that could not be written whole is removed.
bool saveImageToFile(const std::string& filename, const Uint8* pixels, Vector2u size);
} // namespace zk::priv
