#include "ImageWriter.hpp"

#include "ImageReasons.hpp"

#include <zk/Err.hpp>

#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ostream>

namespace zk::priv
{
namespace
{
enum class Format
{
    Unknown,
    Png,
    Bmp,
    Tga,
    Jpeg
};

// Above 90, stb_image_write keeps the colour at full resolution (no subsampling): smooth
// colours come back within a few steps of their values.
constexpr int jpegQuality = 95;
// TGA and JPEG headers hold each side in 16 bits.
constexpr std::uint32_t largestSixteenBitSide = 0xFFFF;

const char* const emptyImageReason = "The image is empty";
const char* const unknownFormatReason =
    "Unsupported file type (the name must end in .png, .bmp, .tga, .jpg or .jpeg)";
const char* const tooLargeReason = "Image too large for its format";
const char* const unableToWriteReason = "Unable to write file";

// The extension of the last path component, in lower case.
std::string extensionOf(const std::string& filename)
{
    const std::size_t dot = filename.find_last_of('.');
    const std::size_t separator = filename.find_last_of("/\\");
    if (dot == std::string::npos || (separator != std::string::npos && separator > dot))
        return std::string();
    std::string extension = filename.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

Format formatOf(const std::string& filename)
{
    const std::string extension = extensionOf(filename);
    if (extension == "png")
        return Format::Png;
    if (extension == "bmp")
        return Format::Bmp;
    if (extension == "tga")
        return Format::Tga;
    if (extension == "jpg" || extension == "jpeg")
        return Format::Jpeg;
    return Format::Unknown;
}

// The encoders compute buffer sizes and offsets in int: a row of filter byte and RGBA
// pixels, times the rows, must fit one.
bool fitsTheEncoder(Format format, Vector2u size)
{
    const std::uint64_t bytes = (std::uint64_t{size.x} * 4 + 1) * size.y;
    const bool sixteenBitSides = format == Format::Tga || format == Format::Jpeg;
    return bytes <= INT_MAX &&
           (!sixteenBitSides || (size.x <= largestSixteenBitSide && size.y <= largestSixteenBitSide));
}

// What the encoders write goes into the file; a short write is remembered.
struct FileSink
{
    std::FILE* file;
    bool failed;
};

void writeToSink(void* context, void* data, int size)
{
    auto* sink = static_cast<FileSink*>(context);
    const std::size_t count = static_cast<std::size_t>(size);
    if (!sink->failed && size > 0 && std::fwrite(data, 1, count, sink->file) != count)
        sink->failed = true;
}

bool encode(Format format, FileSink& sink, const Uint8* pixels, Vector2u size)
{
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);
    switch (format)
    {
        case Format::Png:
            return stbi_write_png_to_func(&writeToSink, &sink, width, height, 4, pixels, width * 4) != 0;
        case Format::Bmp: return stbi_write_bmp_to_func(&writeToSink, &sink, width, height, 4, pixels) != 0;
        case Format::Tga: return stbi_write_tga_to_func(&writeToSink, &sink, width, height, 4, pixels) != 0;
        case Format::Jpeg:
            return stbi_write_jpg_to_func(&writeToSink, &sink, width, height, 4, pixels, jpegQuality) != 0;
        case Format::Unknown: break;
    }
    return false;
}

// Null when the file was written whole; else the reason it was not.
const char* writeFile(const std::string& filename, Format format, const Uint8* pixels, Vector2u size)
{
    FileSink sink{std::fopen(filename.c_str(), "wb"), false};
    if (!sink.file)
        return unableToOpenReason;
    const bool encoded = encode(format, sink, pixels, size);
    // Closing writes what is still buffered: its failure is a failed write too.
    const bool closed = std::fclose(sink.file) == 0;
    const char* reason = !encoded ? outOfMemoryReason : (sink.failed || !closed) ? unableToWriteReason : nullptr;
    if (reason)
        (void)std::remove(filename.c_str()); // a part of an image is no image
    return reason;
}

const char* saveFailure(const std::string& filename, const Uint8* pixels, Vector2u size)
{
    if (!pixels || size.x == 0 || size.y == 0)
        return emptyImageReason;
    const Format format = formatOf(filename);
    if (format == Format::Unknown)
        return unknownFormatReason;
    if (!fitsTheEncoder(format, size))
        return tooLargeReason;
    return writeFile(filename, format, pixels, size);
}
} // namespace

bool saveImageToFile(const std::string& filename, const Uint8* pixels, Vector2u size)
{
    const char* reason = saveFailure(filename, pixels, size);
    if (!reason)
        return true;
    err() << "Failed to save image \"" << filename << "\". Reason: " << reason << std::endl;
    return false;
}
} // namespace zk::priv
