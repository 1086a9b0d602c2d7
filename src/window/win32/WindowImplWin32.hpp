#pragma once

#include "WindowImpl.hpp"

#include <windows.h>

#include <memory>
#include <vector>

namespace zk::priv
{
/// A Win32 window: either one the library creates from a mode (class "ZELK_Window"), or
/// one somebody else created, attached by subclassing its window procedure until this
/// object is destroyed (WindowSubclassWin32). Every message of either kind passes
/// through windowProcedure, which turns it into events; an attached window's own
/// procedure then gets it unchanged.
class WindowImplWin32 : public WindowImpl
{
public:
    WindowImplWin32(VideoMode mode, const String& title, Uint32 style, const ContextSettings& settings);
    explicit WindowImplWin32(WindowHandle handle);
    ~WindowImplWin32() override;

    WindowHandle getSystemHandle() const override;
    Vector2i getPosition() const override;
    void setPosition(const Vector2i& position) override;
    Vector2u getSize() const override;
    void setSize(const Vector2u& size) override;
    void setTitle(const String& title) override;
    void setIcon(unsigned int width, unsigned int height, const Uint8* pixels) override;
    void setVisible(bool visible) override;
    void setMouseCursorVisible(bool visible) override;
    void setMouseCursorGrabbed(bool grabbed) override;
    void setMouseCursor(std::shared_ptr<const CursorImpl> cursor) override;
    void setKeyRepeatEnabled(bool enabled) override;
    void requestFocus() override;
    bool hasFocus() const override;
    void processEvents() override;

    /// The window procedure of the library's class and of every attached window.
    static LRESULT CALLBACK windowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

    /// The implementation that owns or has attached this window, or null.
    static WindowImplWin32* fromHandle(HWND handle);

private:
    void linkLive();
    void unlinkLive();
    static bool isLive(const WindowImplWin32* candidate);
    void registerWindowClass();
    void switchToFullscreen(const VideoMode& mode);
    void countHandle();
    void releaseHandleCount();
    void grabCursor(bool grabbed);
    bool isForeignClipInForce() const;
    /// Sets the cursor, when the mouse is over this window.
    void showCursor() const;
    void applyCursor() const;
    /// The program chose the cursor (set one, or hid it): over an attached window it then
    /// wins over the one the host's procedure sets. Shown again with no cursor of the
    /// program's, the cursor is the host's once more.
    bool cursorChosen() const { return !m_cursorVisible || m_cursor; }
    static bool keepsChosenCursor(HWND handle, UINT message, LPARAM lParam);
    void releaseCursor();
    void releaseCapture();
    void cleanup();
    void setTracking(bool track);
    static bool takeOwnWindowMessage(MSG& message);
    void takeNewSize();
    static void adoptCreatedWindow(HWND handle, LPARAM lParam);
    static void windowDestroyed(HWND handle);
    static void forgetDestroyedWindow(HWND handle);
    /// The live implementations on the window, oldest first.
    static std::vector<WindowImplWin32*> liveOn(HWND handle);
    static LRESULT defaultProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

    void processEvent(UINT message, WPARAM wParam, LPARAM lParam);
    void pushKeyEvent(EventType type, WPARAM wParam, LPARAM lParam);
    void pushTextEvent(WPARAM wParam);
    void pushMouseButtonEvent(EventType type, MouseButton button, LPARAM lParam);
    void processMouseMove(WPARAM wParam, LPARAM lParam);
    void processWheel(WPARAM wParam, LPARAM lParam, bool horizontal);

    HWND m_handle = nullptr;
    /// Created here, so destroyed here.
    bool m_ownsWindow = false;
    /// Attached through WindowSubclassWin32, to be detached again.
    bool m_subclassed = false;
    bool m_cursorVisible = true;
    HCURSOR m_lastCursor = nullptr;
    std::shared_ptr<const CursorImpl> m_cursor; ///< keeps m_lastCursor alive, unless it is the system's
    HICON m_icon = nullptr;
    bool m_keyRepeatEnabled = true;
    Vector2u m_lastSize;
    bool m_resizing = false;
    Uint16 m_surrogate = 0;
    bool m_mouseInside = false;
    bool m_captured = false;      ///< the mouse capture was taken by this window
    bool m_cursorClipped = false; ///< the cursor's confinement, m_clip, was set by this window
    RECT m_clip{};
    bool m_fullscreen = false;
    bool m_cursorGrabbed = false;
    bool m_handleCounted = false; ///< this window is one of the process's handleCount
    WindowImplWin32* m_nextLive = nullptr;
};
} // namespace zk::priv
