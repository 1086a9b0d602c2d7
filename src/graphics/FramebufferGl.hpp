#pragma once
// Framebuffer and renderbuffer objects through whichever family the driver has: the
// GL_EXT_framebuffer_object commands where it lists them, the core ones (OpenGL 3.0, or
// GL_ARB_framebuffer_object) otherwise. Both name the same objects with the same
// constants. The entry points must be loaded and a context current.

#include "gl/GlFunctions.hpp"

namespace zk::priv::framebuffer
{
/// Whether the driver has framebuffer objects in either family.
bool available();
/// Whether renderbuffers can be multisampled and resolved into a texture by a blit.
bool multisampleAvailable();
/// Whether one renderbuffer can hold both depth and stencil.
bool packedDepthStencilAvailable();
/// The largest number of samples a multisampled renderbuffer takes; 0 without them.
unsigned int maximumSamples();

GLuint create();
void destroy(GLuint framebuffer);
/// Binds `framebuffer` to `target` (FRAMEBUFFER, READ_FRAMEBUFFER or DRAW_FRAMEBUFFER).
void bind(GLenum target, GLuint framebuffer);
/// Attaches level 0 of a 2D texture to the bound framebuffer.
void attachTexture(GLenum attachment, GLuint texture);
/// Attaches a renderbuffer to the bound framebuffer.
void attachRenderbuffer(GLenum attachment, GLuint renderbuffer);
/// Whether the bound framebuffer can be drawn into.
bool isComplete();

/// A renderbuffer with storage of `format`, multisampled when `samples` is not 0.
GLuint createRenderbuffer(GLenum format, unsigned int samples, unsigned int width, unsigned int height);
void destroyRenderbuffer(GLuint renderbuffer);

/// Copies the colour of the width x height pixels at the origin from the framebuffer
/// bound for reading to the one bound for drawing, resolving multisampling.
void blit(unsigned int width, unsigned int height);

/// Builds the mipmap chain of the bound 2D texture.
void generateMipmap();
} // namespace zk::priv::framebuffer
