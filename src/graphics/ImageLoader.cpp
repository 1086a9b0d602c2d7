#include "graphics/ImageLoader.hpp"

#include "graphics/ImageLimits.h"
#include "graphics/StbInputChecks.hpp"

#include <zk/Err.hpp>

#include <stb_image.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <ostream>
#include <utility>

namespace zk::priv
{
namespace
{
struct FileClose
{
    // The file was only read: nothing buffered can be lost when closing it fails.
    void operator()(std::FILE* file) const { (void)std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileClose>;

// Every format comes out as 8-bit RGBA, whatever its own channels and depth.
constexpr int RequestedChannels = 4;

// stb_image's own words for this failure, so that every reason reads alike.
const char* const UnableToOpenReason = "Unable to open file";

// What one pixel takes in the decoder's own buffer: floating-point formats are decoded
// as four floats, 16-bit ones as four 16-bit values, and only then reduced to 8 bits.
int decodedBytesPerPixel(std::FILE* file)
{
    if (stbi_is_hdr_from_file(file))
        return 4 * 4;
    return stbi_is_16_bit_from_file(file) ? 4 * 2 : 4;
}

struct SizeLimit
{
    int side;
    std::uint64_t pixels;

    bool admits(int width, int height) const
    {
        return width <= side && height <= side &&
               static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) <= pixels;
    }
};

SizeLimit sizeLimitFor(std::FILE* file)
{
    return {ZK_IMAGE_LARGEST_SIDE, static_cast<std::uint64_t>(ZK_IMAGE_LARGEST_DECODED_BYTES) /
                                       static_cast<std::uint64_t>(decodedBytesPerPixel(file))};
}

std::ostream& failureLine(const std::string& filename)
{
    return err() << "Failed to load image \"" << filename << "\". Reason: ";
}

void reportTooLarge(const std::string& filename, int width, int height, const SizeLimit& limit)
{
    failureLine(filename) << "Image too large (" << width << "x" << height << " pixels; at most " << limit.side
                          << " on a side and " << limit.pixels << " in all)" << std::endl;
}
} // namespace

ImageLoader& ImageLoader::getInstance()
{
    static ImageLoader instance;
    return instance;
}

bool ImageLoader::loadImageFromFile(const std::string& filename, PixelBuffer& pixels, Vector2u& size)
{
    pixels.reset();
    size = Vector2u();

    // One open for the size query and the decoding: the file that was measured is the
    // file that is decoded.
    const OpenFile file(std::fopen(filename.c_str(), "rb"));
    if (!file)
    {
        failureLine(filename) << UnableToOpenReason << std::endl;
        return false;
    }

    if (const char* reason = knownDecoderFault(file.get()))
    {
        failureLine(filename) << reason << std::endl;
        return false;
    }

    // A header that cannot be read is left to the decoder, which gives the reason.
    int width = 0;
    int height = 0;
    int fileChannels = 0;
    const SizeLimit limit = sizeLimitFor(file.get());
    if (stbi_info_from_file(file.get(), &width, &height, &fileChannels) && !limit.admits(width, height))
    {
        reportTooLarge(filename, width, height, limit);
        return false;
    }

    // The decoder allocates with std::malloc (StbImage.c), so its buffer is the result.
    PixelBuffer decoded(stbi_load_from_file(file.get(), &width, &height, &fileChannels, RequestedChannels));
    if (!decoded)
    {
        // The reason is kept per thread by stb_image, so concurrent loads report their own.
        const char* reason = stbi_failure_reason();
        failureLine(filename) << (reason ? reason : "") << std::endl;
        return false;
    }
    if (!limit.admits(width, height))
    {
        reportTooLarge(filename, width, height, limit);
        return false;
    }

    if (width > 0 && height > 0)
    {
        pixels = std::move(decoded);
        size = Vector2u(static_cast<unsigned int>(width), static_cast<unsigned int>(height));
    }
    return true;
}
} // namespace zk::priv
