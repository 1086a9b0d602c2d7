#pragma once

#include <zk/Config.hpp>
#include <zk/ContextSettings.hpp>
#include <zk/RenderTarget.hpp>
#include <zk/Texture.hpp>

#include <memory>

namespace zk
{
namespace priv
{
class RenderTextureImpl;
}

/// A render target whose pixels end up in a texture: draw into it (a minimap, a scene to
/// post-process), display it, then draw its texture like any other, right side up. It
/// draws through framebuffer objects in whichever context is current, or in an
/// offscreen context of its own where the driver has no framebuffer objects; it may be
/// drawn into and drawn from any context or thread, one thread at a time. Its
/// framebuffer stays bound in the context it drew in until another target draws there:
/// call setActive(false) before OpenGL calls of the program's own.
class ZK_GRAPHICS_API RenderTexture : public RenderTarget
{
public:
    /// Nothing to draw into until create.
    RenderTexture();
    /// Deletes its framebuffers (those of other contexts when those are next used, or
    /// with them) and its texture.
    ~RenderTexture() override;

    /// Makes (or makes anew) a width x height texture to draw into, with the depth and
    /// stencil buffers, multisampling and sRGB encoding of `settings` (its version and
    /// profile are not used). False, with a line on err(), when the texture or what it
    /// is drawn through cannot be made; nothing can be drawn into it then.
    bool create(unsigned int width, unsigned int height, const ContextSettings& settings = ContextSettings());

    /// Linear filtering of the texture (see Texture::setSmooth).
    void setSmooth(bool smooth);
    /// Whether the texture is smoothed.
    bool isSmooth() const { return m_texture.isSmooth(); }
    /// Whether the texture repeats beyond its edges (see Texture::setRepeated).
    void setRepeated(bool repeated);
    /// Whether the texture repeats.
    bool isRepeated() const { return m_texture.isRepeated(); }
    /// Builds the texture's mipmap from what was last displayed (see
    /// Texture::generateMipmap); the next display drops it.
    bool generateMipmap();

    /// Makes the render texture the destination of the calling thread's drawing (in the
    /// context current there, or in its own), or stops it being that. False before a
    /// successful create, or when its context cannot be made current.
    bool setActive(bool active = true) override;

    /// Makes what has been drawn since the texture's contents, for drawing it elsewhere,
    /// in any context, and for Texture::copyToImage.
    void display();

    /// The texture's size.
    Vector2u getSize() const override { return m_texture.getSize(); }
    /// Whether drawing is encoded to sRGB: asked for in create, and given by the driver.
    bool isSrgb() const override;

    /// What was last displayed; drawn right side up by a sprite, as any texture is.
    const Texture& getTexture() const { return m_texture; }

private:
    Texture m_texture;
    std::unique_ptr<priv::RenderTextureImpl> m_impl;
};
} // namespace zk
