#pragma once

#include <zk/Config.hpp>
#include <zk/Vector2.hpp>

#include <memory>
#include <string>

namespace zk
{
/// 8-bit RGBA pixels in main memory: rows from top to bottom, pixels from left to
/// right, each red, green, blue, alpha. Its size and its pixels always agree: an empty
/// image has the size (0, 0) and no pixels.
class ZK_GRAPHICS_API Image
{
public:
    /// An empty image.
    Image();
    ~Image();
    /// A copy of the other image's size and pixels; when memory runs out, a line on
    /// err() and an empty image.
    Image(const Image& other);
    /// Replaces size and pixels with a copy of the other's, as the copy constructor does.
    Image& operator=(const Image& other);
    /// Takes the other image's pixels; the other is left empty.
    Image(Image&& other) noexcept;
    /// Takes the other image's pixels in place of its own; the other is left empty.
    Image& operator=(Image&& other) noexcept;

    /// Decodes any format that stb_image recognises by content (JPEG, PNG, BMP, TGA,
    /// PSD, GIF, HDR, PIC, PNM), whatever its own channels, into RGBA. The name goes to
    /// the C run time as it is. A failure writes one line to err() and leaves the image
    /// empty. The file is read whole before it is decoded; files of more than 272 MiB,
    /// and images of more than 16384 pixels on a side or whose decoding would take more
    /// than 256 MiB, fail before they are decoded.
    bool loadFromFile(const std::string& filename);

    /// Width and height in pixels; (0, 0) for an empty image.
    Vector2u getSize() const { return m_size; }

    /// The first byte of width x height x 4; null (and a line on err()) for an empty
    /// image.
    const Uint8* getPixelData() const;

private:
    // The pixels are the decoder's own buffer, kept rather than copied, or a copy of
    // another image's; both come from std::malloc. Every member that frees them is
    // compiled into the library, which therefore frees them on the heap it took them from.
    struct FreePixels
    {
        void operator()(Uint8* pixels) const;
    };

    Vector2u m_size;
    std::unique_ptr<Uint8, FreePixels> m_pixels;
};
} // namespace zk
