#include "win32/CursorImpl.hpp"

#include <zk/Err.hpp>

#include "win32/IconPixels.hpp"
#include "win32/SystemErrorText.hpp"

#include <ostream>

namespace zk::priv
{
namespace
{
const char pixelsFailure[] = "Failed to create a cursor from pixels: ";

// NOTE: the IDC_ names are the narrow forms unless UNICODE is defined; the resource
// numbers are the same for both.
LPCWSTR systemCursorName(Cursor::Type type)
{
    switch (type)
    {
        case Cursor::Type::Arrow: return MAKEINTRESOURCEW(32512);                  // IDC_ARROW
        case Cursor::Type::Hand: return MAKEINTRESOURCEW(32649);                   // IDC_HAND
        case Cursor::Type::Text: return MAKEINTRESOURCEW(32513);                   // IDC_IBEAM
        case Cursor::Type::Wait: return MAKEINTRESOURCEW(32514);                   // IDC_WAIT
        case Cursor::Type::SizeHorizontal: return MAKEINTRESOURCEW(32644);         // IDC_SIZEWE
        case Cursor::Type::SizeVertical: return MAKEINTRESOURCEW(32645);           // IDC_SIZENS
        case Cursor::Type::SizeTopLeftBottomRight: return MAKEINTRESOURCEW(32642); // IDC_SIZENWSE
        case Cursor::Type::SizeBottomLeftTopRight: return MAKEINTRESOURCEW(32643); // IDC_SIZENESW
        case Cursor::Type::SizeAll: return MAKEINTRESOURCEW(32646);                // IDC_SIZEALL
        case Cursor::Type::Cross: return MAKEINTRESOURCEW(32515);                  // IDC_CROSS
        case Cursor::Type::NotAllowed: return MAKEINTRESOURCEW(32648);             // IDC_NO
    }
    return nullptr;
}

std::shared_ptr<const CursorImpl> refusePixels(const char* reason)
{
    err() << pixelsFailure << reason << std::endl;
    return nullptr;
}
} // namespace

std::shared_ptr<const CursorImpl> CursorImpl::loadFromSystem(Cursor::Type type)
{
    const LPCWSTR name = systemCursorName(type);
    HCURSOR cursor = name ? LoadCursorW(nullptr, name) : nullptr;
    if (!cursor)
    {
        err() << "Failed to load system cursor " << static_cast<int>(type) << ": "
              << systemErrorText(GetLastError()).toAnsiString() << std::endl;
        return nullptr;
    }
    return std::make_shared<const CursorImpl>(cursor, false);
}

std::shared_ptr<const CursorImpl> CursorImpl::loadFromPixels(const Uint8* pixels, Vector2u size, Vector2u hotspot)
{
    if (!pixels || size.x == 0 || size.y == 0)
        return refusePixels("no pixels");
    if (hotspot.x >= size.x || hotspot.y >= size.y)
        return refusePixels("the hot spot lies outside the image");
    if (!isIconSizeSupported(size.x, size.y))
        return refusePixels("the image is too large");
    HICON cursor = createIconFromPixels(pixels, size.x, size.y, true, hotspot.x, hotspot.y);
    if (!cursor)
        return refusePixels(systemErrorText(GetLastError()).toAnsiString().c_str());
    return std::make_shared<const CursorImpl>(cursor, true);
}

CursorImpl::~CursorImpl()
{
    if (m_owned)
        DestroyCursor(m_cursor);
}
} // namespace zk::priv
