/*
 * Supplies the image tests with input files and with a way to compare results. A test encodes raw
 * pixels to PNG or JPEG bytes, writes them into a TemporaryFolder, loads the file through Image
 * and takes the decoded pixels back with pixelsOf. Both encoders collect their output through
 * append, which stb_image_write calls with its context pointer. dirtyMemory runs before a load, so
 * that the memory a decoder is then given tends to hold a chosen pattern.
 */
#include "graphics/ImageFixtures.hpp"

#include <zk/Image.hpp>

#include <gtest/gtest.h>

#include <stb_image_write.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace zk::test
{
namespace
{
// Tests of several processes may run at once: each gets folders of its own.
unsigned long processId()
{
#if defined(_WIN32)
    return GetCurrentProcessId();
#else
    return static_cast<unsigned long>(getpid());
#endif
}

// Read after the filling, so that the compiler cannot leave the filling out.
volatile unsigned int memorySink = 0;

#if defined(__GNUC__)
// Inlined, the array could become part of the caller's own frame; as a call it lies below, where
// later calls put theirs.
__attribute__((noinline))
#elif defined(_MSC_VER)
__declspec(noinline)
#endif
void dirtyStack(unsigned char pattern)
{
    volatile unsigned char area[64 * 1024];
    for (volatile unsigned char& byte : area)
        byte = pattern;
    memorySink = memorySink + area[sizeof(area) / 2];
}

// The encoder may deliver its output in several pieces, so every call adds to the end.
void append(void* context, void* data, int size)
{
    auto* bytes = static_cast<Bytes*>(context);
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}
} // namespace

TemporaryFolder::TemporaryFolder()
{
    // Counts within the process, so two folders alive at once never share a path.
    static std::atomic<int> counter{0};
    m_path = std::filesystem::temp_directory_path() /
             ("zk-image-" + std::to_string(processId()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(m_path);
}

TemporaryFolder::~TemporaryFolder()
{
    // The overload with an error code does not throw for a failed removal, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string TemporaryFolder::file(const std::string& name) const
{
    return (m_path / name).string();
}

std::string TemporaryFolder::write(const std::string& name, const Bytes& bytes) const
{
    std::string path = file(name);
    std::ofstream stream(path, std::ios::binary);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check, because buffered bytes may fail only when they are flushed.
    stream.close();
    // A short file would fail the test later as a decoding fault of the library's.
    if (!stream)
        ADD_FAILURE() << "could not write the fixture " << path;
    return path;
}

Bytes readFile(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

bool endsWith(const std::string& text, const std::string& end)
{
    // The size comparison comes first: without it the subtraction would wrap for a text shorter
    // than the end.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string corpusTestName(std::string fileName)
{
    // The cast matters: isalnum is undefined for negative values, which a plain char may have.
    // "a/b-1.png" becomes "a_b_1_png".
    std::replace_if(
        fileName.begin(), fileName.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return fileName;
}

Bytes pixelsOf(const Image& image)
{
    const Vector2u size = image.getSize();
    if (size.x == 0 || size.y == 0)
        return Bytes();
    const Uint8* data = image.getPixelData();
    return Bytes(data, data + std::size_t{size.x} * size.y * 4);
}

void dirtyMemory(unsigned char pattern)
{
    std::vector<unsigned char*> blocks;
    // Sizes run 16, 36, 61, 92 and so on. The blocks are held until the loop ends, or malloc could
    // hand out the same memory again.
    for (std::size_t size = 16; size <= 4 * 1024 * 1024; size = size * 5 / 4 + 16)
    {
        auto* block = static_cast<unsigned char*>(std::malloc(size));
        if (!block)
            continue;
        std::memset(block, pattern, size);
        memorySink = memorySink + block[size - 1];
        blocks.push_back(block);
    }
    for (unsigned char* block : blocks)
        std::free(block);
    dirtyStack(pattern);
}

Bytes encodePng(int width, int height, int channels, const Bytes& pixels)
{
    Bytes bytes;
    stbi_write_png_to_func(&append, &bytes, width, height, channels, pixels.data(), width * channels);
    return bytes;
}

Bytes encodeJpeg(int width, int height, int channels, const Bytes& pixels, int quality)
{
    Bytes bytes;
    stbi_write_jpg_to_func(&append, &bytes, width, height, channels, pixels.data(), quality);
    return bytes;
}
} // namespace zk::test
