#pragma once
// Loading of the WGL extensions that context creation relies on: pixel-format queries,
// versioned and profiled context creation, pixel buffers, swap control, sRGB
// framebuffers and multisampling (the flags and pointers of WglFunctions.hpp).

#include "gl/GlLoader.hpp"
#include "gl/WglFunctions.hpp"

namespace zk::priv
{
/// Looks up wglGetExtensionsStringARB and wglGetExtensionsStringEXT through `load`; with
/// neither, returns 0 and touches no flag. Otherwise sets WGLFLAG_VERSION_1_0, assigns
/// every extension flag from the extension string of `deviceContext` (which may be null;
/// an all-bits-set handle asks the EXT query, which takes no device context), loads the
/// entry points of the extensions present and returns 10000 (WGL 1.0). Flags are
/// assigned, so a later run can clear a flag; pointers of absent extensions keep their
/// earlier value.
int loadWglEntryPoints(HDC deviceContext, GlLoadFunction load, void* userData);

/// The first call in the process runs the WGL loader through lookupGlEntryPoint with no
/// device context; later calls do nothing.
void initWglExtensions();

/// The first call in the process runs the WGL loader through lookupGlEntryPoint with
/// `deviceContext`; later calls do nothing. Independent of initWglExtensions: this is
/// the run that sees a real device context with its context current.
void initWglExtensionsForDevice(HDC deviceContext);
} // namespace zk::priv
