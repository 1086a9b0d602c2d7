#include "graphics/ImageLoader.hpp"

#include "graphics/ImageLimits.h"

#include <zk/Err.hpp>

#include <stb_image.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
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

// HACK: stb_image 2.27, as Debian ships it, lets a few small malformed files write or
// read past its buffers; the fuzzer found them. These checks refuse exactly those files
// before the decoder sees them, each reading the file the way the decoder would, and
// put the file back at its start. A newer stb_image needs none of them.
//  - JPEG: a Huffman table whose code counts add up to more than 256 overruns the
//    decoder's table of code sizes (a heap write); and a scan that names a table slot
//    no table was defined for decodes with uninitialised memory (wild reads).
//  - PNM: a maximum sample value above 255 makes 16-bit samples, which the decoder then
//    converts to 4 channels as if they were 8-bit (a heap over-read); and a header
//    number too long for an int overflows its reader (undefined behaviour).
const char* const CorruptJpegReason = "Corrupt JPEG";
const char* const DeepPnmReason = "PNM with more than 8 bits per sample is not supported";
const char* const CorruptPnmReason = "Corrupt PNM header";

class ByteReader
{
public:
    explicit ByteReader(std::FILE* file) : m_file(file) { std::rewind(file); }
    ~ByteReader() { std::rewind(m_file); }
    ByteReader(const ByteReader&) = delete;
    ByteReader& operator=(const ByteReader&) = delete;

    // The next byte, or 0 past the end (as the decoder reads it).
    int next()
    {
        const int byte = std::fgetc(m_file);
        return byte == EOF ? 0 : byte;
    }
    // Big-endian. The two reads are separate statements: the operands of one expression
    // may be evaluated in either order, which would swap the bytes on some compilers.
    int next16()
    {
        const int high = next();
        return (high << 8) | next();
    }
    // Forward only: a seek past the end succeeds, and the reads after it see the end.
    void skip(int count) { (void)std::fseek(m_file, count, SEEK_CUR); }
    // Whether the last byte read was the file's last one.
    bool atEnd()
    {
        const int byte = std::fgetc(m_file);
        if (byte == EOF)
            return true;
        // Pushing back the byte just read always succeeds.
        (void)std::ungetc(byte, m_file);
        return false;
    }

private:
    std::FILE* m_file;
};

// The JPEG walk below ends in one of three ways.
enum class Walk
{
    Continue,
    DecoderStops, // the decoder refuses the file here: nothing after it is decoded
    Unsafe
};

constexpr int NoMarker = -1;

// A marker as the decoder reads one: 0xFF, any fill 0xFF, then the code.
int nextMarker(ByteReader& bytes)
{
    int byte = bytes.next();
    if (byte != 0xFF)
        return NoMarker;
    while (byte == 0xFF && !bytes.atEnd())
        byte = bytes.next();
    return byte == 0xFF ? 0 : byte;
}

struct JpegTables
{
    bool dc[4] = {};
    bool ac[4] = {};
};

Walk readHuffmanTables(ByteReader& bytes, JpegTables& tables)
{
    int length = bytes.next16() - 2;
    while (length > 0)
    {
        const int classAndSlot = bytes.next();
        const int tableClass = classAndSlot >> 4;
        const int slot = classAndSlot & 15;
        if (tableClass > 1 || slot > 3)
            return Walk::DecoderStops;
        int codeCount = 0;
        for (int i = 0; i < 16; ++i)
            codeCount += bytes.next();
        if (codeCount > 256)
            return Walk::Unsafe;
        (tableClass == 0 ? tables.dc : tables.ac)[slot] = true;
        bytes.skip(codeCount);
        length -= 17 + codeCount;
    }
    return length == 0 ? Walk::Continue : Walk::DecoderStops;
}

