#pragma once
// Loading of OpenGL entry points. On Windows only the OpenGL 1.1 functions can be linked
// directly; everything later is looked up by name at run time, while a context is
// current. Three layers do it:
//
//  - lookupGlEntryPoint: one name to one address, through the platform (WGL);
//  - loadGlEntryPoints: fills every pointer and flag of GlFunctions.hpp;
//  - loadWglEntryPoints (WglLoader.hpp): the WGL extensions of WglFunctions.hpp.
//
// Both loaders take their lookup as a callback with user data, so that tests and other
// callers can hand in any lookup. The usual call passes loadThroughLookup:
//
//     GlLookupFunction lookup = &lookupGlEntryPoint;
//     loadGlEntryPoints(&loadThroughLookup, &lookup);
//
// Nothing here writes to zk::err(): a command that cannot be found leaves its pointer
// null, and callers test flags and pointers. The loaders take no lock; callers keep
// them on one thread (context creation holds the registry mutex around them).

#include "gl/GlFunctions.hpp"

namespace zk::priv
{
/// Looks up one command by name; null when it is not available.
using GlLookupFunction = GlFunctionPointer (*)(const char* name);

/// The loaders' callback: `userData` is whatever the caller handed to the loader.
using GlLoadFunction = GlFunctionPointer (*)(void* userData, const char* name);

/// The load callback that forwards to a GlLookupFunction: `userData` must point to a
/// GlLookupFunction variable (a pointer to it, since a function pointer cannot portably
/// travel as a void*).
GlFunctionPointer loadThroughLookup(void* userData, const char* name);

/// The address of a GL or WGL command in the current context, or null. Tolerates the
/// driver's odd failure answers and falls back to the system OpenGL module, which
/// exports the OpenGL 1.1 functions. Safe on any thread. Implemented per platform
/// (context/win32/GlEntryPointWin32.cpp).
GlFunctionPointer lookupGlEntryPoint(const char* name);

/// Fills the pointers and flags of GlFunctions.hpp from the context current on the
/// calling thread, looking every command up through `load`:
///  - the version flags from GL_VERSION (see readGlVersion), and the commands of every
///    version up to that one;
///  - the extension flags from GL_EXTENSIONS (before 3.0) or glGetStringi (from 3.0),
///    and the commands of every extension present;
///  - then every pointer still null takes the address of a found alias ("glBindBuffer"
///    and "glBindBufferARB"), so either name may be called whichever was found.
/// Returns the version as major * 10000 + minor, or 0 when no version string can be had
/// (nothing touched) or the extensions cannot be listed (the core pointers stay loaded,
/// the extension flags and aliases stay as they were).
ZK_WINDOW_API int loadGlEntryPoints(GlLoadFunction load, void* userData);

/// Resolves the OpenGL 1.0 and 1.1 commands through `load` and sets no flag. For a
/// process without any OpenGL driver, where loadGlEntryPoints finds no version and leaves
/// every pointer null: the system module still exports these commands and, with no
/// context, they do nothing, so code that calls them unconditionally does not jump to null.
ZK_WINDOW_API void loadBaseEntryPoints(GlLoadFunction load, void* userData);

/// Whether `name` is one whole token of the space-separated `extensionString`: not a
/// part or a prefix of a longer one. False when either is null or `name` is empty.
bool hasExtensionToken(const char* extensionString, const char* name);
} // namespace zk::priv
