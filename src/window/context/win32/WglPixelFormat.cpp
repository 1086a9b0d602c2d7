/*
 * Chooses a pixel format for a device context, sets it on a window, and reads back what the format
 * in force really offers. With WGL_ARB_pixel_format the driver lists candidates, each is queried
 * in turn, and the one GlContext scores lowest wins; without it, or when the list yields nothing
 * for a window, ChoosePixelFormat decides. Reading back looks at the format already set on the
 * device context, so it has to come after applying. The WGLFLAG values steer each step and must be
 * initialised before any of them is tested.
 */
#include "context/win32/WglPixelFormat.hpp"

#include "context/GlContext.hpp"
#include "gl/WglLoader.hpp"
#include "win32/SystemErrorText.hpp"
#include "context/win32/WglConstants.hpp"

#include <zk/Err.hpp>

#include <ostream>

namespace zk::priv
{
namespace
{
// Upper limit on the candidates looked at; it also sizes the array that the driver fills.
constexpr UINT mostFormats = 512;
// The largest 32-bit int. A candidate must score strictly below it to be chosen, so one scoring
// exactly this much is never picked.
constexpr int startingBestScore = 2147483647;

const char* const enumerateFailedMessage = "Failed to enumerate pixel formats: ";
const char* const formatInfoFailedMessage = "Failed to retrieve pixel format information: ";
const char* const multisampleInfoFailedMessage = "Failed to retrieve pixel format multisampling information: ";
const char* const srgbInfoFailedMessage = "Failed to retrieve pixel format sRGB capability information: ";
const char* const pbufferInfoFailedMessage = "Failed to retrieve pixel format pbuffer information: ";
const char* const noSuitableFormatMessage = "Failed to find a suitable pixel format for device context: ";
const char* const setFormatFailedMessage = "Failed to set pixel format for device context: ";
const char* const cannotCreateMessage = "Cannot create OpenGL context";
const char* const noSelectedFormatMessage = "Failed to get selected pixel format: ";

// For the walk over candidates, which stops at the first failed query.
bool failWith(const char* message)
{
    reportLastError(message);
    return false;
}

bool hasSrgbExtension()
{
    return WGLFLAG_ARB_framebuffer_sRGB || WGLFLAG_EXT_framebuffer_sRGB;
}

// N is deduced from both arrays, so a names list and a values array of different lengths do not
// compile. The 0 passed on is the layer plane, meaning the main one.
template <UINT N>
bool readAttributes(HDC deviceContext, int format, const int (&names)[N], int (&values)[N])
{
    return wglGetPixelFormatAttribivARB(deviceContext, format, 0, N, names, values) == TRUE;
}

PIXELFORMATDESCRIPTOR emptyDescriptor()
{
    // Windows identifies the structure by its size and version, so both are set and everything
    // else starts at zero.
    PIXELFORMATDESCRIPTOR descriptor{};
    descriptor.nSize = sizeof(descriptor);
    descriptor.nVersion = 1;
    return descriptor;
}

// What a candidate offers; a failed query stops the whole walk.
struct Offer
{
    int colorBits = 0;
    int depthBits = 0;
    int stencilBits = 0;
    int aaLevel = 0;
    bool accelerated = false;
    bool srgb = false;
    // Stays true when no pixel buffer is wanted, because readOffer then never asks and the walk
    // must not skip the format.
    bool drawsToPbuffer = true;
};

bool readOffer(HDC deviceContext, int format, bool forPbuffer, Offer& offer)
{
    static const int bitNames[] = {wgl::RED_BITS_ARB,    wgl::GREEN_BITS_ARB, wgl::BLUE_BITS_ARB,
                                   wgl::ALPHA_BITS_ARB,  wgl::DEPTH_BITS_ARB, wgl::STENCIL_BITS_ARB,
                                   wgl::ACCELERATION_ARB};
    // Filled in the order of bitNames: 0 to 3 are the colour channels, 4 depth, 5 stencil, 6
    // acceleration. Reordering the names means changing the indices below.
    int bits[7] = {};
    if (!readAttributes(deviceContext, format, bitNames, bits))
        return failWith(formatInfoFailedMessage);
    // Alpha counts as colour, to be comparable with bitsPerPixel: 8 + 8 + 8 + 8 gives 32, and a
    // format without alpha gives 24.
    offer.colorBits = bits[0] + bits[1] + bits[2] + bits[3];
    offer.depthBits = bits[4];
    offer.stencilBits = bits[5];
    offer.accelerated = bits[6] == wgl::FULL_ACCELERATION_ARB;

    if (WGLFLAG_ARB_multisample)
    {
        static const int sampleNames[] = {wgl::SAMPLE_BUFFERS_ARB, wgl::SAMPLES_ARB};
        int samples[2] = {};
        if (!readAttributes(deviceContext, format, sampleNames, samples))
            return failWith(multisampleInfoFailedMessage);
        // The sample count matters only if the format has a sample buffer; with none the level is
        // 0 whatever the driver put in the second value.
        offer.aaLevel = samples[0] ? samples[1] : 0;
    }
    if (hasSrgbExtension())
    {
        static const int srgbName[] = {wgl::FRAMEBUFFER_SRGB_CAPABLE_ARB};
        int srgb[1] = {};
        if (!readAttributes(deviceContext, format, srgbName, srgb))
            return failWith(srgbInfoFailedMessage);
        offer.srgb = srgb[0] == 1;
    }
    if (forPbuffer)
    {
        static const int pbufferName[] = {wgl::DRAW_TO_PBUFFER_ARB};
        int pbuffer[1] = {};
        if (!readAttributes(deviceContext, format, pbufferName, pbuffer))
            return failWith(pbufferInfoFailedMessage);
        offer.drawsToPbuffer = pbuffer[0] == 1;
    }
    return true;
}

int bestListedFormat(HDC deviceContext, unsigned int bitsPerPixel, const ContextSettings& settings, bool forPbuffer)
{
    // Window drawing is asked for even in a pixel-buffer search: drivers list pixel-buffer
    // formats among the window formats.
    static const int required[] = {wgl::DRAW_TO_WINDOW_ARB,
                                   1,
                                   wgl::SUPPORT_OPENGL_ARB,
                                   1,
                                   wgl::DOUBLE_BUFFER_ARB,
                                   1,
                                   wgl::PIXEL_TYPE_ARB,
                                   wgl::TYPE_RGBA_ARB,
                                   0,
                                   0};
    int formats[mostFormats] = {};
    UINT count = 0;
    if (wglChoosePixelFormatARB(deviceContext, required, nullptr, mostFormats, formats, &count) != TRUE)
    {
        reportLastError(enumerateFailedMessage);
        count = 0;
    }
    // The driver may report more matches than it was given room for. With 600 matches only 512
    // entries were written, so the loop must stop there.
    if (count > mostFormats)
        count = mostFormats;

    int bestScore = startingBestScore;
    int bestFormat = 0;
    for (UINT i = 0; i < count; ++i)
    {
        // Made anew for each candidate, so that nothing read for the previous one carries over
        // where a query is skipped.
        Offer offer;
        // Ends the walk but not the search: the best format found before the failed query is still
        // returned.
        if (!readOffer(deviceContext, formats[i], forPbuffer, offer))
            break;
        if (!offer.drawsToPbuffer)
            continue;
        const int score =
            GlContext::scorePixelFormat(bitsPerPixel, settings, offer.colorBits, offer.depthBits, offer.stencilBits,
                                        offer.aaLevel, offer.accelerated, offer.srgb);
        // Lower is better, and on a tie the earlier format in the driver's list stays. If nothing
        // is accepted, bestFormat remains 0, which callers take as no format.
        if (score < bestScore)
        {
            bestScore = score;
            bestFormat = formats[i];
        }
    }
    return bestFormat;
}

int classicFormat(HDC deviceContext, unsigned int bitsPerPixel, const ContextSettings& settings)
{
    PIXELFORMATDESCRIPTOR descriptor = emptyDescriptor();
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = static_cast<BYTE>(bitsPerPixel);
    // Only a 32-bit request leaves room for 8 bits of alpha; a 24-bit one asks for none.
    descriptor.cAlphaBits = bitsPerPixel == 32 ? 8 : 0;
    descriptor.cDepthBits = static_cast<BYTE>(settings.depthBits);
    descriptor.cStencilBits = static_cast<BYTE>(settings.stencilBits);
    descriptor.iLayerType = PFD_MAIN_PLANE;
    // Gives the system's closest match rather than an exact one, so the result can lack some of
    // the requested bits; 0 means failure.
    return ChoosePixelFormat(deviceContext, &descriptor);
}

void readMultisampling(HDC deviceContext, int format, ContextSettings& settings)
{
    static const int names[] = {wgl::SAMPLE_BUFFERS_ARB, wgl::SAMPLES_ARB};
    int values[2] = {};
    if (readAttributes(deviceContext, format, names, values))
    {
        settings.aaLevel = values[0] ? static_cast<Uint32>(values[1]) : 0;
        return;
    }
    reportLastError(multisampleInfoFailedMessage);
    settings.aaLevel = 0;
}

void readSrgb(HDC deviceContext, int format, ContextSettings& settings)
{
    static const int names[] = {wgl::FRAMEBUFFER_SRGB_CAPABLE_ARB};
    int values[1] = {};
    if (readAttributes(deviceContext, format, names, values))
    {
        settings.srgb = values[0] == 1;
        return;
    }
    reportLastError(srgbInfoFailedMessage);
    settings.srgb = false;
}
} // namespace

int findBestPixelFormat(HDC deviceContext, unsigned int bitsPerPixel, const ContextSettings& settings,
                        bool forPbuffer)
{
    // Must come before the flag below is tested, since the flag tells whether the extension was
    // loaded.
    initWglExtensions();
    int format = 0;
    if (WGLFLAG_ARB_pixel_format)
        format = bestListedFormat(deviceContext, bitsPerPixel, settings, forPbuffer);
    // A pixel-buffer search never falls through to the classic way, which has no means of asking
    // for pixel-buffer support. The 0 returned instead makes the context use a hidden window.
    if (forPbuffer || format != 0)
        return format;
    // Multisampling and sRGB cannot be asked for this way.
    return classicFormat(deviceContext, bitsPerPixel, settings);
}

void applyPixelFormat(HDC deviceContext, unsigned int bitsPerPixel, const ContextSettings& settings)
{
    // NOTE: a window's pixel format can be set only once. One that has a format already
    // (from its host, or an earlier context) keeps it, and a context made on it works
    // with it; what it lacks of the request is reported once the context exists.
    if (GetPixelFormat(deviceContext) != 0)
        return;
    const int format = findBestPixelFormat(deviceContext, bitsPerPixel, settings, false);
    if (format == 0)
    {
        reportLastError(noSuitableFormatMessage);
        err() << cannotCreateMessage << std::endl;
        return;
    }
    PIXELFORMATDESCRIPTOR descriptor = emptyDescriptor();
    // SetPixelFormat wants a descriptor along with the index, so the chosen format's own
    // description is fetched for it.
    DescribePixelFormat(deviceContext, format, sizeof(descriptor), &descriptor);
    if (!SetPixelFormat(deviceContext, format, &descriptor))
    {
        reportLastError(setFormatFailedMessage);
        err() << cannotCreateMessage << std::endl;
    }
}

// Overwrites the requested values with those of the format in force, so the caller must keep its
// own copy of the request if it wants to compare. When no format is set or it cannot be described,
// the settings stay as they were.
void readPixelFormatSettings(HDC deviceContext, ContextSettings& settings)
{
    const int format = GetPixelFormat(deviceContext);
    if (format == 0)
    {
        reportLastError(noSelectedFormatMessage);
        return;
    }
    PIXELFORMATDESCRIPTOR descriptor = emptyDescriptor();
    if (DescribePixelFormat(deviceContext, format, sizeof(descriptor), &descriptor) == 0)
    {
        reportLastError(formatInfoFailedMessage);
        return;
    }

    if (!WGLFLAG_ARB_pixel_format)
    {
        // sRGB stays as requested: initialisation finds out by trying to enable it.
        settings.depthBits = descriptor.cDepthBits;
        settings.stencilBits = descriptor.cStencilBits;
        settings.aaLevel = 0;
        return;
    }

    static const int bitNames[] = {wgl::DEPTH_BITS_ARB, wgl::STENCIL_BITS_ARB};
    int bits[2] = {};
    if (readAttributes(deviceContext, format, bitNames, bits))
    {
        settings.depthBits = static_cast<Uint32>(bits[0]);
        settings.stencilBits = static_cast<Uint32>(bits[1]);
    }
    else
    {
        reportLastError(formatInfoFailedMessage);
        // The descriptor fetched above still describes this format, so depth and stencil come from
        // it when the extension query fails, instead of staying at the requested values.
        settings.depthBits = descriptor.cDepthBits;
        settings.stencilBits = descriptor.cStencilBits;
    }

    if (WGLFLAG_ARB_multisample)
        readMultisampling(deviceContext, format, settings);
    else
        settings.aaLevel = 0;

    if (hasSrgbExtension())
        readSrgb(deviceContext, format, settings);
    else
        settings.srgb = false;
}
} // namespace zk::priv
