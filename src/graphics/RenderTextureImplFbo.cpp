/*
 * Draws a render texture through framebuffer objects, with a separate set for each context that
 * draws into it, since OpenGL shares textures and renderbuffers between contexts but not
 * framebuffers. create makes the shared renderbuffers and tries a framebuffer once; activate then
 * finds or builds the current context's set through FramebufferRegistry, keyed by context and
 * m_owner, and binds it. With multisampling, drawing lands in a renderbuffer and reaches the
 * texture when display resolves it; otherwise it goes straight into the texture. create has to
 * succeed before activate, and display needs the render texture active.
 */
#include "RenderTextureImplFbo.hpp"

#include "FramebufferGl.hpp"
#include "GlSetup.hpp"
#include "gl/GlConstants.hpp"

#include <zk/ActiveContext.hpp>
#include <zk/ContextGuard.hpp>
#include <zk/Err.hpp>

#include <algorithm>
#include <ostream>

namespace zk::priv
{
namespace
{
void destroyAll(const std::vector<GLuint>& framebuffers)
{
    for (GLuint name : framebuffers)
        framebuffer::destroy(name);
}

void destroy(const FramebufferRegistry::Framebuffers& framebuffers)
{
    if (framebuffers.draw)
        framebuffer::destroy(framebuffers.draw);
    if (framebuffers.resolve)
        framebuffer::destroy(framebuffers.resolve);
}

GLuint boundFramebuffer()
{
    GLint bound = 0;
    glGetIntegerv(gl::FRAMEBUFFER_BINDING, &bound);
    return static_cast<GLuint>(bound);
}
} // namespace

RenderTextureImplFbo::RenderTextureImplFbo() : m_owner(FramebufferRegistry::instance().takeOwnerId()) {}

RenderTextureImplFbo::~RenderTextureImplFbo()
{
    {
        // The renderbuffers are shared and go in any context.
        ContextGuard guard;
        // Only the current context's names are deleted here: the same number in another context
        // can denote an unrelated framebuffer.
        destroyAll(FramebufferRegistry::instance().release(m_owner, ActiveContext::currentId()));
        if (m_colorBuffer)
            framebuffer::destroyRenderbuffer(m_colorBuffer);
        if (m_depthBuffer)
            framebuffer::destroyRenderbuffer(m_depthBuffer);
    }
    // Its framebuffers go with it.
    m_ownContext.reset();
}

bool RenderTextureImplFbo::canProvide(const ContextSettings& settings)
{
    // Depth alone needs no extra support, but stencil does, because it shares one renderbuffer
    // with depth.
    return framebuffer::available() && (settings.aaLevel == 0 || framebuffer::multisampleAvailable()) &&
           (settings.stencilBits == 0 || framebuffer::packedDepthStencilAvailable());
}

bool RenderTextureImplFbo::create(GLuint texture, Vector2u size, bool srgb, const ContextSettings& settings)
{
    m_texture = texture;
    m_size = size;
    m_srgb = srgb;
    ContextGuard guard;
    ensureGlLoaded();
    // Asking for 16 samples where the driver takes 8 gives 8; 0 stays 0, and then no colour
    // renderbuffer is made.
    m_samples = std::min(settings.aaLevel, framebuffer::maximumSamples());
    if (m_samples)
        m_colorBuffer =
            framebuffer::createRenderbuffer(srgb ? gl::SRGB8_ALPHA8 : gl::RGBA8, m_samples, size.x, size.y);
    m_hasStencil = settings.stencilBits > 0;
    // Stencil without depth still gets the packed format. The sample count matches the colour
    // buffer's, as attachments with differing counts leave a framebuffer incomplete.
    if (m_hasStencil || settings.depthBits > 0)
        m_depthBuffer = framebuffer::createRenderbuffer(m_hasStencil ? gl::DEPTH24_STENCIL8 : gl::DEPTH_COMPONENT24,
                                                        m_samples, size.x, size.y);

    // Tried once here, so that a driver that cannot draw into such a texture says so at
    // once; the context of the guard need not be one that will draw into it.
    const GLuint previous = boundFramebuffer();
    Framebuffers trial;
    const bool made = makeFramebuffers(trial);
    // Deleted even on success, since the names mean nothing in other contexts; activate builds the
    // lasting ones.
    destroy(trial);
    framebuffer::bind(gl::FRAMEBUFFER, previous);
    return made;
}

// Leaves the framebuffer drawn into bound.
bool RenderTextureImplFbo::makeFramebuffers(Framebuffers& made) const
{
    made.draw = framebuffer::create();
    framebuffer::bind(gl::FRAMEBUFFER, made.draw);
    if (m_colorBuffer)
        framebuffer::attachRenderbuffer(gl::COLOR_ATTACHMENT0, m_colorBuffer);
    else
        framebuffer::attachTexture(gl::COLOR_ATTACHMENT0, m_texture);
    if (m_depthBuffer)
        framebuffer::attachRenderbuffer(gl::DEPTH_ATTACHMENT, m_depthBuffer);
    if (m_hasStencil)
        framebuffer::attachRenderbuffer(gl::STENCIL_ATTACHMENT, m_depthBuffer);
    bool complete = framebuffer::isComplete();
    // A multisampled renderbuffer cannot be sampled as a texture, so a second framebuffer holding
    // the texture receives the resolved pixels.
    if (complete && m_colorBuffer)
    {
        made.resolve = framebuffer::create();
        framebuffer::bind(gl::FRAMEBUFFER, made.resolve);
        framebuffer::attachTexture(gl::COLOR_ATTACHMENT0, m_texture);
        complete = framebuffer::isComplete();
        framebuffer::bind(gl::FRAMEBUFFER, made.draw);
    }
    if (!complete)
        err() << "Failed to create a framebuffer for a render texture of " << m_size.x << "x" << m_size.y
              << (m_samples ? " with multisampling" : "") << (m_depthBuffer ? " with a depth buffer" : "")
              << std::endl;
    return complete;
}

bool RenderTextureImplFbo::activate(bool active)
{
    if (!active)
    {
        if (m_ownContext && m_ownContext->isActive())
            return m_ownContext->setActive(false);
        // Only its own framebuffer: another target's may be the one bound there now.
        const Uint64 context = ActiveContext::currentId();
        // With no current context the id is 0, and the test stops before querying OpenGL.
        if (context && boundFramebuffer() == FramebufferRegistry::instance().find(context, m_owner).draw)
            framebuffer::bind(gl::FRAMEBUFFER, 0);
        return true;
    }
    // A thread with no context of its own draws in one of the render texture's.
    if (ActiveContext::currentId() == 0)
    {
        // One pixel is enough, as drawing goes to the framebuffer and not to this context's own
        // surface.
        if (!m_ownContext)
            m_ownContext = std::make_unique<OffscreenContext>(ContextSettings(), 1, 1);
        if (!m_ownContext->setActive(true))
            return false;
    }
    ensureGlLoaded();
    return bindInCurrentContext();
}

bool RenderTextureImplFbo::bindInCurrentContext()
{
    FramebufferRegistry& registry = FramebufferRegistry::instance();
    const Uint64 context = ActiveContext::currentId();
    // The moment to delete what render textures that have gone left in this context.
    destroyAll(registry.takeLeftovers(context));
    Framebuffers framebuffers = registry.find(context, m_owner);
    // First activation in this context; later ones reuse the registered pair.
    if (!framebuffers.draw)
    {
        if (!makeFramebuffers(framebuffers))
        {
            // A failed pair is not registered, so the next activation tries again.
            destroy(framebuffers);
            return false;
        }
        registry.add(context, m_owner, framebuffers);
    }
    framebuffer::bind(gl::FRAMEBUFFER, framebuffers.draw);
    return true;
}

void RenderTextureImplFbo::display()
{
    if (!m_samples)
        return;
    const Framebuffers framebuffers = FramebufferRegistry::instance().find(ActiveContext::currentId(), m_owner);
    if (!framebuffers.resolve)
        return;
    // The blit reads from the read binding and writes to the draw binding, so the two are set
    // apart for it.
    framebuffer::bind(gl::READ_FRAMEBUFFER, framebuffers.draw);
    framebuffer::bind(gl::DRAW_FRAMEBUFFER, framebuffers.resolve);
    framebuffer::blit(m_size.x, m_size.y);
    // Binding FRAMEBUFFER sets both targets again, so drawing can go on after display.
    framebuffer::bind(gl::FRAMEBUFFER, framebuffers.draw);
}
} // namespace zk::priv
