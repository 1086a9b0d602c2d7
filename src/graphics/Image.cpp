/*
 * Keeps an image as a size and a malloc'd block of RGBA bytes with a single owner. Copying
 * duplicates the block, moving hands it over, and loading adopts the decoder's buffer. Size and
 * pixels change together, so an image without pixels has size zero.
 */
#include <zk/Err.hpp>
#include <zk/Image.hpp>

#include "graphics/ImageLoader.hpp"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <utility>

namespace zk
{
void Image::FreePixels::operator()(Uint8* pixels) const
{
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
    // The reset below would destroy the source's pixels if both were the same image.
    if (this == &other)
        return *this;
    m_pixels.reset();
    m_size = Vector2u();
    if (!other.m_pixels)
        return *this;
    // Widened before multiplying, so the product is computed in size_t: 100 x 50 pixels take 20000
    // bytes.
    const std::size_t byteCount = static_cast<std::size_t>(other.m_size.x) * other.m_size.y * 4;
    Uint8* copy = static_cast<Uint8*>(std::malloc(byteCount));
    if (!copy)
    {
        // Size and pixels agree even then: the copy is empty.
        err() << "Failed to copy an image of " << other.m_size.x << "x" << other.m_size.y
              << " pixels: out of memory" << std::endl;
        return *this;
    }
    std::memcpy(copy, other.m_pixels.get(), byteCount);
    m_pixels.reset(copy);
    m_size = other.m_size;
    return *this;
}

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

bool Image::loadFromFile(const std::string& filename)
{
    priv::ImageLoader::PixelBuffer decoded;
    const bool loaded = priv::ImageLoader::getInstance().loadImageFromFile(filename, decoded, m_size);
    // After a failed load decoded is null, so the previous pixels go too, matching the zeroed
    // size.
    m_pixels.reset(decoded.release());
    return loaded;
}

const Uint8* Image::getPixelData() const
{
    if (!m_pixels)
    {
        err() << "Trying to access the pixels of an empty image" << std::endl;
        return nullptr;
    }
    return m_pixels.get();
}
} // namespace zk