// Every segment the decoder accepts besides frames and scans.
Walk readSegment(ByteReader& bytes, int marker, JpegTables& tables)
{
    if (marker == 0xC4)
        return readHuffmanTables(bytes, tables);
    const bool known = marker == 0xDB || marker == 0xDD || (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE;
    if (!known)
        return Walk::DecoderStops;
    const int length = bytes.next16();
    if (length < 2)
        return Walk::DecoderStops;
    bytes.skip(length - 2);
    return Walk::Continue;
}

// The tables each kind of scan decodes with: baseline both, progressive DC scans the
// DC table (only the first pass), progressive AC scans the AC table.
Walk readScanHeader(ByteReader& bytes, bool progressive, const JpegTables& tables)
{
    bytes.next16();
    const int componentCount = bytes.next();
    if (componentCount < 1 || componentCount > 4)
        return Walk::DecoderStops;
    int dcSlots[4] = {};
    int acSlots[4] = {};
    for (int i = 0; i < componentCount; ++i)
    {
        bytes.next();
        const int slots = bytes.next();
        dcSlots[i] = slots >> 4;
        acSlots[i] = slots & 15;
        if (dcSlots[i] > 3 || acSlots[i] > 3)
            return Walk::DecoderStops;
    }
    const int spectralStart = bytes.next();
    bytes.next();
    const int successiveHigh = bytes.next() >> 4;
    const bool usesDc = !progressive || (spectralStart == 0 && successiveHigh == 0);
    const bool usesAc = !progressive || spectralStart > 0;
    for (int i = 0; i < componentCount; ++i)
    {
        if ((usesDc && !tables.dc[dcSlots[i]]) || (usesAc && !tables.ac[acSlots[i]]))
            return Walk::Unsafe;
    }
    return Walk::Continue;
}

// Past the entropy-coded data, to the marker after it: stuffed zeros and restart
// markers belong to the data.
int markerAfterScan(ByteReader& bytes)
{
    while (!bytes.atEnd())
    {
        if (bytes.next() != 0xFF)
            continue;
        int code = bytes.next();
        while (code == 0xFF && !bytes.atEnd())
            code = bytes.next();
        if (code != 0x00 && !(code >= 0xD0 && code <= 0xD7))
            return code;
    }
    return NoMarker;
}

// The decoder's way through the segments before the frame: padding between them is
// skipped, anything unknown ends the decoding.
Walk walkToFrame(ByteReader& bytes, JpegTables& tables, int& frameMarker)
{
    int marker = nextMarker(bytes);
    while (marker != 0xC0 && marker != 0xC1 && marker != 0xC2)
    {
        const Walk walk = marker == NoMarker ? Walk::DecoderStops : readSegment(bytes, marker, tables);
        if (walk != Walk::Continue)
            return walk;
        marker = nextMarker(bytes);
        while (marker == NoMarker)
        {
            if (bytes.atEnd())
                return Walk::DecoderStops;
            marker = nextMarker(bytes);
        }
    }
    frameMarker = marker;
    return Walk::Continue;
}

// After the frame the decoder takes markers strictly one after another up to the end.
bool jpegIsSafe(ByteReader& bytes)
{
    JpegTables tables;
    int frameMarker = 0;
    Walk walk = walkToFrame(bytes, tables, frameMarker);
    if (walk != Walk::Continue)
        return walk != Walk::Unsafe;
    const bool progressive = frameMarker == 0xC2;
    const int frameLength = bytes.next16();
    if (frameLength < 2)
        return true; // the decoder refuses the frame
    bytes.skip(frameLength - 2);

    for (int marker = nextMarker(bytes); marker != 0xD9 && walk == Walk::Continue;)
    {
        if (marker == 0xDA)
        {
            walk = readScanHeader(bytes, progressive, tables);
            marker = markerAfterScan(bytes);
            continue;
        }
        if (marker == 0xDC)
            bytes.skip(4);
        else
            walk = marker == NoMarker ? Walk::DecoderStops : readSegment(bytes, marker, tables);
        marker = nextMarker(bytes);
    }
    return walk != Walk::Unsafe;
}

// The decoder takes a file for a JPEG when it begins with a start-of-image marker.
bool looksLikeJpeg(ByteReader& bytes)
{
    return nextMarker(bytes) == 0xD8;
}

bool isPnmSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void skipPnmSpaceAndComments(ByteReader& bytes, int& c)
{
    for (;;)
    {
        while (!bytes.atEnd() && isPnmSpace(c))
            c = bytes.next();
        if (bytes.atEnd() || c != '#')
            return;
        while (!bytes.atEnd() && c != '\n' && c != '\r')
            c = bytes.next();
    }
}

// False when the number does not fit an int.
bool readPnmNumber(ByteReader& bytes, int& c, long long& value)
{
    value = 0;
    while (!bytes.atEnd() && c >= '0' && c <= '9')
    {
        value = value * 10 + (c - '0');
        if (value > 0x7FFFFFFF / 10)
            return false;
        c = bytes.next();
    }
    return true;
}

// Null when the file is no PNM or one the decoder reads safely; else the reason.
const char* pnmProblem(ByteReader& bytes)
{
    if (bytes.next() != 'P')
        return nullptr;
    const int kind = bytes.next();
    if (kind != '5' && kind != '6')
        return nullptr;
    int c = bytes.next();
    long long value = 0;
    for (int field = 0; field < 3; ++field)
    {
        skipPnmSpaceAndComments(bytes, c);
        if (!readPnmNumber(bytes, c, value))
            return CorruptPnmReason;
    }
    // The last field read is the maximum sample value.
    return value > 255 ? DeepPnmReason : nullptr;
}

// Null when the decoder can be given the file; else the reason to refuse it.
const char* knownDecoderFault(std::FILE* file)
{
    {
        ByteReader bytes(file);
        if (looksLikeJpeg(bytes))
            return jpegIsSafe(bytes) ? nullptr : CorruptJpegReason;
    }
    ByteReader bytes(file);
    return pnmProblem(bytes);
}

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

bool ImageLoader::loadImageFromFile(const std::string& filename, std::vector<Uint8>& pixels, Vector2u& size)
{
    pixels.clear();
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

    const DecodedPixels decoded(stbi_load_from_file(file.get(), &width, &height, &fileChannels, RequestedChannels));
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
        const std::size_t byteCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
        // One pass over the pixels: resizing first would fill them with zeros as well.
        pixels.assign(decoded.get(), decoded.get() + byteCount);
        size = Vector2u(static_cast<unsigned int>(width), static_cast<unsigned int>(height));
    }
    return true;
}
} // namespace zk::priv
