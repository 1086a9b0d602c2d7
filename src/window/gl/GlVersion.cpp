/*
 * Reads an OpenGL version in two ways. readGlVersion takes whole decimal numbers from a text,
 * while queryGlVersion asks a live context for integers and turns to single-digit parsing of the
 * text only after a refusal. The parsers keep no state and report bad text through their return
 * value.
 */
#include "gl/GlVersion.hpp"

#include "gl/GlConstants.hpp"

#include <cstring>

namespace zk::priv
{
namespace
{
constexpr int largestVersionNumber = 9999;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool startsWith(const char* text, const char* prefix)
{
    // strncmp stops at the terminator, so a text shorter than the prefix simply compares unequal.
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Advances `text` past the digits it reads.
bool readNumber(const char*& text, int& number)
{
    if (!isDigit(*text))
        return false;
    number = 0;
    for (; isDigit(*text); ++text)
    {
        number = number * 10 + (*text - '0');
        // Checked after every digit, so the value never exceeds 99999 and cannot overflow, however
        // long the run of digits.
        if (number > largestVersionNumber)
            return false;
    }
    return true;
}
} // namespace

GlVersion readGlVersion(const char* versionString)
{
    static const char* const prefixes[] = {"OpenGL ES-CM ", "OpenGL ES-CL ", "OpenGL ES "};
    const char* text = versionString;
    for (const char* prefix : prefixes)
    {
        if (startsWith(text, prefix))
        {
            text += std::strlen(prefix);
            break;
        }
    }

    GlVersion version{0, 0};
    // The order of the tests moves `text` along: "4.5 Mesa" yields 4, steps over the stop, then
    // yields 5. "4" fails at the terminator and "4." at the missing digit, and a major already
    // read is dropped.
    if (!readNumber(text, version.major) || *text++ != '.' || !readNumber(text, version.minor))
        return {0, 0};
    return version;
}

bool parseVersionPrefix(const char* text, const char* prefix, unsigned int& major, unsigned int& minor)
{
    const std::size_t prefixLength = std::strlen(prefix);
    // Three more characters must follow the prefix, which keeps digits[0] to digits[2] inside the
    // string.
    if (std::strlen(text) < prefixLength + 3 || !startsWith(text, prefix))
        return false;
    const char* digits = text + prefixLength;
    if (!isDigit(digits[0]) || digits[1] != '.' || !isDigit(digits[2]))
        return false;
    major = static_cast<unsigned int>(digits[0] - '0');
    minor = static_cast<unsigned int>(digits[2] - '0');
    return true;
}

void clearPendingGlErrors(GLenum(ZK_APIENTRY* getError)())
{
    constexpr int mostPendingErrors = 16;
    constexpr GLenum noError = 0;
    int read = 0;
    // Stops after 16 errors even if more are waiting.
    while (read < mostPendingErrors && getError() != noError)
        ++read;
}

bool readVersionText(const char* text, unsigned int& major, unsigned int& minor)
{
    static const char* const prefixes[] = {"OpenGL ES-CL ", "OpenGL ES-CM ", "OpenGL ES ", ""};
    for (const char* prefix : prefixes)
    {
        if (parseVersionPrefix(text, prefix, major, minor))
            return true;
    }
    return false;
}

GlVersionAnswer queryGlVersion(const GlVersionQueries& gl)
{
    // An error left by earlier work would be taken for the refusal of old drivers.
    clearPendingGlErrors(gl.getError);
    GLint major = 0;
    GLint minor = 0;
    gl.getIntegerv(gl::MAJOR_VERSION, &major);
    gl.getIntegerv(gl::MINOR_VERSION, &minor);
    // One read covers both queries, since GL keeps an error until it is fetched. Any other answer
    // counts as success, with 0 for a number the driver did not write.
    if (gl.getError() != gl::INVALID_ENUM)
        return {GlVersionAnswer::Integers, {major, minor}, nullptr};

    const char* text = reinterpret_cast<const char*>(gl.getString(gl::VERSION));
    if (!text)
        return {GlVersionAnswer::NoText, {0, 0}, nullptr};
    unsigned int textMajor = 0;
    unsigned int textMinor = 0;
    // The unreadable text is handed back, so the caller still has it to report.
    if (!readVersionText(text, textMajor, textMinor))
        return {GlVersionAnswer::UnreadableText, {0, 0}, text};
    return {GlVersionAnswer::Text, {static_cast<int>(textMajor), static_cast<int>(textMinor)}, text};
}
} // namespace zk::priv
