#pragma once
// The WGL attribute names and values that context creation and pixel-format selection
// pass. The system's wingdi.h names none of the WGL extensions, so the values live here,
// once.

namespace zk::priv::wgl
{
// Pixel-format attributes (WGL_ARB_pixel_format, WGL_ARB_multisample,
// WGL_ARB_framebuffer_sRGB) and their values.
constexpr int DRAW_TO_WINDOW_ARB = 0x2001;
constexpr int ACCELERATION_ARB = 0x2003;
constexpr int SUPPORT_OPENGL_ARB = 0x2010;
constexpr int DOUBLE_BUFFER_ARB = 0x2011;
constexpr int PIXEL_TYPE_ARB = 0x2013;
constexpr int RED_BITS_ARB = 0x2015;
constexpr int GREEN_BITS_ARB = 0x2017;
constexpr int BLUE_BITS_ARB = 0x2019;
constexpr int ALPHA_BITS_ARB = 0x201B;
constexpr int DEPTH_BITS_ARB = 0x2022;
constexpr int STENCIL_BITS_ARB = 0x2023;
constexpr int FULL_ACCELERATION_ARB = 0x2027;
constexpr int TYPE_RGBA_ARB = 0x202B;
constexpr int DRAW_TO_PBUFFER_ARB = 0x202D;
constexpr int SAMPLE_BUFFERS_ARB = 0x2041;
constexpr int SAMPLES_ARB = 0x2042;
constexpr int FRAMEBUFFER_SRGB_CAPABLE_ARB = 0x20A9;

// Context attributes (WGL_ARB_create_context, WGL_ARB_create_context_profile) and their
// bits.
constexpr int CONTEXT_MAJOR_VERSION_ARB = 0x2091;
constexpr int CONTEXT_MINOR_VERSION_ARB = 0x2092;
constexpr int CONTEXT_FLAGS_ARB = 0x2094;
constexpr int CONTEXT_PROFILE_MASK_ARB = 0x9126;
constexpr int CONTEXT_CORE_PROFILE_BIT_ARB = 1;
constexpr int CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB = 2;
constexpr int CONTEXT_DEBUG_BIT_ARB = 1;
} // namespace zk::priv::wgl
