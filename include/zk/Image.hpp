#pragma once

#include <zk/Color.hpp>
#include <zk/Config.hpp>
#include <zk/Rect.hpp>
#include <zk/Vector2.hpp>

#include <cstddef>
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

    /// Decodes the bytes of an image file in memory, as loadFromFile decodes a file.
    /// A failure writes one line to err() and leaves the image empty.
    bool loadFromMemory(const void* data, std::size_t size);

    /// Width x height pixels of one colour. A zero side makes an empty image; false,
    /// with a line on err() and an empty image, when memory runs out.
    bool create(unsigned int width, unsigned int height, const Color& color = Color(0, 0, 0, 255));
    /// A copy of width x height RGBA pixels, rows from the top (width x height x 4
    /// bytes). A zero side makes an empty image; false, with a line on err() and an
    /// empty image, for null pixels or when memory runs out.
    bool create(unsigned int width, unsigned int height, const Uint8* pixels);

    /// Encodes the image as PNG, BMP, TGA or JPEG, after the name's extension in any
    /// case (.png, .bmp, .tga, .jpg, .jpeg), and writes the file; the name goes to the C
    /// run time as it is. JPEG drops the alpha channel and changes colours a little; a
    /// BMP whose alpha is 0 everywhere reads back opaque. A failure (an empty image, an
    /// unknown extension, a file that cannot be written) writes one line naming the file
    /// and returns false, and leaves no part of a file behind.
    bool saveToFile(const std::string& filename) const;

    /// Width and height in pixels; (0, 0) for an empty image.
    Vector2u getSize() const { return m_size; }

    /// The first byte of width x height x 4; null (and a line on err()) for an empty
    /// image.
    const Uint8* getPixelData() const;

    /// The colour of pixel (x, y), (0, 0) at the top left. Outside the image, a line on
    /// err() and transparent black.
    Color getPixel(unsigned int x, unsigned int y) const;
    /// Sets pixel (x, y) to the colour. Outside the image, a line on err() and no change.
    void setPixel(unsigned int x, unsigned int y, const Color& color);

    /// Mirrors the image left to right.
    void flipHorizontally();
    /// Mirrors the image top to bottom.
    void flipVertically();

    /// Copies the pixels of `sourceRect` in `source` (all of it when the rectangle is
    /// empty) with their top left at (destX, destY), replacing what is there. The
    /// rectangle is cut to the source and what lands outside this image is left out;
    /// the source may be this image, overlapping or not.
    void copy(const Image& source, unsigned int destX, unsigned int destY, const IntRect& sourceRect = IntRect());

    /// Gives every pixel of exactly this colour (alpha included) the alpha `alpha`:
    /// fully transparent by default.
    void createMaskFromColor(const Color& color, Uint8 alpha = 0);

private:
    Uint8* pixelAddress(unsigned int x, unsigned int y) const;
    bool contains(unsigned int x, unsigned int y) const;
    bool allocate(unsigned int width, unsigned int height, const char* action);

    // The pixels are the decoder's own buffer, kept rather than copied, or the image's
    // own; all come from the C run time's allocator. Every member that frees them is
    // compiled into the library, which therefore frees them on the heap it took them from.
    struct FreePixels
    {
        void operator()(Uint8* pixels) const;
    };

    Vector2u m_size;
    std::unique_ptr<Uint8, FreePixels> m_pixels;
};
} // namespace zk
