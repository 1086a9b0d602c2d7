#include "graphics/ImageLoader.hpp"

#include <zk/Err.hpp>

#include <stb_image.h>

#include <memory>
#include <ostream>

namespace zk::priv
{
namespace
{
struct StbImageFree
{
    void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};
using DecodedPixels = std::unique_ptr<unsigned char, StbImageFree>;

// Every format comes out as 8-bit RGBA, whatever its own channels and depth.
constexpr int RequestedChannels = 4;
} // namespace

ImageLoader& ImageLoader::getInstance()
{
    static ImageLoader instance;
    return instance;
}

bool ImageLoader::loadImageFromFile(const std::string& filename, std::vector<Uint8>& pixels, Vector2u& size)
{
    pixels.clear();
    size = Vector2u();

    int width = 0;
    int height = 0;
    int fileChannels = 0;
    const DecodedPixels decoded(stbi_load(filename.c_str(), &width, &height, &fileChannels, RequestedChannels));
    if (!decoded)
    {
        // The reason is kept per thread by stb_image, so concurrent loads report their own.
        const char* reason = stbi_failure_reason();
        err() << "Failed to load image \"" << filename << "\". Reason: " << (reason ? reason : "") << std::endl;
        return false;
    }

    if (width > 0 && height > 0)
    {
        const std::size_t byteCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
        // One pass over the pixels: resizing first would fill them with zeros as well.
        pixels.assign(decoded.get(), decoded.get() + byteCount);
        size = Vector2u(static_cast<unsigned int>(width), static_cast<unsigned int>(height));
    }
    return true;
}
} // namespace zk::priv
