#include "ImageLoader.hpp"

#include "BmpLayout.hpp"
#include "DeepPnm.hpp"
#include "ImageLimits.h"
#include "ImageReasons.hpp"
#include "StbInputChecks.hpp"

#include <zk/Err.hpp>

#include <stb_image.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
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
constexpr int requestedChannels = 4;

// In stb_image's manner, as its own words are (ImageReasons.hpp).
const char* const unableToReadReason = "Unable to read file";
const char* const tooLargeFileReason = "File too large for an image";

// A whole image file in memory. The decoder reads it from there rather than from the
// FILE: when stb_image 2.27 goes back to the start of a FILE after a test that read more
// than its 128-byte buffer, it rereads that buffer as it has since been refilled, so it
// decodes other bytes than the file holds and than the checks before it read.
class FileBytes
{
public:
    // Null when the whole file was read; else the reason it was not.
    const char* read(std::FILE* file);

    // Never null once read, even for an empty file: there is always room for a byte more.
    const stbi_uc* data() const { return m_bytes.get(); }
    std::size_t size() const { return m_used; }

private:
    // Left uninitialised (the reads fill it), and grown without a copy where it can be.
    bool resize(std::size_t capacity);

    // From malloc, like the decoder's buffers, so that realloc can grow it.
    std::unique_ptr<stbi_uc, ImageLoader::MallocFree> m_bytes;
    std::size_t m_capacity = 0;
    std::size_t m_used = 0;
};

// The file's length, or -1 when the run time cannot tell it (a file past 2 GiB where a
// long has 32 bits).
long fileLength(std::FILE* file)
{
    const long length = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1L;
    std::rewind(file);
    return length;
}

bool FileBytes::resize(std::size_t capacity)
{
    void* grown = std::realloc(m_bytes.get(), capacity);
    if (!grown)
        return false;
    (void)m_bytes.release(); // realloc took it over
    m_bytes.reset(static_cast<stbi_uc*>(grown));
    m_capacity = capacity;
    return true;
}

const char* FileBytes::read(std::FILE* file)
{
    const long length = fileLength(file);
    if (length > ZK_IMAGE_LARGEST_FILE_BYTES)
        return tooLargeFileReason;
    // One byte more than the length told, so that the first read meets the end of the
    // file. The reads decide, not the length: the file may change while it is read.
    constexpr std::size_t unknownLengthStart = 64 * 1024;
    constexpr std::size_t largestFile = ZK_IMAGE_LARGEST_FILE_BYTES;
    if (!resize(length >= 0 ? static_cast<std::size_t>(length) + 1 : unknownLengthStart))
        return outOfMemoryReason;
    m_used = 0;
    for (;;)
    {
        m_used += std::fread(m_bytes.get() + m_used, 1, m_capacity - m_used, file);
        if (m_used > largestFile)
            return tooLargeFileReason;
        if (m_used < m_capacity)
            break;
        if (!resize(std::min(m_capacity * 2, largestFile + 1)))
            return outOfMemoryReason;
    }
    return std::ferror(file) ? unableToReadReason : nullptr;
}

// What one pixel takes in the decoder's own buffer: floating-point formats are decoded
// as four floats, 16-bit ones as four 16-bit values, and only then reduced to 8 bits.
int decodedBytesPerPixel(const stbi_uc* bytes, int length)
{
    if (stbi_is_hdr_from_memory(bytes, length))
        return 4 * 4;
    return stbi_is_16_bit_from_memory(bytes, length) ? 4 * 2 : 4;
}

// The size the decoder makes of a header's: a BMP whose rows run from the top declares
// a negative height. In 64 bits, where the least int has a magnitude too.
std::int64_t decodedSide(int side)
{
    return side < 0 ? -static_cast<std::int64_t>(side) : side;
}

struct SizeLimit
{
    int side;
    std::uint64_t pixels;

    bool admits(std::int64_t width, std::int64_t height) const
    {
        return width <= side && height <= side &&
               static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) <= pixels;
    }
};

SizeLimit sizeLimitFor(const stbi_uc* bytes, int length)
{
    return {ZK_IMAGE_LARGEST_SIDE, static_cast<std::uint64_t>(ZK_IMAGE_LARGEST_DECODED_BYTES) /
                                       static_cast<std::uint64_t>(decodedBytesPerPixel(bytes, length))};
}

