/*
 * Keeps a picture as one malloc'd block of 8-bit RGBA pixels, row after row without gaps. Creating
 * and copying get their block from allocate, loading takes over the one priv::ImageLoader decoded,
 * and when any of them returns, a null block goes with a size of 0x0. Single-pixel access passes
 * contains before pixelAddress, which checks nothing itself; flips, copy and the colour mask work
 * out their own bounds and edit the block in place.
 */
#include <zk/Err.hpp>
#include <zk/Image.hpp>

#include "ImageLoader.hpp"
#include "ImageWriter.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <utility>

namespace zk
{
namespace
{
std::size_t byteCountOf(Vector2u size)
{
    // The cast comes first so that the product is computed in size_t: 40000 x 40000 x 4 is
    // 6400000000, more than 32 bits hold.
    return static_cast<std::size_t>(size.x) * size.y * 4;
}

void swapPixels(Uint8* a, Uint8* b)
{
    Uint8 held[4];
    std::memcpy(held, a, 4);
    std::memcpy(a, b, 4);
    std::memcpy(b, held, 4);
}
} // namespace

void Image::FreePixels::operator()(Uint8* pixels) const
{
    // Must stay free: the blocks come from malloc in allocate, or from the loader, whose buffers
    // are freed the same way.
    std::free(pixels);
}

Image::Image() = default;

Image::~Image() = default;

Image::Image(const Image& other)
{
    *this = other;
}

Image& Image::operator=(const Image& other)
{
    // allocate drops the old pixels first, so assigning an image to itself would lose them without
    // this test. An empty source succeeds with null pixels, and nothing is copied.
    if (this != &other && allocate(other.m_size.x, other.m_size.y, "copy") && m_pixels)
        std::memcpy(m_pixels.get(), other.m_pixels.get(), byteCountOf(m_size));
    return *this;
}

// The source is left empty, its size reset along with its pixels, so it can still be used.
Image::Image(Image&& other) noexcept
    : m_size(std::exchange(other.m_size, Vector2u())), m_pixels(std::move(other.m_pixels))
{
}

Image& Image::operator=(Image&& other) noexcept
{
    m_size = std::exchange(other.m_size, Vector2u());
    m_pixels = std::move(other.m_pixels);
    return *this;
}

// Size and pixels agree whatever happens: on failure the image is empty.
bool Image::allocate(unsigned int width, unsigned int height, const char* action)
{
    m_pixels.reset();
    m_size = Vector2u();
    if (width == 0 || height == 0)
        return true;
    // Width x height x 4 may not fit a size_t (nor, with 64 bits, a 64-bit number).
    const bool fits = width <= SIZE_MAX / 4 / height;
    // Dividing avoids the overflow being tested for, and height is not zero here. With a 32-bit
    // size_t, 40000 x 40000 fails: 1073741823 / 40000 is 26843, less than the width.
    Uint8* pixels = fits ? static_cast<Uint8*>(std::malloc(std::size_t{width} * height * 4)) : nullptr;
    if (!pixels)
    {
        err() << "Failed to " << action << " an image of " << width << "x" << height << " pixels: out of memory"
              << std::endl;
        return false;
    }
    m_pixels.reset(pixels);
    m_size = Vector2u(width, height);
    return true;
}

bool Image::create(unsigned int width, unsigned int height, const Color& color)
{
    if (!allocate(width, height, "create"))
        return false;
    if (!m_pixels)
        return true; // a zero side
    const Uint8 rgba[4] = {color.r, color.g, color.b, color.a};
    Uint8* end = m_pixels.get() + byteCountOf(m_size);
    for (Uint8* pixel = m_pixels.get(); pixel != end; pixel += 4)
        std::memcpy(pixel, rgba, 4);
    return true;
}

bool Image::create(unsigned int width, unsigned int height, const Uint8* pixels)
{
    // Null pixels are an error only when there is something to read; with a zero side they make an
    // empty image.
    if (!pixels && width > 0 && height > 0)
    {
        m_pixels.reset();
        m_size = Vector2u();
        err() << "Failed to create an image of " << width << "x" << height << " pixels: no pixels given"
              << std::endl;
        return false;
    }
    if (!allocate(width, height, "create"))
        return false;
    if (m_pixels)
        std::memcpy(m_pixels.get(), pixels, byteCountOf(m_size));
    return true;
}

bool Image::loadFromFile(const std::string& filename)
{
    priv::ImageLoader::PixelBuffer decoded;
    const bool loaded = priv::ImageLoader::getInstance().loadImageFromFile(filename, decoded, m_size);
    // The loader has already set m_size, to 0x0 on failure, when decoded is null too. Taking the
    // buffer over, even a null one, keeps both in step without a copy.
    m_pixels.reset(decoded.release());
    return loaded;
}

bool Image::loadFromMemory(const void* data, std::size_t size)
{
    priv::ImageLoader::PixelBuffer decoded;
    const bool loaded = priv::ImageLoader::getInstance().loadImageFromMemory(data, size, decoded, m_size);
    m_pixels.reset(decoded.release());
    return loaded;
}

bool Image::saveToFile(const std::string& filename) const
{
    // An empty image needs no test here: the writer refuses null pixels with a reason.
    return priv::saveImageToFile(filename, m_pixels.get(), m_size);
}

const Uint8* Image::getPixelData() const
{
    if (!m_pixels)
    {
        err() << "Trying to access the pixels of an empty image" << std::endl;
        return nullptr;
    }
    // Stays valid through setPixel and the flips, which write in place, but not through a create,
    // load or assignment, which replace the block.
    return m_pixels.get();
}

bool Image::contains(unsigned int x, unsigned int y) const
{
    if (x < m_size.x && y < m_size.y)
        return true;
    err() << "Trying to access pixel (" << x << ", " << y << ") of an image of " << m_size.x << "x" << m_size.y
          << " pixels" << std::endl;
    return false;
}

Uint8* Image::pixelAddress(unsigned int x, unsigned int y) const
{
    // In an image 100 pixels wide, (3, 2) is at byte (2 x 100 + 3) x 4 = 812.
    return m_pixels.get() + (static_cast<std::size_t>(y) * m_size.x + x) * 4;
}

Color Image::getPixel(unsigned int x, unsigned int y) const
{
    if (!contains(x, y))
        return Color(0, 0, 0, 0);
    const Uint8* pixel = pixelAddress(x, y);
    return Color(pixel[0], pixel[1], pixel[2], pixel[3]);
}

void Image::setPixel(unsigned int x, unsigned int y, const Color& color)
{
    if (!contains(x, y))
        return;
    Uint8* pixel = pixelAddress(x, y);
    pixel[0] = color.r;
    pixel[1] = color.g;
    pixel[2] = color.b;
    pixel[3] = color.a;
}

void Image::flipHorizontally()
{
    // Stopping at half the width keeps pairs from being swapped back. Of 5 columns, 0 and 1 change
    // with 4 and 3, and 2 stays.
    for (unsigned int y = 0; y < m_size.y; ++y)
        for (unsigned int x = 0; x < m_size.x / 2; ++x)
            swapPixels(pixelAddress(x, y), pixelAddress(m_size.x - 1 - x, y));
}

void Image::flipVertically()
{
    const std::size_t rowBytes = std::size_t{m_size.x} * 4;
    for (unsigned int y = 0; y < m_size.y / 2; ++y)
        std::swap_ranges(pixelAddress(0, y), pixelAddress(0, y) + rowBytes, pixelAddress(0, m_size.y - 1 - y));
}

void Image::copy(const Image& source, unsigned int destX, unsigned int destY, const IntRect& sourceRect)
{
    // In 64 bits, so that no sum of a far-out rectangle wraps into one that seems to fit.
    const std::int64_t sourceWidth = source.m_size.x;
    const std::int64_t sourceHeight = source.m_size.y;
    // A zero side selects the whole source; a negative one puts right before left (or bottom
    // before top), so nothing is copied.
    const bool whole = sourceRect.width == 0 || sourceRect.height == 0;
    std::int64_t left = whole ? 0 : sourceRect.left;
    std::int64_t top = whole ? 0 : sourceRect.top;
    std::int64_t right = whole ? sourceWidth : left + sourceRect.width;
    std::int64_t bottom = whole ? sourceHeight : top + sourceRect.height;
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min(right, sourceWidth);
    bottom = std::min(bottom, sourceHeight);
    // What is cut off the source's left does not shift the destination. Left -10 and width 50
    // leave columns 0 to 39, the first landing at destX; with destX 40 in an image 64 wide, 24 of
    // them fit.
    const std::int64_t width = std::min(right - left, std::int64_t{m_size.x} - destX);
    const std::int64_t height = std::min(bottom - top, std::int64_t{m_size.y} - destY);
    // Also catches an empty image on either side and a destination outside this one, so the casts
    // below get values in range.
    if (width <= 0 || height <= 0)
        return;

    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const auto sourceRow = [&](std::int64_t r) {
        return source.pixelAddress(static_cast<unsigned int>(left), static_cast<unsigned int>(top + r));
    };
    const auto destRow = [&](std::int64_t r) { return pixelAddress(destX, static_cast<unsigned int>(destY + r)); };
    // Within one image, rows that move down are copied from the bottom up, so that none
    // is overwritten before it is read; memmove takes care of overlap within a row.
    const bool upwards = &source == this && destY > top;
    for (std::int64_t i = 0; i < height; ++i)
    {
        const std::int64_t r = upwards ? height - 1 - i : i;
        std::memmove(destRow(r), sourceRow(r), rowBytes);
    }
}

void Image::createMaskFromColor(const Color& color, Uint8 alpha)
{
    if (!m_pixels)
        return;
    const Uint8 rgba[4] = {color.r, color.g, color.b, color.a};
    Uint8* end = m_pixels.get() + byteCountOf(m_size);
    for (Uint8* pixel = m_pixels.get(); pixel != end; pixel += 4)
    {
        // Alpha counts in the comparison: a pixel of the same red, green and blue but another
        // alpha is left alone.
        if (std::memcmp(pixel, rgba, 4) == 0)
            pixel[3] = alpha;
    }
}
} // namespace zk
