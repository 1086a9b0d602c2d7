#include "win32/IconPixels.hpp"

#include <climits>
#include <cstddef>
#include <cstring>
#include <vector>

namespace zk::priv
{
namespace
{
// A top-down 32-bit colour bitmap holding the pixels as BGRA.
HBITMAP createColourBitmap(const Uint8* pixels, unsigned int width, unsigned int height)
{
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof(header);
    header.bV5Width = static_cast<LONG>(width);
    header.bV5Height = -static_cast<LONG>(height);
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;

    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap =
        CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!bitmap)
        return nullptr;
    auto* bgra = static_cast<Uint8*>(bits);
    const std::size_t pixelCount = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 0; i < pixelCount; ++i)
    {
        bgra[i * 4 + 0] = pixels[i * 4 + 2];
        bgra[i * 4 + 1] = pixels[i * 4 + 1];
        bgra[i * 4 + 2] = pixels[i * 4 + 0];
        bgra[i * 4 + 3] = pixels[i * 4 + 3];
    }
    return bitmap;
}
} // namespace

bool isIconSizeSupported(unsigned int width, unsigned int height)
{
    // The bound is the 32-bit image size of a GDI bitmap, not the pointer size, so that a
    // 64-bit program does not build many gigabytes that the system cannot take, and both
    // builds refuse alike.
    const std::size_t maxPixels = MAXDWORD / 4;
    return width <= INT_MAX && height <= INT_MAX && (width == 0 || height <= maxPixels / width);
}

HICON createIconFromPixels(const Uint8* pixels, unsigned int width, unsigned int height, bool cursor,
                           unsigned int hotspotX, unsigned int hotspotY)
{
    HBITMAP colour = createColourBitmap(pixels, width, height);
    if (!colour)
        return nullptr;
    // The alpha of the colour bitmap decides what shows; the mask must exist all the same,
    // all zero (opaque where the colour says so).
    const std::size_t maskRowBytes = ((static_cast<std::size_t>(width) + 15) / 16) * 2;
    const std::vector<Uint8> zeros(maskRowBytes * height, 0);
    HBITMAP mask = CreateBitmap(static_cast<int>(width), static_cast<int>(height), 1, 1, zeros.data());

    ICONINFO info{};
    info.fIcon = cursor ? FALSE : TRUE;
    info.xHotspot = hotspotX;
    info.yHotspot = hotspotY;
    info.hbmMask = mask;
    info.hbmColor = colour;
    HICON icon = mask ? CreateIconIndirect(&info) : nullptr;
    // The icon has copies of both bitmaps.
    if (mask)
        DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}
} // namespace zk::priv
