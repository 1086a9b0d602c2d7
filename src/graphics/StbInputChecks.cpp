#include "StbInputChecks.hpp"

#include <cstddef>
#include <cstdint>

// The checks behind the HACK of the header: each reads the file the way stb_image 2.27
// would, only as far as it must to tell the unsafe files from the others.
namespace zk::priv
{
namespace
{
const char* const corruptJpegReason = "Corrupt JPEG";
const char* const corruptPnmReason = "Corrupt PNM header";
const char* const corruptPngReason = "Corrupt PNG";

// Reads the file's bytes the way the decoder reads a file in memory: past the end every
// byte is 0, and a skip past the end lands on the end.
class ByteReader
{
public:
    ByteReader(const unsigned char* bytes, std::size_t size) : m_bytes(bytes), m_size(size) {}

    // The next byte, or 0 past the end.
    int next() { return m_position < m_size ? m_bytes[m_position++] : 0; }
    // Big-endian. The two reads are separate statements: the operands of one expression
    // may be evaluated in either order, which would swap the bytes on some compilers.
    int next16()
    {
        const int high = next();
        return (high << 8) | next();
    }
    std::uint32_t next32()
    {
        const std::uint32_t high = static_cast<std::uint32_t>(next16());
        return (high << 16) | static_cast<std::uint32_t>(next16());
    }
    std::size_t remaining() const { return m_size - m_position; }
    // A negative count goes to the end, as the decoder's own skip does.
    void skip(int count)
    {
        const std::size_t left = remaining();
        m_position += count >= 0 && static_cast<std::size_t>(count) < left ? static_cast<std::size_t>(count) : left;
    }
    // Whether the last byte read was the last one.
    bool atEnd() const { return m_position >= m_size; }

private:
    const unsigned char* m_bytes;
    std::size_t m_size;
    std::size_t m_position = 0;
};

// The JPEG walk below ends in one of three ways.
enum class Walk
{
    Continue,
    DecoderStops, // the decoder refuses the file here: nothing after it is decoded
    Unsafe
};

constexpr int noMarker = -1;

// A marker as the decoder reads one: 0xFF, any fill 0xFF, then the code.
int nextMarker(ByteReader& bytes)
{
    int byte = bytes.next();
    if (byte != 0xFF)
        return noMarker;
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
    return noMarker;
}

// The decoder's way through the segments before the frame: padding between them is
// skipped, anything unknown ends the decoding.
Walk walkToFrame(ByteReader& bytes, JpegTables& tables, int& frameMarker)
{
    int marker = nextMarker(bytes);
    while (marker != 0xC0 && marker != 0xC1 && marker != 0xC2)
    {
        const Walk walk = marker == noMarker ? Walk::DecoderStops : readSegment(bytes, marker, tables);
        if (walk != Walk::Continue)
            return walk;
        marker = nextMarker(bytes);
        while (marker == noMarker)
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
            walk = marker == noMarker ? Walk::DecoderStops : readSegment(bytes, marker, tables);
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

// A binary PNM's header as the decoder reads it.
struct PnmHeader
{
    bool isPnm = false;
    bool fits = true; // every number fits an int
    long long maximum = 0;
};

PnmHeader readPnmHeader(ByteReader& bytes)
{
    PnmHeader header;
    if (bytes.next() != 'P')
        return header;
    const int kind = bytes.next();
    if (kind != '5' && kind != '6')
        return header;
    header.isPnm = true;
    int c = bytes.next();
    for (int field = 0; field < 3 && header.fits; ++field)
    {
        skipPnmSpaceAndComments(bytes, c);
        header.fits = readPnmNumber(bytes, c, header.maximum);
    }
    // The last field read is the maximum sample value.
    return header;
}

// The decoder takes a file for a PNG when it begins with the PNG signature.
bool looksLikePng(ByteReader& bytes)
{
    static const int signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const int expected : signature)
    {
        if (bytes.next() != expected)
            return false;
    }
    return true;
}

constexpr std::uint32_t chunkType(const char (&name)[5])
{
    return static_cast<std::uint32_t>(name[0]) << 24 | static_cast<std::uint32_t>(name[1]) << 16 |
           static_cast<std::uint32_t>(name[2]) << 8 | static_cast<std::uint32_t>(name[3]);
}

// Whether an image-data chunk declares more bytes than the file has left: the decoder
// grows its buffer to the declared length before it reads any of it. Every other chunk
// it skips, or reads no more of than it holds.
bool pngDeclaresMissingData(ByteReader& bytes)
{
    while (!bytes.atEnd())
    {
        const std::uint32_t length = bytes.next32();
        const std::uint32_t type = bytes.next32();
        if (type == chunkType("IDAT") && length > bytes.remaining())
            return true;
        // Past the end the decoder reads only zeros, which end the file for it.
        if (type == chunkType("IEND") || length > bytes.remaining())
            return false;
        bytes.skip(static_cast<int>(length) + 4); // the data and its CRC
    }
    return false;
}
} // namespace

const char* knownDecoderFault(const unsigned char* bytes, std::size_t size)
{
    ByteReader jpeg(bytes, size);
    if (looksLikeJpeg(jpeg))
        return jpegIsSafe(jpeg) ? nullptr : corruptJpegReason;
    ByteReader png(bytes, size);
    if (looksLikePng(png))
        return pngDeclaresMissingData(png) ? corruptPngReason : nullptr;
    ByteReader pnm(bytes, size);
    const PnmHeader header = readPnmHeader(pnm);
    return header.isPnm && !header.fits ? corruptPnmReason : nullptr;
}

long pnmSampleMaximum(const unsigned char* bytes, std::size_t size)
{
    ByteReader pnm(bytes, size);
    const PnmHeader header = readPnmHeader(pnm);
    return header.isPnm && header.fits ? static_cast<long>(header.maximum) : 0;
}
} // namespace zk::priv
