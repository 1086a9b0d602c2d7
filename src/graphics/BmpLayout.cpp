#include "BmpLayout.hpp"

#include "ImageReasons.hpp"

#include <zk/Config.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace zk::priv
{
namespace
{
const char* const corruptBmpReason = "Corrupt BMP";

constexpr std::size_t fileHeaderBytes = 14;
constexpr std::size_t offsetField = 10;
constexpr std::size_t os2HeaderBytes = 12;
// The decoder takes the offset of an OS/2 file's pixels to lie 12 bytes further than
// its palette ends (that is its four entries too few).
constexpr std::size_t os2OffsetSlack = 12;

std::uint32_t little32(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

unsigned int little16(const unsigned char* bytes)
{
    return static_cast<unsigned int>(bytes[0]) | static_cast<unsigned int>(bytes[1]) << 8;
}

// What the decoder reads of the headers, for an uncompressed or bit-field file.
struct BmpHeader
{
    std::size_t headerEnd; // where the decoder stands once it has read the headers
    std::size_t offset;    // where the file says the pixels begin
    unsigned int depth;    // bits per pixel
    bool os2;
};

// False for a file that is no BMP to the decoder, or one that it refuses (or decodes
// right) before the palette matters.
bool readHeader(const unsigned char* bytes, std::size_t size, BmpHeader& header)
{
    if (size < fileHeaderBytes + 4 || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const std::uint32_t headerSize = little32(bytes + fileHeaderBytes);
    const bool known =
        headerSize == 12 || headerSize == 40 || headerSize == 56 || headerSize == 108 || headerSize == 124;
    const std::size_t fieldsEnd = fileHeaderBytes + (headerSize == 12 ? 12 : 20);
    const std::uint32_t offset = little32(bytes + offsetField);
    // The decoder refuses a negative offset itself.
    if (!known || size < fieldsEnd || offset > 0x7FFFFFFFu)
        return false;
    header.os2 = headerSize == os2HeaderBytes;
    const unsigned char* planes = bytes + fileHeaderBytes + (header.os2 ? 8 : 12);
    header.depth = little16(planes + 2);
    const std::uint32_t compression = header.os2 ? 0 : little32(planes + 4);
    if (little16(planes) != 1 || (compression != 0 && compression != 3))
        return false;
    // Bit fields follow a 40- or 56-byte header; the larger ones hold them.
    const bool fieldsAfter =
        (headerSize == 40 || headerSize == 56) && compression == 3 && (header.depth == 16 || header.depth == 32);
    header.headerEnd = fileHeaderBytes + headerSize + (fieldsAfter ? 12 : 0);
    header.offset = offset;
    return true;
}

// The file's bytes up to `keep`, then `inserted` zero bytes, then its bytes from `from`
// on; the pixel offset field says `offset`. Null when memory runs out.
const char* copyWith(const unsigned char* bytes, std::size_t size, std::size_t keep, std::size_t inserted,
                     std::size_t from, std::size_t offset, ImageLoader::PixelBuffer& laidOut,
                     std::size_t& laidOutSize)
{
    keep = std::min(keep, size);
    from = std::min(from, size);
    laidOutSize = keep + inserted + (size - from);
    laidOut.reset(static_cast<Uint8*>(std::calloc(laidOutSize, 1)));
    if (!laidOut)
        return outOfMemoryReason;
    std::memcpy(laidOut.get(), bytes, keep);
    std::memcpy(laidOut.get() + keep + inserted, bytes + from, size - from);
    for (int i = 0; i < 4; ++i)
        laidOut.get()[offsetField + i] = static_cast<Uint8>(offset >> (8 * i));
    return nullptr;
}

// Exactly 2^depth entries, with the pixels where the decoder looks for them.
const char* completePalette(const unsigned char* bytes, std::size_t size, const BmpHeader& header,
                            ImageLoader::PixelBuffer& laidOut, std::size_t& laidOutSize)
{
    const std::size_t entryBytes = header.os2 ? 3 : 4;
    const std::size_t wanted = std::size_t{1} << header.depth;
    const std::size_t present = (header.offset - header.headerEnd) / entryBytes;
    // The decoder reads every entry up to the offset, at most 256, and its own count of
    // an OS/2 palette is four short.
    if (!header.os2 && present >= wanted && present <= 256)
        return nullptr;
    const std::size_t kept = std::min(present, wanted);
    const std::size_t paletteEnd = header.headerEnd + wanted * entryBytes;
    const std::size_t slack = header.os2 ? os2OffsetSlack : 0;
    return copyWith(bytes, size, header.headerEnd + kept * entryBytes, (wanted - kept) * entryBytes + slack,
                    header.offset, paletteEnd + slack, laidOut, laidOutSize);
}
} // namespace

const char* layOutBmpForDecoder(const unsigned char* bytes, std::size_t size, ImageLoader::PixelBuffer& laidOut,
                                std::size_t& laidOutSize)
{
    laidOut.reset();
    laidOutSize = 0;
    BmpHeader header{};
    if (!readHeader(bytes, size, header))
        return nullptr;
    const bool indexed = header.depth == 1 || header.depth == 4 || header.depth == 8;
    if (indexed)
    {
        // A palette that ends before it begins: the decoder would take its colours and
        // pixels from the wrong places (it refuses an empty one itself).
        if (header.offset < header.headerEnd)
            return corruptBmpReason;
        if (header.offset == header.headerEnd)
            return nullptr;
        return completePalette(bytes, size, header, laidOut, laidOutSize);
    }
    // The decoder wants the pixels of a deeper file right after the header.
    const bool deep = header.depth == 16 || header.depth == 24 || header.depth == 32;
    if (!deep || header.offset <= header.headerEnd)
        return nullptr;
    return copyWith(bytes, size, header.headerEnd, 0, header.offset, header.headerEnd, laidOut, laidOutSize);
}
} // namespace zk::priv
