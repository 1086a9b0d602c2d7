#include <zk/RenderWindow.hpp>
#include <zk/Texture.hpp>

#include "DriverWarning.hpp"
#include "FramebufferGl.hpp"
#include "gl/GlConstants.hpp"
#include "GlSetup.hpp"

#include <atomic>

namespace zk
{
namespace
{
// The drawing layer is OpenGL 1.1 fixed-function state, which a core profile does not
// have: every draw fails there without a sign but GL_INVALID_OPERATION.
std::atomic<bool> coreProfileWarned{false};

void warnIfCoreProfile(const ContextSettings& settings)
{
    if (settings.profileFlags & ContextSettings::Core)
        priv::warnOnce(coreProfileWarned, {"Warning: A render window got a core-profile OpenGL context, in which "
                                           "nothing can be drawn (drawing needs the compatibility profile)"});
}
} // namespace

RenderWindow::RenderWindow(WindowHandle handle, const ContextSettings& settings)
{
    // Both bases exist by now, so the creation's onCreate calls reach this class.
    Window::create(handle, settings);
}

RenderWindow::RenderWindow(VideoMode mode, const String& title, Uint32 style, const ContextSettings& settings)
{
    Window::create(mode, title, style, settings);
}

RenderWindow::~RenderWindow() = default;

Vector2u RenderWindow::getSize() const
{
    return Window::getSize();
}

bool RenderWindow::isSrgb() const
{
    return getSettings().srgb;
}

bool RenderWindow::setActive(bool active)
{
    const bool result = Window::setActive(active);
    if (result)
        RenderTarget::setActive(active);
    if (active && result && priv::isFramebufferAvailable())
        priv::framebuffer::bind(priv::gl::FRAMEBUFFER, m_defaultFramebuffer);
    return result;
}

Image RenderWindow::capture()
{
    // Active as a render target first: that also binds the window's own framebuffer.
    const Vector2u size = getSize();
    Texture texture;
    if (!isOpen() || !setActive(true) || !texture.create(size.x, size.y))
        return Image();
    texture.update(*this);
    return texture.copyToImage();
}

void RenderWindow::onCreate()
{
    // NOTE: on the first of the two calls of an attachment the window has no context
    // yet; the query then reads whatever is current, and the second call replaces it.
    if (priv::isFramebufferAvailable())
    {
        priv::GLint binding = 0;
        priv::glGetIntegerv(priv::gl::FRAMEBUFFER_BINDING, &binding);
        m_defaultFramebuffer = static_cast<Uint32>(binding);
    }
    warnIfCoreProfile(getSettings());
    initializeTarget();
}

void RenderWindow::onResize()
{
    resizeViews();
}
} // namespace zk
