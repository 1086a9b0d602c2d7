#pragma once

#include <zk/ContextSettings.hpp>
#include <zk/Event.hpp>
#include <zk/NonCopyable.hpp>
#include <zk/String.hpp>
#include <zk/Vector2.hpp>
#include <zk/VideoMode.hpp>
#include <zk/WindowHandle.hpp>

#include "joystick/JoystickImpl.hpp"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace zk::priv
{
class CursorImpl;

/// The platform window behind every public window: it owns the window's event queue and
/// declares what each platform must offer. The platform's message translation is the
/// only producer of events.
class WindowImpl : NonCopyable
{
public:
    /// Events past this count push out the oldest ones, so a window whose owner never
    /// polls keeps constant memory however long it runs.
    static constexpr std::size_t maxQueuedEvents = 65536;

    /// A new top-level window of the library's own. The settings are for the context
    /// that may be built on it later; the window itself does not use them.
    static std::unique_ptr<WindowImpl> create(VideoMode mode, const String& title, Uint32 style,
                                              const ContextSettings& settings);

    /// Attaches to a window that somebody else created, until the result is destroyed.
    static std::unique_ptr<WindowImpl> create(WindowHandle handle);

    virtual ~WindowImpl();

    virtual WindowHandle getSystemHandle() const = 0;
    /// Screen position of the outer top-left corner.
    virtual Vector2i getPosition() const = 0;
    virtual void setPosition(const Vector2i& position) = 0;
    /// Size of the client area.
    virtual Vector2u getSize() const = 0;
    virtual void setSize(const Vector2u& size) = 0;
    virtual void setTitle(const String& title) = 0;
    /// pixels: width * height RGBA pixels, 8 bits per channel, row by row.
    virtual void setIcon(unsigned int width, unsigned int height, const Uint8* pixels) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setMouseCursorVisible(bool visible) = 0;
    virtual void setMouseCursorGrabbed(bool grabbed) = 0;
    /// The window holds the cursor for as long as it shows it.
    virtual void setMouseCursor(std::shared_ptr<const CursorImpl> cursor) = 0;
    virtual void setKeyRepeatEnabled(bool enabled) = 0;
    virtual void requestFocus() = 0;
    virtual bool hasFocus() const = 0;
    /// Lets the platform deliver the pending native messages into the queue.
    virtual void processEvents() = 0;

    /// Refreshes the joystick manager and queues what changed since the last call:
    /// connections, buttons, and axes that moved by at least the threshold.
    void processJoystickEvents();
    /// Axis motion smaller than this (in the -100 to 100 range) gives no event.
    void setJoystickThreshold(float threshold) { m_joystickThreshold = threshold; }

    /// Takes the oldest queued event out; false when the queue is empty.
    bool popEvent(Event& event);
    std::size_t getQueuedEventCount() const { return m_events.size(); }

    /// Told from inside the message handling, at once, whenever the client area takes a
    /// new size that is not empty: the owner of an attached window may never poll.
    void setResizeListener(std::function<void(Vector2u)> listener) { m_resizeListener = std::move(listener); }
    /// Told from inside the message handling when somebody else destroys the native
    /// window, while it still exists.
    void setDestroyListener(std::function<void()> listener) { m_destroyListener = std::move(listener); }

protected:
    WindowImpl();

    void pushEvent(const Event& event);
    void notifyResize(Vector2u size) const;
    void notifyDestroy() const;
    /// For the platform's destructor, before it destroys the window itself.
    void forgetListeners();

private:
    void queueJoystickChanges(unsigned int index, const JoystickState& current, const JoystickCaps& caps);

    std::deque<Event> m_events; ///< oldest first
    /// The joysticks as they stood when the window was made.
    JoystickState m_joystickStates[Joystick::Count];
    /// Motion sensor readings (accelerometer, gyroscope, ...): no backend fills them yet.
    float m_sensorValues[6][3] = {};
    float m_joystickThreshold = 0.1f;
    float m_previousAxes[Joystick::Count][Joystick::AxisCount] = {};
    std::function<void(Vector2u)> m_resizeListener;
    std::function<void()> m_destroyListener;
};
} // namespace zk::priv
