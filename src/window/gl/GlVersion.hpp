#pragma once
// How the library reads the OpenGL version of a context: from the integer queries of
// OpenGL 3.0 on, or from a GL_VERSION string such as "4.5 (Compatibility Profile) Mesa
// 22.3.6" or "OpenGL ES 3.2 build 17". The entry-point loader reads every number of the
// string; the context's settings and the drawing layer's check read the single digits
// that drivers before 3.0 give.

#include "gl/GlFunctions.hpp"

namespace zk::priv
{
struct GlVersion
{
    int major;
    int minor;
};

/// The entry-point loader's reading: skips the first of "OpenGL ES-CM ", "OpenGL ES-CL "
/// and "OpenGL ES " that the text begins with, then reads "<major>.<minor>" as decimal
/// numbers (digits only, nothing after them matters). Text that does not begin that way
/// reads as 0.0, which the loader takes as no version at all; so do numbers above 9999,
/// which would not fit the loader's version code.
GlVersion readGlVersion(const char* versionString);

/// Context initialisation's reading, for drivers that cannot be asked for the version
/// as integers: true when `text` begins with `prefix` followed by a digit, a full stop
/// and a digit; `major` and `minor` then take the two digits and are left alone
/// otherwise. Only single digits are read ("10.1" fails). Both strings must be non-null.
bool parseVersionPrefix(const char* text, const char* prefix, unsigned int& major, unsigned int& minor);

/// Reads `getError` until it answers GL_NO_ERROR, at most a few times (a lost context
/// may never stop answering): an error left by earlier work would otherwise be taken
/// for the answer to the next query.
ZK_WINDOW_API void clearPendingGlErrors(GLenum(ZK_APIENTRY* getError)());

/// The version text of a driver before 3.0, through parseVersionPrefix with the prefixes
/// "OpenGL ES-CL ", "OpenGL ES-CM ", "OpenGL ES " and none, in this order.
bool readVersionText(const char* text, unsigned int& major, unsigned int& minor);

/// The three commands that asking a context for its version takes: the loaded entry
/// points, or a stand-in driver's.
struct GlVersionQueries
{
    void(ZK_APIENTRY* getIntegerv)(GLenum name, GLint* value);
    GLenum(ZK_APIENTRY* getError)();
    const GLubyte*(ZK_APIENTRY* getString)(GLenum name);
};

/// What asking a context for its version found.
struct GlVersionAnswer
{
    enum Source
    {
        Integers,       ///< the integer queries answered
        Text,           ///< they were refused, and the version text was read
        UnreadableText, ///< they were refused, and the version text is not "<digit>.<digit>"
        NoText          ///< they were refused, and there is no version text
    };

    Source source;
    GlVersion version; ///< for Integers and Text; 0.0 otherwise
    const char* text;  ///< the version text, where there is one
};

/// Asks the context current on the calling thread for its version, once the errors left
/// pending are cleared: GL_MAJOR_VERSION and GL_MINOR_VERSION, and, where the driver refuses them with GL_INVALID_ENUM (before
/// OpenGL 3.0), its GL_VERSION text read with readVersionText. Every pointer must be set.
/// Exported from a DLL build: the graphics module asks it too.
ZK_WINDOW_API GlVersionAnswer queryGlVersion(const GlVersionQueries& gl);
} // namespace zk::priv
