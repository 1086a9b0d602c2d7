#pragma once

#include "gl/GlLoader.hpp"

#include <windows.h>

namespace zk::priv
{
/// The shape of wglGetProcAddress, so that the driver's answers can be stood in for.
using WglProcAddressFunction = PROC(WINAPI*)(LPCSTR name);

/// lookupGlEntryPoint with the driver's answer taken from `driverLookup` instead of
/// wglGetProcAddress; the fallback to the system OpenGL module is the same.
GlFunctionPointer lookupGlEntryPointThrough(WglProcAddressFunction driverLookup, const char* name);
} // namespace zk::priv
