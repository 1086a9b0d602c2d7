// libFuzzer target: any bytes, written to a file, go through Image::loadFromFile, the
// way a user's file does. A load either fails and leaves an empty image, or gives an
// image whose every pixel byte can be read and whose size a texture can hold; anything
// else, and any memory or undefined-behaviour fault the sanitizers see, stops the run.
#include "FuzzSupport.hpp"
#include "ImageLimits.h"

#include <zk/Image.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace
{
using zk::test::check;

// One file per fuzzing process, removed when the process ends normally.
struct InputFile
{
    // A file left behind is harmless: the next process of this id overwrites it.
    ~InputFile() { (void)std::remove(path.c_str()); }
    const std::string path = "/tmp/zk-image-fuzz-" + std::to_string(getpid());
};

const std::string& inputPath()
{
    static const InputFile file;
    return file.path;
}

void writeInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(inputPath().c_str(), "wb");
    if (!file)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    // Closing flushes the last bytes; the loader must not read a file cut short.
    if (std::fclose(file) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static zk::test::QuietErr quiet;
    quiet.sink.str(std::string());
    writeInput(data, size);

    zk::Image image;
    const bool loaded = image.loadFromFile(inputPath());
    const zk::Vector2u imageSize = image.getSize();
    if (!loaded || imageSize.x == 0 || imageSize.y == 0)
    {
        check(imageSize == zk::Vector2u(0, 0));
        return 0;
    }
    check(imageSize.x <= ZK_IMAGE_LARGEST_SIDE && imageSize.y <= ZK_IMAGE_LARGEST_SIDE);
    const std::size_t byteCount = std::size_t{imageSize.x} * imageSize.y * 4;
    check(byteCount <= static_cast<std::size_t>(ZK_IMAGE_LARGEST_DECODED_BYTES));
    const zk::Uint8* pixels = image.getPixelData();
    check(pixels != nullptr);
    // Touches the first and last byte, so that a short buffer is a sanitizer report.
    volatile zk::Uint8 sum = static_cast<zk::Uint8>(pixels[0] + pixels[byteCount - 1]);
    (void)sum;
    return 0;
}
