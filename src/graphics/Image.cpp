#include <zk/Err.hpp>
#include <zk/Image.hpp>

#include "graphics/ImageLoader.hpp"

#include <ostream>

namespace zk
{
bool Image::loadFromFile(const std::string& filename)
{
    return priv::ImageLoader::getInstance().loadImageFromFile(filename, m_pixels, m_size);
}

const Uint8* Image::getPixelData() const
{
    if (m_pixels.empty())
    {
        err() << "Trying to access the pixels of an empty image" << std::endl;
        return nullptr;
    }
    return m_pixels.data();
}
} // namespace zk
