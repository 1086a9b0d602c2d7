#include "FontFace.hpp"

#include <zk/Err.hpp>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>

namespace zk::priv
{
namespace
{
struct ErrorText
{
    FT_Error code;
    const char* text;
};

// FreeType's own words for its error codes, from the table its error header builds when
// asked to (FT_Error_String needs a FreeType built with its error strings).
// clang-format off
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {e, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST {0, nullptr}};
const ErrorText errorTexts[] =
#include FT_ERRORS_H
    // clang-format on

    const char * reasonOf(FT_Error error)
{
    for (const ErrorText& entry : errorTexts)
    {
        if (entry.text && entry.code == error)
            return entry.text;
    }
    return "unknown FreeType error";
}

// A glyph wider or higher than this many em squares is damaged data, not a real glyph:
// it is refused before FreeType draws it, which would take memory for every pixel.
constexpr double largestGlyphInEms = 8;

std::string codePointName(Uint32 codePoint)
{
    char name[16];
    (void)std::snprintf(name, sizeof(name), "U+%04X", static_cast<unsigned int>(codePoint));
    return name;
}

// Owns a glyph that FreeType made, through the stroking and drawing that replace it.
class GlyphHolder : NonCopyable
{
public:
    ~GlyphHolder() { FT_Done_Glyph(glyph); }
    FT_Glyph glyph = nullptr;
};

// Rows from the top, whatever way FreeType's bitmap runs, scaled to 0..255 whatever its
// number of grey levels.
void copyCoverage(const FT_Bitmap& source, GlyphBitmap& bitmap)
{
    bitmap.width = source.width;
    bitmap.height = source.rows;
    bitmap.coverage.resize(std::size_t{source.width} * source.rows);
    const unsigned int levels = source.num_grays > 1 ? source.num_grays - 1u : 1u;
    const std::size_t stride = static_cast<std::size_t>(std::abs(source.pitch));
    for (unsigned int row = 0; row < source.rows; ++row)
    {
        const unsigned int memoryRow = source.pitch >= 0 ? row : source.rows - 1 - row;
        const unsigned char* in = source.buffer + stride * memoryRow;
        Uint8* out = bitmap.coverage.data() + std::size_t{source.width} * row;
        for (unsigned int column = 0; column < source.width; ++column)
            out[column] = static_cast<Uint8>(std::min(in[column] * 255u / levels, 255u));
    }
}
} // namespace

FontFace::~FontFace()
{
    close();
}

bool FontFace::openFile(const std::string& filename)
{
    close();
    return open("font \"" + filename + "\"", nullptr, 0, filename.c_str());
}

bool FontFace::openMemory(const void* data, std::size_t size)
{
    close();
    if (data)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        m_bytes.assign(bytes, bytes + size);
    }
    return open("font from memory", m_bytes.data(), m_bytes.size(), nullptr);
}

bool FontFace::open(const std::string& name, const unsigned char* bytes, std::size_t size, const char* path)
{
    m_name = name;
    const auto fail = [this](const char* reason) {
        err() << "Failed to load " << m_name << ": " << reason << std::endl;
        close();
        return false;
    };
    if (size > static_cast<std::size_t>(std::numeric_limits<FT_Long>::max()))
        return fail("too large a file");
    if (const FT_Error error = FT_Init_FreeType(&m_library))
        return fail(reasonOf(error));

    FT_Open_Args arguments{};
    if (path)
    {
        arguments.flags = FT_OPEN_PATHNAME;
        arguments.pathname = const_cast<char*>(path); // FreeType only reads it
    }
    else
    {
        arguments.flags = FT_OPEN_MEMORY;
        arguments.memory_base = bytes;
        arguments.memory_size = static_cast<FT_Long>(size);
    }
    if (const FT_Error error = FT_Open_Face(m_library, &arguments, 0, &m_face))
        return fail(reasonOf(error));
    // Text is looked up by Unicode code point.
    if (FT_Select_Charmap(m_face, FT_ENCODING_UNICODE) != 0)
        return fail("it has no Unicode character map");
    if (const FT_Error error = FT_Stroker_New(m_library, &m_stroker))
        return fail(reasonOf(error));
    m_familyName = m_face->family_name ? m_face->family_name : "";
    return true;
}

void FontFace::close()
{
    FT_Stroker_Done(m_stroker);
    m_stroker = nullptr;
    if (m_face)
        FT_Done_Face(m_face);
    m_face = nullptr;
    if (m_library)
        FT_Done_FreeType(m_library);
    m_library = nullptr;
    m_bytes.clear();
    m_familyName.clear();
    m_pixelSize = 0;
}

bool FontFace::hasGlyph(Uint32 codePoint) const
{
    return m_face && FT_Get_Char_Index(m_face, codePoint) != 0;
}

bool FontFace::setPixelSize(unsigned int size)
{
    if (!m_face)
        return false;
    if (size == m_pixelSize)
        return true;
    // Until a size is set, nothing is measured or drawn in the size FreeType had before.
    m_pixelSize = 0;
    if (const FT_Error error = FT_Set_Pixel_Sizes(m_face, 0, size))
    {
        err() << "Failed to set " << m_name << " to " << size << " pixels: " << reasonOf(error) << std::endl;
        return false;
    }
    m_pixelSize = size;
    return true;
}

