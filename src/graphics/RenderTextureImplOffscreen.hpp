#pragma once
// A render texture for a driver without framebuffer objects: drawn into an offscreen
// context of its own (a pixel buffer, or else a hidden window) of the texture's size,
// whose pixels are copied into the texture on each display.

#include "RenderTextureImpl.hpp"
#include "context/OffscreenContext.hpp"
#include "gl/GlFunctions.hpp"

#include <zk/ContextSettings.hpp>
#include <zk/Vector2.hpp>

#include <memory>

namespace zk::priv
{
class RenderTextureImplOffscreen : public RenderTextureImpl
{
public:
    /// Makes the context for drawing into `texture` of `size` with `settings`. False,
    /// with a line on err, when the context cannot be made current.
    bool create(GLuint texture, Vector2u size, bool srgb, const ContextSettings& settings);

    bool activate(bool active) override;
    void display() override;
    bool drawsIntoTexture() const override { return false; }
    bool isSrgb() const override;

private:
    GLuint m_texture = 0;
    Vector2u m_size;
    bool m_srgb = false;
    std::unique_ptr<OffscreenContext> m_context;
};
} // namespace zk::priv
