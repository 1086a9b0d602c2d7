#include <zk/Cursor.hpp>
#include <zk/WindowBase.hpp>

#include "WindowImpl.hpp"
#include "WindowRules.hpp"

#include <utility>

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
    // A native window that its owner destroyed leaves the platform window without one.
    return m_impl && m_impl->getSystemHandle();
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
    if (m_impl->popEvent(event))
        return true;
    // Once the native window has gone, what it queued before (its Closed last) was all.
    if (!isOpen())
        return false;
    m_impl->processJoystickEvents();
    m_impl->processEvents();
    return m_impl->popEvent(event);
}

void WindowBase::setTitle(const String& title)
{
    if (isOpen())
        m_impl->setTitle(title);
}

Vector2i WindowBase::getPosition() const
{
    return isOpen() ? m_impl->getPosition() : Vector2i();
}

void WindowBase::setPosition(const Vector2i& position)
{
    if (isOpen())
        m_impl->setPosition(position);
}

void WindowBase::setSize(const Vector2u& size)
{
    if (!isOpen() || !priv::checkWindowSize(size))
        return;
    m_impl->setSize(size);
    priv::reportSizeTaken(size, m_impl->getSize());
}

void WindowBase::setVisible(bool visible)
{
    if (isOpen())
        m_impl->setVisible(visible);
}

bool WindowBase::hasFocus() const
{
    return isOpen() && m_impl->hasFocus();
}

void WindowBase::requestFocus()
{
    if (isOpen())
        m_impl->requestFocus();
}

void WindowBase::setKeyRepeatEnabled(bool enabled)
{
    if (isOpen())
        m_impl->setKeyRepeatEnabled(enabled);
}

void WindowBase::setMouseCursorVisible(bool visible)
{
    if (isOpen())
        m_impl->setMouseCursorVisible(visible);
}

void WindowBase::setMouseCursorGrabbed(bool grabbed)
{
    if (isOpen())
        m_impl->setMouseCursorGrabbed(grabbed);
}

void WindowBase::setMouseCursor(const Cursor& cursor)
{
    if (isOpen() && cursor.m_impl)
        m_impl->setMouseCursor(cursor.m_impl);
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
    const priv::WindowRequest request =
        priv::applyWindowRules(mode, style, fullscreenTaken,
                               fullscreenAsked && !fullscreenTaken ? VideoMode::getFullscreenModes()
                                                                   : std::vector<VideoMode>());
    // The display is claimed before the platform window exists, whether or not the
    // display change succeeds later.
    const Vector2u size(request.mode.width, request.mode.height);
    if (!priv::checkWindowSize(size))
        return request.mode;
    if (request.style & Style::Fullscreen)
        setFullscreenWindow(this);
    adoptPlatformWindow(priv::WindowImpl::create(request.mode, title, request.style, settings));
    if (m_impl)
        priv::reportSizeTaken(size, m_impl->getSize());
    return request.mode;
}

void WindowBase::attachPlatformWindow(WindowHandle handle)
{
    adoptPlatformWindow(priv::WindowImpl::create(handle));
}

void WindowBase::adoptPlatformWindow(std::unique_ptr<priv::WindowImpl> impl)
{
    // A platform window without a native one (the system refused it; an attachment says
    // why on err) leaves this window closed, with nothing to build a context on.
    if (!impl->getSystemHandle())
        return;
    m_impl = std::move(impl);
    m_impl->setResizeListener([this](Vector2u size) { takeSize(size); });
}

void WindowBase::takeSize(Vector2u size)
{
    if (size == m_size)
        return;
    m_size = size;
    onResize();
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
