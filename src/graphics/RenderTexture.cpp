#include <zk/ContextGuard.hpp>
#include <zk/RenderTexture.hpp>

#include "GlSetup.hpp"
#include "PendingDraws.hpp"
#include "RenderTextureImplFbo.hpp"
#include "RenderTextureImplOffscreen.hpp"

#include <utility>

namespace zk
{
namespace
{
using namespace priv;

bool framebuffersCanProvide(const ContextSettings& settings)
{
    ContextGuard guard;
    ensureGlLoaded();
    return RenderTextureImplFbo::canProvide(settings);
}

template <typename Impl>
std::unique_ptr<RenderTextureImpl> made(const Texture& texture, const ContextSettings& settings)
{
    auto impl = std::make_unique<Impl>();
    if (!impl->create(texture.getNativeHandle(), texture.getSize(), texture.isSrgb(), settings))
        return nullptr;
    return impl;
}
} // namespace

RenderTexture::RenderTexture() = default;

RenderTexture::~RenderTexture() = default;

bool RenderTexture::create(unsigned int width, unsigned int height, const ContextSettings& settings)
{
    // Its framebuffers hold the texture's storage, which is about to be made anew.
    m_impl.reset();
    m_texture.setSrgb(settings.srgb);
    if (!m_texture.create(width, height))
        return false;
    std::unique_ptr<RenderTextureImpl> impl = framebuffersCanProvide(settings)
                                                  ? made<RenderTextureImplFbo>(m_texture, settings)
                                                  : made<RenderTextureImplOffscreen>(m_texture, settings);
    if (!impl)
        return false;
    m_texture.prepareForRendering(impl->drawsIntoTexture());
    m_impl = std::move(impl);
    initializeTarget();
    return true;
}

void RenderTexture::setSmooth(bool smooth)
{
    m_texture.setSmooth(smooth);
}

void RenderTexture::setRepeated(bool repeated)
{
    m_texture.setRepeated(repeated);
}

bool RenderTexture::generateMipmap()
{
    return m_texture.generateMipmap();
}

bool RenderTexture::setActive(bool active)
{
    // What another target of the same context gathered goes to its own framebuffer,
    // before this one's is bound.
    flushPendingDraws();
    if (!m_impl || !m_impl->activate(active))
        return false;
    return RenderTarget::setActive(active);
}

// The one place where drawing into the render texture ends for now.
void RenderTexture::display()
{
    if (!m_impl || !activate())
        return;
    flush();
    m_impl->display();
    m_texture.renderedInto();
}

bool RenderTexture::isSrgb() const
{
    return m_impl && m_impl->isSrgb();
}
} // namespace zk
