#pragma once
// A render texture drawn through framebuffer objects: its texture is attached to a
// framebuffer in whichever context draws into it (the calling thread's own, or a small
// context of the render texture's own on a thread that has none), so that drawing into
// it needs no change of context.

#include "FramebufferRegistry.hpp"
#include "RenderTextureImpl.hpp"
#include "context/OffscreenContext.hpp"

#include <zk/ContextSettings.hpp>
#include <zk/Vector2.hpp>

#include <memory>

namespace zk::priv
{
class RenderTextureImplFbo : public RenderTextureImpl
{
public:
    RenderTextureImplFbo();
    /// Deletes the framebuffers of the calling thread's context now and leaves the others
    /// to their contexts (see FramebufferRegistry).
    ~RenderTextureImplFbo() override;

    /// Whether framebuffers can give what `settings` asks (multisampling, stencil); the
    /// entry points are loaded and a context is current.
    static bool canProvide(const ContextSettings& settings);

    /// Prepares drawing into `texture` of `size`, with the depth, stencil and
    /// multisampling of `settings` (multisampling up to what the driver takes). False,
    /// with a line on err, when the driver cannot make a framebuffer of it.
    bool create(GLuint texture, Vector2u size, bool srgb, const ContextSettings& settings);

    bool activate(bool active) override;
    void display() override;
    bool drawsIntoTexture() const override { return true; }
    bool isSrgb() const override { return m_srgb; }

private:
    using Framebuffers = FramebufferRegistry::Framebuffers;

    bool makeFramebuffers(Framebuffers& made) const;
    bool bindInCurrentContext();

    const Uint64 m_owner;
    GLuint m_texture = 0;
    Vector2u m_size;
    bool m_srgb = false;
    unsigned int m_samples = 0;
    GLuint m_colorBuffer = 0;  // multisampled colour, resolved into the texture on display
    GLuint m_depthBuffer = 0;  // depth, or depth and stencil
    bool m_hasStencil = false; // m_depthBuffer holds stencil as well
    std::unique_ptr<OffscreenContext> m_ownContext;
};
} // namespace zk::priv
