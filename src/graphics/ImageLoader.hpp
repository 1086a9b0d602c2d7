#pragma once

#include <zk/Config.hpp>
#include <zk/Vector2.hpp>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>

namespace zk::priv
{
/// The one place where image files are decoded (by stb_image). It holds no state; it
/// can be used from any thread and needs no OpenGL context.
class ImageLoader
{
public:
    // Decoded pixels come from the C run time's allocator, which StbImage.c gives the decoder,
    // so that an image can keep the decoder's buffer instead of a copy of it.
    struct MallocFree
    {
        void operator()(Uint8* pixels) const { std::free(pixels); }
    };
    using PixelBuffer = std::unique_ptr<Uint8, MallocFree>;

    static ImageLoader& getInstance();

    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    /// Fills pixels with width x height x 4 RGBA bytes and size with the image's size.
    /// On failure writes one line to err() and leaves both empty, so that no reader can
    /// take the old size for pixels that are gone. Images beyond the bounds of
    /// ImageLimits.h fail without being decoded.
    bool loadImageFromFile(const std::string& filename, PixelBuffer& pixels, Vector2u& size);
    /// The same for the bytes of a file in memory (null data is no data).
    bool loadImageFromMemory(const void* data, std::size_t length, PixelBuffer& pixels, Vector2u& size);

private:
    ImageLoader() = default;
};
} // namespace zk::priv
