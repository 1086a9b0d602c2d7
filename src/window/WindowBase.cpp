/*
 * Owns the platform window and passes sizes, events and settings between it and the caller.
 * Creation closes any earlier window, builds the new one and then initialises it, ending in the
 * onCreate hook. One process-wide pointer records which window holds the display in fullscreen;
 * creation claims it and destruction gives it back.
 */
#include <zk/WindowBase.hpp>

#include "window/WindowImpl.hpp"
#include "window/WindowRules.hpp"

namespace zk
{
namespace
{
const WindowBase* fullscreenWindow = nullptr;

// A window without a context asks for none; the platform window ignores the settings.
const ContextSettings noContext(0, 0, 0, 0, 0, 0xFFFFFFFFu, false);
} // namespace

WindowBase::WindowBase() = default;

WindowBase::~WindowBase()
{
    destroyPlatformWindow();
}

void WindowBase::create(WindowHandle handle)
{
    close();
    attachPlatformWindow(handle);
    initialize();
}

void WindowBase::create(VideoMode mode, const String& title, Uint32 style)
{
    // Closing first also gives up this window's own fullscreen claim; otherwise recreating a
    // fullscreen window would find the display taken by itself.
    close();
    createPlatformWindow(mode, title, style, noContext);
    initialize();
}

void WindowBase::close()
{
    destroyPlatformWindow();
}

bool WindowBase::isOpen() const
{
    return m_impl != nullptr;
}

Vector2u WindowBase::getSize() const
{
    return m_size;
}

WindowHandle WindowBase::getSystemHandle() const
{
    return m_impl ? m_impl->getSystemHandle() : nullptr;
}

bool WindowBase::pollEvent(Event& event)
{
    if (!m_impl)
        return false;
    // Events already queued are handed out first; the platform is asked for more only when the
    // queue is empty. The second pop may still find nothing, and then the result is false.
    if (m_impl->popEvent(event))
        return true;
    m_impl->processJoystickEvents();
    m_impl->processEvents();
    return m_impl->popEvent(event);
}

void WindowBase::setJoystickThreshold(float threshold)
{
    if (m_impl)
        m_impl->setJoystickThreshold(threshold);
}

const WindowBase* WindowBase::getFullscreenWindow()
{
    return fullscreenWindow;
}

void WindowBase::setFullscreenWindow(const WindowBase* window)
{
    fullscreenWindow = window;
}

void WindowBase::onCreate() {}

void WindowBase::onResize() {}

VideoMode WindowBase::createPlatformWindow(VideoMode mode, const String& title, Uint32 style,
                                           const ContextSettings& settings)
{
    const bool fullscreenTaken = getFullscreenWindow() != nullptr;
    const bool fullscreenAsked = (style & Style::Fullscreen) != 0;
    // The mode list is fetched only when fullscreen is asked for and free; in other cases the
    // rules get an empty list and the display is not queried.
    const priv::WindowRequest request =
        priv::applyWindowRules(mode, style, fullscreenTaken,
                               fullscreenAsked && !fullscreenTaken ? VideoMode::getFullscreenModes()
                                                                   : std::vector<VideoMode>());
    // The display is claimed before the platform window exists, whether or not the
    // display change succeeds later.
    if (request.style & Style::Fullscreen)
        setFullscreenWindow(this);
    m_impl = priv::WindowImpl::create(request.mode, title, request.style, settings);
    return request.mode;
}

void WindowBase::attachPlatformWindow(WindowHandle handle)
{
    m_impl = priv::WindowImpl::create(handle);
}

void WindowBase::initialize()
{
    if (m_impl)
    {
        m_impl->setVisible(true);
        m_impl->setMouseCursorVisible(true);
        m_impl->setKeyRepeatEnabled(true);
        // getSize answers from this copy, so it is taken before onCreate runs and may ask for it.
        m_size = m_impl->getSize();
    }
    // Runs even when there is no platform window, so an override cannot assume that one exists.
    onCreate();
}

void WindowBase::destroyPlatformWindow()
{
    m_impl.reset();
    // Only the holder gives up the claim; closing another window leaves it in place.
    if (getFullscreenWindow() == this)
        setFullscreenWindow(nullptr);
}

priv::WindowImpl* WindowBase::getPlatformWindow() const
{
    return m_impl.get();
}
} // namespace zk