// The glyph is loaded as an outline.
bool FontFace::checkGlyphSize(Uint32 codePoint, float outlineThickness)
{
    FT_BBox box{};
    FT_Outline_Get_CBox(&m_face->glyph->outline, &box);
    // In double: damaged data can put the corners as far apart as FT_Pos holds.
    const double width = (static_cast<double>(box.xMax) - static_cast<double>(box.xMin)) / 64;
    const double height = (static_cast<double>(box.yMax) - static_cast<double>(box.yMin)) / 64;
    const double largest = largestGlyphInEms * m_pixelSize + 2.0 * std::fabs(outlineThickness) + 2;
    if (width <= largest && height <= largest)
        return true;
    err() << "Failed to render glyph " << codePointName(codePoint) << " of " << m_name << ": it is larger than "
          << largestGlyphInEms << " em squares" << std::endl;
    return false;
}

bool FontFace::renderGlyph(Uint32 codePoint, bool bold, float outlineThickness, GlyphBitmap& bitmap)
{
    bitmap = GlyphBitmap();
    if (!m_face || m_pixelSize == 0)
        return false;
    const auto fail = [&](FT_Error error) {
        err() << "Failed to render glyph " << codePointName(codePoint) << " of " << m_name << ": "
              << reasonOf(error) << std::endl;
        bitmap = GlyphBitmap();
        return false;
    };

    // A ring around the glyph is made of its outline: a bitmap strike would have none.
    const FT_Int32 flags = FT_LOAD_TARGET_NORMAL | (outlineThickness != 0 ? FT_LOAD_NO_BITMAP : 0);
    if (const FT_Error error = FT_Load_Char(m_face, codePoint, flags))
        return fail(error);
    const FT_GlyphSlot slot = m_face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE && !checkGlyphSize(codePoint, outlineThickness))
        return false;
    GlyphHolder held;
    if (const FT_Error error = FT_Get_Glyph(slot, &held.glyph))
        return fail(error);
    bitmap.advance = static_cast<float>(slot->advance.x) / 64;

    // An outline without points (a space) has nothing to thicken or to ring.
    FT_Outline* outline = held.glyph->format == FT_GLYPH_FORMAT_OUTLINE
                              ? &reinterpret_cast<FT_OutlineGlyph>(held.glyph)->outline
                              : nullptr;
    if (outline && outline->n_points > 0)
    {
        if (bold)
        {
            // FreeType's own emboldening strength, a 24th of the em square, which also
            // widens the advance by as much.
            const FT_Pos strength = FT_MulFix(m_face->units_per_EM, m_face->size->metrics.y_scale) / 24;
            FT_Outline_Embolden(outline, strength);
            bitmap.advance += static_cast<float>(strength) / 64;
        }
        if (outlineThickness != 0)
        {
            const auto radius = static_cast<FT_Fixed>(std::fabs(outlineThickness) * 64);
            FT_Stroker_Set(m_stroker, radius, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            if (const FT_Error error = FT_Glyph_Stroke(&held.glyph, m_stroker, 1))
                return fail(error);
        }
    }
    if (const FT_Error error = FT_Glyph_To_Bitmap(&held.glyph, FT_RENDER_MODE_NORMAL, nullptr, 1))
        return fail(error);

    const auto* drawn = reinterpret_cast<FT_BitmapGlyph>(held.glyph);
    if (drawn->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
    {
        copyCoverage(drawn->bitmap, bitmap);
    }
    else
    {
        // Bitmap fonts come in one bit or a few grey levels a pixel.
        FT_Bitmap grey;
        FT_Bitmap_Init(&grey);
        const FT_Error error = FT_Bitmap_Convert(m_library, &drawn->bitmap, &grey, 1);
        if (!error)
            copyCoverage(grey, bitmap);
        FT_Bitmap_Done(m_library, &grey);
        if (error)
            return fail(error);
    }
    bitmap.left = drawn->left;
    bitmap.top = -drawn->top;
    return true;
}

float FontFace::getKerning(Uint32 first, Uint32 second) const
{
    if (!m_face || m_pixelSize == 0 || !FT_HAS_KERNING(m_face))
        return 0;
    FT_Vector kerning{};
    const FT_UInt left = FT_Get_Char_Index(m_face, first);
    const FT_UInt right = FT_Get_Char_Index(m_face, second);
    if (FT_Get_Kerning(m_face, left, right, FT_KERNING_DEFAULT, &kerning) != 0)
        return 0;
    return static_cast<float>(kerning.x) / 64;
}

float FontFace::getLineSpacing() const
{
    if (!m_face || m_pixelSize == 0)
        return 0;
    return static_cast<float>(m_face->size->metrics.height) / 64;
}

float FontFace::getUnderlinePosition() const
{
    if (!m_face || m_pixelSize == 0)
        return 0;
    // Bitmap fonts do not say: a tenth of the size below the baseline.
    if (!FT_IS_SCALABLE(m_face))
        return static_cast<float>(m_pixelSize) / 10;
    return -static_cast<float>(FT_MulFix(m_face->underline_position, m_face->size->metrics.y_scale)) / 64;
}

float FontFace::getUnderlineThickness() const
{
    if (!m_face || m_pixelSize == 0)
        return 0;
    if (!FT_IS_SCALABLE(m_face))
        return static_cast<float>(m_pixelSize) / 14;
    return static_cast<float>(FT_MulFix(m_face->underline_thickness, m_face->size->metrics.y_scale)) / 64;
}
} // namespace zk::priv
