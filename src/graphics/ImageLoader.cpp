#include "graphics/ImageLoader.hpp"

#include "graphics/ImageLimits.h"
#include "graphics/StbInputChecks.hpp"

#include <zk/Err.hpp>

#include <stb_image.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

// In stb_image's own words for this failure, and its manner for the others, so that
// every reason reads alike.
const char* const UnableToOpenReason = "Unable to open file";
const char* const UnableToReadReason = "Unable to read file";
const char* const TooLargeFileReason = "File too large for an image";
const char* const OutOfMemoryReason = "Out of memory";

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
    // Fits an int: a longer file is refused by read().
    int length() const { return static_cast<int>(m_used); }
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
        return TooLargeFileReason;
    // One byte more than the length told, so that the first read meets the end of the
    // file. The reads decide, not the length: the file may change while it is read.
    constexpr std::size_t UnknownLengthStart = 64 * 1024;
    constexpr std::size_t Largest = ZK_IMAGE_LARGEST_FILE_BYTES;
    if (!resize(length >= 0 ? static_cast<std::size_t>(length) + 1 : UnknownLengthStart))
        return OutOfMemoryReason;
    m_used = 0;
    for (;;)
    {
        m_used += std::fread(m_bytes.get() + m_used, 1, m_capacity - m_used, file);
        if (m_used > Largest)
            return TooLargeFileReason;
        if (m_used < m_capacity)
            break;
        if (!resize(std::min(m_capacity * 2, Largest + 1)))
            return OutOfMemoryReason;
    }
    return std::ferror(file) ? UnableToReadReason : nullptr;
}

// What one pixel takes in the decoder's own buffer: floating-point formats are decoded
// as four floats, 16-bit ones as four 16-bit values, and only then reduced to 8 bits.
int decodedBytesPerPixel(const FileBytes& bytes)
{
    if (stbi_is_hdr_from_memory(bytes.data(), bytes.length()))
        return 4 * 4;
    return stbi_is_16_bit_from_memory(bytes.data(), bytes.length()) ? 4 * 2 : 4;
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

SizeLimit sizeLimitFor(const FileBytes& bytes)
{
    return {ZK_IMAGE_LARGEST_SIDE, static_cast<std::uint64_t>(ZK_IMAGE_LARGEST_DECODED_BYTES) /
                                       static_cast<std::uint64_t>(decodedBytesPerPixel(bytes))};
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

    // The file is read once, whole: what was measured is what is decoded.
    FileBytes bytes;
    {
        const OpenFile file(std::fopen(filename.c_str(), "rb"));
        const char* reason = file ? bytes.read(file.get()) : UnableToOpenReason;
        if (reason)
        {
            failureLine(filename) << reason << std::endl;
            return false;
        }
    }

    if (const char* reason = knownDecoderFault(bytes.data(), bytes.size()))
    {
        failureLine(filename) << reason << std::endl;
        return false;
    }

    // A header that cannot be read is left to the decoder, which gives the reason.
    int width = 0;
    int height = 0;
    int fileChannels = 0;
    const SizeLimit limit = sizeLimitFor(bytes);
    if (stbi_info_from_memory(bytes.data(), bytes.length(), &width, &height, &fileChannels) &&
        !limit.admits(width, height))
    {
        reportTooLarge(filename, width, height, limit);
        return false;
    }

    // The decoder allocates with std::malloc (StbImage.c), so its buffer is the result.
    PixelBuffer decoded(
        stbi_load_from_memory(bytes.data(), bytes.length(), &width, &height, &fileChannels, RequestedChannels));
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
