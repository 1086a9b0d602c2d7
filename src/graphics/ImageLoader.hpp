#pragma once

#include <zk/Config.hpp>
#include <zk/Vector2.hpp>

#include <string>
#include <vector>

namespace zk::priv
{
/// The one place where image files are decoded (by stb_image). It holds no state; it
/// can be used from any thread and needs no OpenGL context.
class ImageLoader
{
public:
    static ImageLoader& getInstance();

    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    /// Fills pixels with width x height x 4 RGBA bytes and size with the image's size.
    /// On failure writes one line to err() and leaves both empty, so that no reader can
    /// take the old size for pixels that are gone. Images beyond the bounds of
    /// ImageLimits.h fail without being decoded.
    bool loadImageFromFile(const std::string& filename, std::vector<Uint8>& pixels, Vector2u& size);

private:
    ImageLoader() = default;
};
} // namespace zk::priv