std::string tooLargeReason(std::int64_t width, std::int64_t height, const SizeLimit& limit)
{
    std::ostringstream reason;
    reason << "Image too large (" << width << "x" << height << " pixels; at most " << limit.side
           << " on a side and " << limit.pixels << " in all)";
    return reason.str();
}

// The decoding proper, from bytes the decoder may be given as they are. Empty when
// decoded; else the reason it was not.
std::string decodeLaidOut(const stbi_uc* bytes, int length, ImageLoader::PixelBuffer& pixels, Vector2u& size)
{
    // A header that cannot be read is left to the decoder, which gives the reason.
    int width = 0;
    int height = 0;
    int fileChannels = 0;
    const SizeLimit limit = sizeLimitFor(bytes, length);
    if (stbi_info_from_memory(bytes, length, &width, &height, &fileChannels) &&
        !limit.admits(decodedSide(width), decodedSide(height)))
        return tooLargeReason(decodedSide(width), decodedSide(height), limit);

    ImageLoader::PixelBuffer decoded;
    const long pnmMaximum = pnmSampleMaximum(bytes, static_cast<std::size_t>(length));
    if (pnmMaximum > 255 && pnmMaximum <= 65535)
    {
        if (const char* reason = decodeDeepPnm(bytes, length, pnmMaximum, decoded, width, height))
            return reason;
    }
    else
    {
        // The decoder allocates with the C run time (StbImage.c), so its buffer is the result.
        decoded.reset(stbi_load_from_memory(bytes, length, &width, &height, &fileChannels, requestedChannels));
        if (!decoded)
        {
            // The reason is kept per thread by stb_image, so concurrent loads report their own.
            const char* reason = stbi_failure_reason();
            return reason ? reason : "";
        }
    }
    if (!limit.admits(width, height))
        return tooLargeReason(width, height, limit);

    if (width > 0 && height > 0)
    {
        pixels = std::move(decoded);
        size = Vector2u(static_cast<unsigned int>(width), static_cast<unsigned int>(height));
    }
    return std::string();
}

// Every load ends here, with the bytes of a whole file. Empty when decoded; else the
// reason it was not.
std::string decode(const stbi_uc* bytes, std::size_t length, ImageLoader::PixelBuffer& pixels, Vector2u& size)
{
    if (length > ZK_IMAGE_LARGEST_FILE_BYTES)
        return tooLargeFileReason;
    if (const char* reason = knownDecoderFault(bytes, length))
        return reason;
    ImageLoader::PixelBuffer laidOut;
    std::size_t laidOutLength = 0;
    if (const char* reason = layOutBmpForDecoder(bytes, length, laidOut, laidOutLength))
        return reason;
    // Both lengths fit an int: the largest file is far below 2 GiB, and a laid-out
    // copy is at most a palette longer.
    if (laidOut)
        return decodeLaidOut(laidOut.get(), static_cast<int>(laidOutLength), pixels, size);
    return decodeLaidOut(bytes, static_cast<int>(length), pixels, size);
}

std::ostream& fileFailureLine(const std::string& filename)
{
    return err() << "Failed to load image \"" << filename << "\". Reason: ";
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

    // The file is read once, whole: what was measured is what is decoded.
    FileBytes bytes;
    {
        const OpenFile file(std::fopen(filename.c_str(), "rb"));
        const char* reason = file ? bytes.read(file.get()) : unableToOpenReason;
        if (reason)
        {
            fileFailureLine(filename) << reason << std::endl;
            return false;
        }
    }
    const std::string reason = decode(bytes.data(), bytes.size(), pixels, size);
    if (reason.empty())
        return true;
    fileFailureLine(filename) << reason << std::endl;
    return false;
}

bool ImageLoader::loadImageFromMemory(const void* data, std::size_t length, PixelBuffer& pixels, Vector2u& size)
{
    pixels.reset();
    size = Vector2u();
    // No data is an empty file.
    static const stbi_uc none = 0;
    const stbi_uc* bytes = data ? static_cast<const stbi_uc*>(data) : &none;
    const std::string reason = decode(bytes, data ? length : 0, pixels, size);
    if (reason.empty())
        return true;
    err() << "Failed to load image from memory. Reason: " << reason << std::endl;
    return false;
}
} // namespace zk::priv
