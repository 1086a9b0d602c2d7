#include "DeepPnm.hpp"

#include "ImageReasons.hpp"

#include <zk/Config.hpp>

#include <stb_image.h>

#include <cstddef>
#include <cstdlib>

namespace zk::priv
{
namespace
{
// 0..maximum onto 0..255: exactly the high byte for a maximum of 65535, and the
// largest sample always 255. A sample above the maximum (a damaged file) is 255 too.
Uint8 reduced(unsigned int sample, unsigned long maximum)
{
    const unsigned long value = static_cast<unsigned long>(sample) * 256 / (maximum + 1);
    return static_cast<Uint8>(value > 255 ? 255 : value);
}
} // namespace

const char* decodeDeepPnm(const unsigned char* bytes, int length, long maximum, ImageLoader::PixelBuffer& pixels,
                          int& width, int& height)
{
    int channels = 0;
    // Big-endian pairs of bytes, whatever the decoder's type says: see the header.
    const ImageLoader::PixelBuffer samples(
        reinterpret_cast<Uint8*>(stbi_load_16_from_memory(bytes, length, &width, &height, &channels, 0)));
    if (!samples)
    {
        const char* reason = stbi_failure_reason();
        return reason ? reason : "";
    }
    if (width <= 0 || height <= 0)
        return nullptr;

    const std::size_t pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    pixels.reset(static_cast<Uint8*>(std::malloc(pixelCount * 4)));
    if (!pixels)
        return outOfMemoryReason;
    const Uint8* sample = samples.get();
    Uint8* out = pixels.get();
    const unsigned long largest = static_cast<unsigned long>(maximum);
    for (std::size_t i = 0; i < pixelCount; ++i, out += 4)
    {
        // One channel is grey, three are red, green and blue.
        for (int c = 0; c < 3; ++c)
        {
            const Uint8* pair = sample + 2 * (channels == 1 ? 0 : c);
            out[c] = reduced(static_cast<unsigned int>(pair[0] << 8 | pair[1]), largest);
        }
        out[3] = 255;
        sample += 2 * channels;
    }
    return nullptr;
}
} // namespace zk::priv
