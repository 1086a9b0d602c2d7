#pragma once

#include <zk/ContextSettings.hpp>
#include <zk/Image.hpp>
#include <zk/RenderTarget.hpp>
#include <zk/Window.hpp>

namespace zk
{
/// A window that is also a render target: views, clear and draw on top of the window's
/// own OpenGL context, display to present. Either a window of the library's own, or one
/// built on an existing native window, such as a child panel of a program's own Win32
/// window.
class ZK_GRAPHICS_API RenderWindow : public Window, public RenderTarget
{
public:
    /// Attaches to the native window (see WindowBase::create for what attaching does,
    /// the mouse over a STATIC panel among it) and gives it a context made from the
    /// settings.
    RenderWindow(WindowHandle handle, const ContextSettings& settings = ContextSettings());
    /// Creates a window whose client area has the mode's size (see WindowBase::create
    /// for the style rules) and gives it a context made from the settings.
    RenderWindow(VideoMode mode, const String& title, Uint32 style,
                 const ContextSettings& settings = ContextSettings());
    /// Closes the window: the context goes first, then the native window is given back
    /// (or destroyed, when the library created it).
    ~RenderWindow() override;

    /// The size of the client area (see WindowBase::getSize).
    Vector2u getSize() const override;
    /// Whether the context got an sRGB-capable framebuffer.
    bool isSrgb() const override;

    /// Makes the window's context current and records it as the target of that context.
    /// False as Window::setActive is.
    bool setActive(bool active = true) override;

    /// What has been drawn into the window since it was last displayed, as an image of
    /// its size: a screenshot, taken before display(). Empty for a closed window, and
    /// (with a line on err()) when the pixels cannot be read.
    Image capture();

protected:
    /// Sizes the views to the window and remembers its default framebuffer.
    void onCreate() override;
    /// Sizes the default view to the window's new size; the current view stays as it
    /// is (see RenderTarget::resizeViews).
    void onResize() override;

private:
    Uint32 m_defaultFramebuffer = 0;
};
} // namespace zk
