#include "RenderTextureImplOffscreen.hpp"

#include "TextureBindingSaver.hpp"
#include "gl/GlConstants.hpp"

#include <zk/ContextGuard.hpp>
#include <zk/Err.hpp>

#include <ostream>

namespace zk::priv
{
bool RenderTextureImplOffscreen::create(GLuint texture, Vector2u size, bool srgb, const ContextSettings& settings)
{
    m_texture = texture;
    m_size = size;
    m_srgb = srgb;
    ContextSettings request = settings;
    request.srgb = srgb;
    m_context = std::make_unique<OffscreenContext>(request, size.x, size.y);
    // Tried once in a guard, which then puts back what was current before.
    ContextGuard guard;
    if (!m_context->setActive(true))
    {
        err() << "Failed to create a render texture of " << size.x << "x" << size.y
              << ": its offscreen context cannot be activated" << std::endl;
        return false;
    }
    return true;
}

bool RenderTextureImplOffscreen::activate(bool active)
{
    return m_context->setActive(active);
}

void RenderTextureImplOffscreen::display()
{
    // Its rows come bottom first, as the texture's rows of a render texture go.
    const TextureBindingSaver saver;
    glBindTexture(gl::TEXTURE_2D, m_texture);
    glCopyTexSubImage2D(gl::TEXTURE_2D, 0, 0, 0, 0, 0, static_cast<GLsizei>(m_size.x),
                        static_cast<GLsizei>(m_size.y));
}

bool RenderTextureImplOffscreen::isSrgb() const
{
    return m_srgb && m_context->getSettings().srgb;
}
} // namespace zk::priv
