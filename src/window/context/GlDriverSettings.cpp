/*
 * Asks a current OpenGL context, through function pointers looked up beforehand, what the driver
 * really provided. lookUpQueries fills the pointer table; readDriverSettings uses it to overwrite
 * the settings the pixel format left, and reportSettingsMismatch later compares the result with
 * the request and writes shortfalls to err. readExtensionNames builds the extension list from the
 * same table. Nothing here makes a context current, so the caller must do that first or the
 * answers describe another context.
 */
#include "context/GlDriverSettings.hpp"

#include "gl/GlVersion.hpp"
#include "gl/GlConstants.hpp"

#include <zk/Err.hpp>

#include <cstring>
#include <ostream>
#include <sstream>

namespace zk::priv
{
namespace
{
const char* const missingFunctionsMessage = "Could not load necessary function to initialize OpenGL context";
const char* const noVersionStringMessage = "Unable to retrieve OpenGL version string, defaulting to 1.1";
const char* const unparsedVersionMessage = "Unable to parse OpenGL version string: ";
const char* const unparsedVersionSuffix = ", defaulting to 1.1";
const char* const srgbFailedMessage = "Warning: Failed to enable GL_FRAMEBUFFER_SRGB";
const char* const noGetStringMessage = "Could not load glGetString function";
// Both this and the renderer name must equal the driver's strings in full for the software warning
// to appear.
const char* const softwareVendor = "Microsoft Corporation";
const char* const softwareRenderer = "GDI Generic";
const char* const mismatchMessage =
    "Warning: The created OpenGL context does not fully meet the settings that were requested";

// The pointer type is deduced from the table's field, so the cast follows the field's declaration.
// A null look-up result stays null, which the callers test for.
template <typename Function>
void lookUpInto(Function& function, GlLookupFunction lookup, const char* name)
{
    function = reinterpret_cast<Function>(lookup(name));
}

const char* text(const GLubyte* string)
{
    return reinterpret_cast<const char*>(string);
}

// A query the driver rejects leaves value untouched, so the initial 0 reads as no flags set or no
// extensions.
GLint readInteger(const GlQueries& gl, GLenum name)
{
    GLint value = 0;
    gl.getIntegerv(name, &value);
    return value;
}

void readVersion(const GlQueries& gl, ContextSettings& settings)
{
    const GlVersionAnswer answer = queryGlVersion({gl.getIntegerv, gl.getError, gl.getString});
    // Old drivers whose version cannot be read count as OpenGL 1.1.
    settings.versionMajor = 1;
    settings.versionMinor = 1;
    // Only the first two cases replace the 1.1 set above; the other two keep it and say why on
    // err.
    switch (answer.source)
    {
        case GlVersionAnswer::Integers:
        case GlVersionAnswer::Text:
            settings.versionMajor = static_cast<Uint32>(answer.version.major);
            settings.versionMinor = static_cast<Uint32>(answer.version.minor);
            break;
        case GlVersionAnswer::NoText: err() << noVersionStringMessage << std::endl; break;
        case GlVersionAnswer::UnreadableText:
            err() << unparsedVersionMessage << '"' << answer.text << '"' << unparsedVersionSuffix << std::endl;
            break;
    }
}

// Needs getStringi, which the caller checks. Null names are skipped.
bool listsCompatibilityExtension(const GlQueries& gl)
{
    const GLint count = readInteger(gl, gl::NUM_EXTENSIONS);
    for (GLint i = 0; i < count; ++i)
    {
        const char* name = text(gl.getStringi(gl::EXTENSIONS, static_cast<GLuint>(i)));
        if (name && std::strstr(name, "GL_ARB_compatibility"))
            return true;
    }
    return false;
}

// Works from the version just read, because the queries differ by version: below 3.0 none is made,
// 3.0 can only yield Debug, 3.1 goes by the extension list, and 3.2 and later have a profile mask.
Uint32 readProfileFlags(const GlQueries& gl, Uint32 major, Uint32 minor)
{
    Uint32 flags = ContextSettings::None;
    if (major < 3)
        return flags;
    if (readInteger(gl, gl::CONTEXT_FLAGS) & gl::CONTEXT_FLAG_DEBUG_BIT)
        flags |= ContextSettings::Debug;
    if (major == 3 && minor == 1)
    {
        // 3.1 has no profile query: it is core unless it still offers the old functions.
        flags |= ContextSettings::Core;
        if (gl.getStringi && listsCompatibilityExtension(gl))
            flags &= ~static_cast<Uint32>(ContextSettings::Core);
    }
    else if (major > 3 || minor >= 2)
    {
        if (readInteger(gl, gl::CONTEXT_PROFILE_MASK) & gl::CONTEXT_CORE_PROFILE_BIT)
            flags |= ContextSettings::Core;
    }
    return flags;
}

// glEnable returns no result, so the state is read back to learn whether the driver accepted it.
bool enableSrgb(const GlQueries& gl)
{
    gl.enable(gl::FRAMEBUFFER_SRGB);
    if (gl.isEnabled(gl::FRAMEBUFFER_SRGB))
        return true;
    err() << srgbFailedMessage << std::endl;
    return false;
}

// Folds the version into one comparable number: 3.3 becomes 33 and 4.1 becomes 41, so 4.1 ranks
// higher despite its smaller minor. This holds while minor stays below 10.
int versionNumber(const ContextSettings& settings)
{
    return static_cast<int>(settings.versionMajor * 10 + settings.versionMinor);
}

const char* word(bool value)
{
    return value ? "true" : "false";
}

// Cuts at every single space: "A B" gives A and B, while a trailing or doubled space adds an empty
// entry.
void appendSplitAtSpaces(const char* extensions, std::vector<std::string>& names)
{
    const char* start = extensions;
    for (const char* space = std::strchr(start, ' '); space; space = std::strchr(start, ' '))
    {
        names.emplace_back(start, space);
        start = space + 1;
    }
    // The last name has no space after it, so the loop leaves it over.
    names.emplace_back(start);
}
} // namespace

// Entries the driver lacks stay null. getStringi is the one readDriverSettings can do without, as
// older drivers do not have it.
GlQueries lookUpQueries(GlLookupFunction lookup)
{
    GlQueries gl;
    lookUpInto(gl.getIntegerv, lookup, "glGetIntegerv");
    lookUpInto(gl.getError, lookup, "glGetError");
    lookUpInto(gl.getString, lookup, "glGetString");
    lookUpInto(gl.enable, lookup, "glEnable");
    lookUpInto(gl.isEnabled, lookup, "glIsEnabled");
    lookUpInto(gl.getStringi, lookup, "glGetStringi");
    return gl;
}

// On entry, settings holds what the pixel format offers, and its aaLevel and srgb are read before
// being overwritten. Depth and stencil bits are left as they came.
void readDriverSettings(const GlQueries& gl, const ContextSettings& requested, ContextSettings& settings)
{
    if (!gl.getIntegerv || !gl.getError || !gl.getString || !gl.enable || !gl.isEnabled)
    {
        err() << missingFunctionsMessage << std::endl;
        // settings keeps its earlier values here, version included.
        return;
    }
    readVersion(gl, settings);
    settings.profileFlags = readProfileFlags(gl, settings.versionMajor, settings.versionMinor);

    // Antialiasing counts only when it was asked for and the format has it: a request of 0 on a
    // format with 4 is recorded as 0.
    if (requested.aaLevel > 0 && settings.aaLevel > 0)
        gl.enable(gl::MULTISAMPLE);
    else
        settings.aaLevel = 0;

    // The order matters: sRGB is switched on, and its failure reported, only when it was requested
    // and the format offers it.
    settings.srgb = requested.srgb && settings.srgb && enableSrgb(gl);
}

// Profile flags must be equal, so even an unrequested Debug counts as a mismatch. The rest only
// have to reach the request: 24 depth bits asked and 32 given is fine.
bool fallsShort(const ContextSettings& requested, const ContextSettings& created)
{
    return created.profileFlags != requested.profileFlags || versionNumber(created) < versionNumber(requested) ||
           created.stencilBits < requested.stencilBits || created.aaLevel < requested.aaLevel ||
           created.depthBits < requested.depthBits || (requested.srgb && !created.srgb);
}

std::string describeSettings(const char* label, const ContextSettings& settings)
{
    std::ostringstream line;
    line << label << settings.versionMajor << '.' << settings.versionMinor
         << " ; depth bits = " << settings.depthBits << " ; stencil bits = " << settings.stencilBits
         << " ; AA level = " << settings.aaLevel
         << " ; core = " << word(settings.profileFlags & ContextSettings::Core)
         << " ; debug = " << word(settings.profileFlags & ContextSettings::Debug)
         << " ; sRGB = " << word(settings.srgb);
    return line.str();
}

// Uses no entry but getString, since reportMismatch looks up only that one.
void reportSettingsMismatch(const GlQueries& gl, const ContextSettings& requested, const ContextSettings& created)
{
    if (!gl.getString)
    {
        err() << noGetStringMessage << std::endl;
        return;
    }
    const char* vendor = text(gl.getString(gl::VENDOR));
    const char* renderer = text(gl.getString(gl::RENDERER));
    // Either string may be null, and strcmp must not be given one. This warning is independent of
    // the settings comparison below.
    if (vendor && renderer && std::strcmp(vendor, softwareVendor) == 0 &&
        std::strcmp(renderer, softwareRenderer) == 0)
    {
        err() << "Warning: Detected \"" << softwareVendor << ' ' << softwareRenderer << "\" OpenGL implementation"
              << std::endl;
        err() << "The current OpenGL implementation is not hardware-accelerated" << std::endl;
    }

    if (!fallsShort(requested, created))
        return;
    err() << mismatchMessage << std::endl;
    err() << describeSettings("Requested: version = ", requested) << std::endl;
    err() << describeSettings("Created: version = ", created) << std::endl;
}

// Gives an empty list, without a message, when the basic queries are missing.
std::vector<std::string> readExtensionNames(const GlQueries& gl)
{
    std::vector<std::string> names;
    if (!gl.getError || !gl.getIntegerv || !gl.getString)
        return names;

    // Drivers before OpenGL 3.0 refuse the integer version queries, and have no list.
    const bool versionIntegers =
        queryGlVersion({gl.getIntegerv, gl.getError, gl.getString}).source == GlVersionAnswer::Integers;
    if (!versionIntegers || !gl.getStringi)
    {
        // A driver without the indexed query, or without a list at all.
        if (const char* extensions = text(gl.getString(gl::EXTENSIONS)))
            appendSplitAtSpaces(extensions, names);
        return names;
    }

    // Core profiles refuse the single extension string, so names are fetched one by one.
    const GLint count = readInteger(gl, gl::NUM_EXTENSIONS);
    for (GLint i = 0; i < count; ++i)
    {
        if (const char* name = text(gl.getStringi(gl::EXTENSIONS, static_cast<GLuint>(i))))
            names.emplace_back(name);
    }
    return names;
}
} // namespace zk::priv
