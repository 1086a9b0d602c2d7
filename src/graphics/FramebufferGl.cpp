/*
 * Every call picks its GL entry point anew from the extension flags; no choice is stored here.
 * core() decides for most commands, while multisampled storage and the blit are chosen separately
 * by extensionMultisample(), so one framebuffer may be handled by commands of both families. The
 * availability queries have to come first: core() only tells that the extension is absent, not
 * that the core commands exist. Attaching and checking act on whatever was last bound to
 * FRAMEBUFFER.
 */
#include "FramebufferGl.hpp"

#include "gl/GlConstants.hpp"

namespace zk::priv::framebuffer
{
namespace
{
// The drivers that have both keep the extension's commands, which the drawing layer
// used before the core ones existed.
bool core()
{
    return !GLFLAG_EXT_framebuffer_object;
}

bool coreAvailable()
{
    return GLFLAG_ARB_framebuffer_object || GLFLAG_VERSION_3_0;
}

// Both are needed together: one gives the multisampled storage, the other the blit that resolves
// it.
bool extensionMultisample()
{
    return GLFLAG_EXT_framebuffer_multisample && GLFLAG_EXT_framebuffer_blit;
}
} // namespace

bool available()
{
    return GLFLAG_EXT_framebuffer_object || coreAvailable();
}

// available() is asked too, because the multisample extensions bring no command to create or bind
// a framebuffer.
bool multisampleAvailable()
{
    return available() && (extensionMultisample() || coreAvailable());
}

bool packedDepthStencilAvailable()
{
    return available() && (GLFLAG_EXT_packed_depth_stencil || coreAvailable());
}

unsigned int maximumSamples()
{
    if (!multisampleAvailable())
        return 0;
    // Stays 0 if the query fails.
    GLint samples = 0;
    glGetIntegerv(gl::MAX_SAMPLES, &samples);
    return samples > 0 ? static_cast<unsigned int>(samples) : 0;
}

GLuint create()
{
    GLuint framebuffer = 0;
    (core() ? glGenFramebuffers : glGenFramebuffersEXT)(1, &framebuffer);
    return framebuffer;
}

void destroy(GLuint framebuffer)
{
    (core() ? glDeleteFramebuffers : glDeleteFramebuffersEXT)(1, &framebuffer);
}

void bind(GLenum target, GLuint framebuffer)
{
    (core() ? glBindFramebuffer : glBindFramebufferEXT)(target, framebuffer);
}

void attachTexture(GLenum attachment, GLuint texture)
{
    (core() ? glFramebufferTexture2D : glFramebufferTexture2DEXT)(gl::FRAMEBUFFER, attachment, gl::TEXTURE_2D,
                                                                  texture, 0);
}

void attachRenderbuffer(GLenum attachment, GLuint renderbuffer)
{
    (core() ? glFramebufferRenderbuffer : glFramebufferRenderbufferEXT)(gl::FRAMEBUFFER, attachment,
                                                                        gl::RENDERBUFFER, renderbuffer);
}

bool isComplete()
{
    // The status call answers 0 on an error, which counts as incomplete too.
    return (core() ? glCheckFramebufferStatus : glCheckFramebufferStatusEXT)(gl::FRAMEBUFFER) ==
           gl::FRAMEBUFFER_COMPLETE;
}

// Storage goes to the bound renderbuffer, so the new one is bound first. Renderbuffer 0 is bound
// at the end, whatever the caller had bound before.
GLuint createRenderbuffer(GLenum format, unsigned int samples, unsigned int width, unsigned int height)
{
    GLuint renderbuffer = 0;
    (core() ? glGenRenderbuffers : glGenRenderbuffersEXT)(1, &renderbuffer);
    (core() ? glBindRenderbuffer : glBindRenderbufferEXT)(gl::RENDERBUFFER, renderbuffer);
    const auto w = static_cast<GLsizei>(width);
    const auto h = static_cast<GLsizei>(height);
    if (samples == 0)
        (core() ? glRenderbufferStorage : glRenderbufferStorageEXT)(gl::RENDERBUFFER, format, w, h);
    else
        (extensionMultisample()
             ? glRenderbufferStorageMultisampleEXT
             : glRenderbufferStorageMultisample)(gl::RENDERBUFFER, static_cast<GLsizei>(samples), format, w, h);
    (core() ? glBindRenderbuffer : glBindRenderbufferEXT)(gl::RENDERBUFFER, 0);
    return renderbuffer;
}

void destroyRenderbuffer(GLuint renderbuffer)
{
    (core() ? glDeleteRenderbuffers : glDeleteRenderbuffersEXT)(1, &renderbuffer);
}

void blit(unsigned int width, unsigned int height)
{
    // Source and destination are the same rectangle, since a multisampled resolve does not scale;
    // NEAREST therefore loses nothing.
    const auto w = static_cast<GLint>(width);
    const auto h = static_cast<GLint>(height);
    (extensionMultisample() ? glBlitFramebufferEXT : glBlitFramebuffer)(0, 0, w, h, 0, 0, w, h,
                                                                        gl::COLOR_BUFFER_BIT, gl::NEAREST);
}

void generateMipmap()
{
    (core() ? glGenerateMipmap : glGenerateMipmapEXT)(gl::TEXTURE_2D);
}
} // namespace zk::priv::framebuffer
