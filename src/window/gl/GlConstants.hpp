/*
 * Typed compile-time values for the arguments of OpenGL calls and for checking what those calls
 * answer. Callers such as queryGlVersion pass MAJOR_VERSION to a query and compare the error with
 * INVALID_ENUM. The names drop the GL_ prefix and sit in their own namespace, so they do not
 * collide with the macros of a system gl.h. Being constexpr at namespace scope they have internal
 * linkage, so several source files can include them without a clash at link time.
 */
#pragma once
// The OpenGL constants that the context layer and the drawing layer pass. The system's
// gl.h stops at OpenGL 1.1 and names none of the extensions, so the values live here, once.

#include "gl/GlFunctions.hpp"

namespace zk::priv::gl
{
// Primitives.
constexpr GLenum POINTS = 0x0000;
constexpr GLenum LINES = 0x0001;
constexpr GLenum LINE_STRIP = 0x0003;
constexpr GLenum TRIANGLES = 0x0004;
constexpr GLenum TRIANGLE_STRIP = 0x0005;
constexpr GLenum TRIANGLE_FAN = 0x0006;
// Accepted by compatibility contexts only; a core profile refuses it with INVALID_ENUM.
constexpr GLenum QUADS = 0x0007;

// Blend factors and equations.
constexpr GLenum ZERO = 0;
constexpr GLenum ONE = 1;
constexpr GLenum SRC_COLOR = 0x0300;
constexpr GLenum ONE_MINUS_SRC_COLOR = 0x0301;
constexpr GLenum SRC_ALPHA = 0x0302;
constexpr GLenum ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr GLenum DST_ALPHA = 0x0304;
constexpr GLenum ONE_MINUS_DST_ALPHA = 0x0305;
constexpr GLenum DST_COLOR = 0x0306;
constexpr GLenum ONE_MINUS_DST_COLOR = 0x0307;
constexpr GLenum FUNC_ADD = 0x8006;
// MIN and MAX ignore the blend factors, so factors set along with them have no effect.
constexpr GLenum MIN = 0x8007;
constexpr GLenum MAX = 0x8008;
constexpr GLenum FUNC_SUBTRACT = 0x800A;
constexpr GLenum FUNC_REVERSE_SUBTRACT = 0x800B;

// Capabilities and client arrays.
constexpr GLenum CULL_FACE = 0x0B44;
constexpr GLenum LIGHTING = 0x0B50;
constexpr GLenum DEPTH_TEST = 0x0B71;
constexpr GLenum ALPHA_TEST = 0x0BC0;
constexpr GLenum BLEND = 0x0BE2;
constexpr GLenum TEXTURE_2D = 0x0DE1;
constexpr GLenum FRAMEBUFFER_SRGB = 0x8DB9;
constexpr GLenum VERTEX_ARRAY = 0x8074;
constexpr GLenum COLOR_ARRAY = 0x8076;
constexpr GLenum TEXTURE_COORD_ARRAY = 0x8078;

// Matrices, buffers and types.
constexpr GLenum MODELVIEW = 0x1700;
constexpr GLenum PROJECTION = 0x1701;
constexpr GLenum TEXTURE = 0x1702;
constexpr GLbitfield COLOR_BUFFER_BIT = 0x4000;
constexpr GLenum UNSIGNED_BYTE = 0x1401;
constexpr GLenum FLOAT = 0x1406;

// Textures.
constexpr GLenum TEXTURE_BINDING_2D = 0x8069;
constexpr GLenum MAX_TEXTURE_SIZE = 0x0D33;
constexpr GLenum RGBA = 0x1908;
constexpr GLenum SRGB8_ALPHA8 = 0x8C43;
constexpr GLenum TEXTURE_MAG_FILTER = 0x2800;
constexpr GLenum TEXTURE_MIN_FILTER = 0x2801;
constexpr GLenum TEXTURE_WRAP_S = 0x2802;
constexpr GLenum TEXTURE_WRAP_T = 0x2803;
constexpr GLenum NEAREST = 0x2600;
constexpr GLenum LINEAR = 0x2601;
constexpr GLenum CLAMP = 0x2900;
constexpr GLenum REPEAT = 0x2901;
// Keeps samples inside the edge texels, where CLAMP can mix in the border colour under linear
// filtering.
constexpr GLenum CLAMP_TO_EDGE = 0x812F;
// Unit n is TEXTURE0 + n: unit 3, for example, is 0x84C3.
constexpr GLenum TEXTURE0 = 0x84C0;
// The two mipmap filters are valid for TEXTURE_MIN_FILTER only; magnification takes NEAREST or
// LINEAR.
constexpr GLenum NEAREST_MIPMAP_LINEAR = 0x2702;
constexpr GLenum LINEAR_MIPMAP_LINEAR = 0x2703;

// Queries and errors.
constexpr GLenum VENDOR = 0x1F00;
constexpr GLenum RENDERER = 0x1F01;
constexpr GLenum VERSION = 0x1F02;
constexpr GLenum EXTENSIONS = 0x1F03;
constexpr GLenum MAJOR_VERSION = 0x821B;
constexpr GLenum MINOR_VERSION = 0x821C;
constexpr GLenum NUM_EXTENSIONS = 0x821D;
constexpr GLenum INVALID_ENUM = 0x0500;

// What a context was created as.
constexpr GLenum CONTEXT_FLAGS = 0x821E;
// A GLint, like the value that glGetIntegerv writes for CONTEXT_FLAGS, so the two can be combined
// with & directly.
constexpr GLint CONTEXT_FLAG_DEBUG_BIT = 0x2;
constexpr GLenum CONTEXT_PROFILE_MASK = 0x9126;
constexpr GLint CONTEXT_CORE_PROFILE_BIT = 0x1;
constexpr GLenum MULTISAMPLE = 0x809D;

// Buffers and framebuffers.
constexpr GLenum ARRAY_BUFFER = 0x8892;
// Binding to this target replaces both the read and the draw framebuffer; the two targets below
// replace one each, as a blit between framebuffers needs.
constexpr GLenum FRAMEBUFFER = 0x8D40;
constexpr GLenum FRAMEBUFFER_BINDING = 0x8CA6;
constexpr GLenum READ_FRAMEBUFFER = 0x8CA8;
constexpr GLenum DRAW_FRAMEBUFFER = 0x8CA9;
constexpr GLenum FRAMEBUFFER_COMPLETE = 0x8CD5;
constexpr GLenum COLOR_ATTACHMENT0 = 0x8CE0;
constexpr GLenum DEPTH_ATTACHMENT = 0x8D00;
constexpr GLenum STENCIL_ATTACHMENT = 0x8D20;
constexpr GLenum RENDERBUFFER = 0x8D41;
constexpr GLenum MAX_SAMPLES = 0x8D57;
constexpr GLenum RGBA8 = 0x8058;
constexpr GLenum DEPTH_COMPONENT24 = 0x81A6;
// Depth and stencil share one image, so a single renderbuffer of this format can serve both
// attachments.
constexpr GLenum DEPTH24_STENCIL8 = 0x88F0;

// Shaders.
constexpr GLenum VERTEX_SHADER = 0x8B31;
constexpr GLenum GEOMETRY_SHADER = 0x8DD9;
constexpr GLenum FRAGMENT_SHADER = 0x8B30;
constexpr GLenum OBJECT_COMPILE_STATUS = 0x8B81;
constexpr GLenum OBJECT_LINK_STATUS = 0x8B82;
constexpr GLenum OBJECT_INFO_LOG_LENGTH = 0x8B84;
constexpr GLenum PROGRAM_OBJECT = 0x8B40;
constexpr GLenum MAX_TEXTURE_COORDS = 0x8871;
constexpr GLenum MAX_COMBINED_TEXTURE_IMAGE_UNITS = 0x8B4D;
} // namespace zk::priv::gl
