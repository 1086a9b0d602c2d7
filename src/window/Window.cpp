#include <zk/Err.hpp>
#include <zk/Sleep.hpp>
#include <zk/VideoMode.hpp>
#include <zk/Window.hpp>

#include "context/GlContext.hpp"
#include "WindowImpl.hpp"

#include <ostream>

namespace zk
{
namespace
{
const ContextSettings defaultSettings;
} // namespace

Window::Window() = default;

Window::~Window()
{
    // The context draws on the native window, so it goes first; both go before the
    // resource count drops, which may take the shared context with it.
    Window::close();
}

void Window::create(WindowHandle handle)
{
    create(handle, defaultSettings);
}

void Window::create(VideoMode mode, const String& title, Uint32 style)
{
    Window::create(mode, title, style, defaultSettings);
}

void Window::create(WindowHandle handle, const ContextSettings& settings)
{
    close();
    // Attaching runs onCreate once without a context; it runs again below with one.
    WindowBase::create(handle);
    if (priv::WindowImpl* platformWindow = getPlatformWindow())
        m_context =
            priv::GlContext::createForWindow(settings, *platformWindow, VideoMode::getDesktopMode().bitsPerPixel);
    initializeContext();
}

void Window::create(VideoMode mode, const String& title, Uint32 style, const ContextSettings& settings)
{
    close();
    const VideoMode used = createPlatformWindow(mode, title, style, settings);
    if (priv::WindowImpl* platformWindow = getPlatformWindow())
        m_context = priv::GlContext::createForWindow(settings, *platformWindow, used.bitsPerPixel);
    initializeContext();
}

void Window::close()
{
    m_context.reset();
    WindowBase::close();
}

bool Window::setActive(bool active)
{
    if (!m_context)
        return false;
    // Also when the context is current already: a program that activates its window
    // for OpenGL calls of its own finds what it drew before sent, and presenting
    // (display activates first) shows it.
    priv::runContextFlushHook();
    if (m_context->setCurrent(active))
        return true;
    err() << "Failed to activate the window's context" << std::endl;
    return false;
}

const ContextSettings& Window::getSettings() const
{
    return m_context ? m_context->contextSettings() : defaultSettings;
}

void Window::display()
{
    if (m_context)
    {
        if (setActive(true))
            m_context->swapBuffers();
    }
    if (m_frameTimeLimit != Time::Zero)
    {
        sleep(m_frameTimeLimit - m_clock.getElapsedTime());
        // The next frame's budget starts when display returns, after the sleep.
        m_clock.restart();
    }
}

void Window::setFrameTimeLimit(Time limit)
{
    m_frameTimeLimit = limit;
}

void Window::setFramerateLimit(unsigned int limit)
{
    setFrameTimeLimit(limit == 0 ? Time::Zero : microseconds(1000000 / static_cast<Int64>(limit)));
}

void Window::setVerticalSyncEnabled(bool enabled)
{
    if (m_context && setActive(true))
        m_context->setVsync(enabled);
}

void Window::initializeContext()
{
    // A native window that somebody else destroys takes the context with it while it
    // still exists, so that it is released cleanly and nothing draws on it afterwards.
    if (priv::WindowImpl* platformWindow = getPlatformWindow())
        platformWindow->setDestroyListener([this] { m_context.reset(); });
    if (m_context && setActive(true))
        m_context->setVsync(false);
    m_frameTimeLimit = Time::Zero;
    m_clock.restart();
    if (m_context)
        setActive(true);
    initialize();
}
} // namespace zk
