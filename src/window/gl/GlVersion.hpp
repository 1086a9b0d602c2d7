#pragma once
// The two ways in which the library reads an OpenGL version from a GL_VERSION string,
// e.g. "4.5 (Compatibility Profile) Mesa 22.3.6" or "OpenGL ES 3.2 build 17".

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
} // namespace zk::priv
