#include "win32/WindowImplWin32.hpp"

#include <zk/Err.hpp>
#include <zk/Lock.hpp>
#include <zk/Mutex.hpp>
#include <zk/WindowStyle.hpp>

#include "win32/CursorImpl.hpp"
#include "win32/DpiAwareness.hpp"
#include "win32/IconPixels.hpp"
#include "joystick/win32/JoystickImpl.hpp"
#include "win32/KeyMapping.hpp"
#include "win32/SystemErrorText.hpp"
#include "win32/WindowSubclassWin32.hpp"

#include <ostream>
#include <vector>

namespace zk::priv
{
namespace
{
// Process-wide bookkeeping, under bookkeepingMutex: windows may be created and destroyed
// on several threads at once, each used on its own thread.
unsigned int windowCount = 0; // live implementations that created their window
unsigned int handleCount = 0; // live implementations with a native window, either kind
WindowImplWin32* fullscreenImpl = nullptr;
// Every live implementation, linked through their own members: a plain pointer has no
// destructor, so windows that outlive static destruction still unlink safely.
WindowImplWin32* firstLive = nullptr;

// Held only for the moments of bookkeeping, never while a message is handled. Never
// destroyed, like the list: a window that outlives static destruction still unlinks.
Mutex& bookkeepingMutex()
{
    static Mutex* const mutex = new Mutex;
    return *mutex;
}

const wchar_t className[] = L"ZELK_Window";

constexpr LONG maxTrackSize = 50000;
constexpr WPARAM anyMouseButton = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2;
constexpr LPARAM previousKeyState = LPARAM(1) << 30;

void reportAttachFailure(DWORD code)
{
    err() << "Failed to attach to a window: " << systemErrorText(code).toAnsiString() << std::endl;
}

void reportIconFailure()
{
    err() << "Failed to set the window's icon" << std::endl;
}

DWORD toNativeStyle(Uint32 style)
{
    if (style == Style::None)
        return WS_POPUP | WS_VISIBLE;
    DWORD native = WS_VISIBLE;
    if (style & Style::Titlebar)
        native |= WS_CAPTION | WS_MINIMIZEBOX;
    if (style & Style::Resize)
        native |= WS_THICKFRAME | WS_MAXIMIZEBOX;
    if (style & Style::Close)
        native |= WS_SYSMENU;
    return native;
}

// The outer size of a window whose client area has the given size.
RECT outerRect(Uint32 width, Uint32 height, DWORD style)
{
    RECT rect = {0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
    AdjustWindowRect(&rect, style, FALSE);
    return rect;
}

HCURSOR arrowCursor()
{
    // NOTE: IDC_ARROW is the narrow form unless UNICODE is defined; the resource number
    // is the same for both.
    return LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
}

bool isKeyDown(int virtualKey)
{
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

Vector2i messagePosition(LPARAM lParam)
{
    return Vector2i(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

short wheelDelta(WPARAM wParam)
{
    return static_cast<short>(HIWORD(wParam));
}

bool isHighSurrogate(WPARAM unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(WPARAM unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
} // namespace

WindowImplWin32::WindowImplWin32(VideoMode mode, const String& title, Uint32 style, const ContextSettings&)
    : m_ownsWindow(true), m_lastCursor(arrowCursor()), m_lastSize(mode.width, mode.height),
      m_fullscreen((style & Style::Fullscreen) != 0), m_cursorGrabbed(m_fullscreen)
{
    linkLive();
    setProcessDpiAware();
    {
        // Counted before the window exists, so that no other window's end can take the
        // class away meanwhile.
        Lock lock(bookkeepingMutex());
        if (windowCount++ == 0)
            registerWindowClass();
    }

    // Centred on the primary screen by its client size, before any frame is added.
    HDC screen = GetDC(nullptr);
    const int left = (GetDeviceCaps(screen, HORZRES) - static_cast<int>(mode.width)) / 2;
    const int top = (GetDeviceCaps(screen, VERTRES) - static_cast<int>(mode.height)) / 2;
    ReleaseDC(nullptr, screen);

    const DWORD nativeStyle = toNativeStyle(style);
    int width = static_cast<int>(mode.width);
    int height = static_cast<int>(mode.height);
    if (!m_fullscreen)
    {
        const RECT outer = outerRect(mode.width, mode.height, nativeStyle);
        width = outer.right - outer.left;
        height = outer.bottom - outer.top;
    }

    // The window procedure takes this object from the creation parameter on WM_NCCREATE,
    // so the messages of the creation reach it; the sizes the window passes through on
    // the way are no news, though (its owner reads the size it ends with), so they are
    // kept quiet as those of an interactive resize are.
    m_resizing = true;
    m_handle = CreateWindowExW(0, className, title.toWideString().c_str(), nativeStyle, left, top, width, height,
                               nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (m_handle)
    {
        countHandle();
        // NOTE: the frame the system adds may differ from what AdjustWindowRect predicted
        // for the requested style (a caption that wraps, for one), so the client size is
        // applied once more with the style the window really has. (Named in full: this
        // runs in the constructor, where only this class's own version can be meant.)
        WindowImplWin32::setSize(Vector2u(mode.width, mode.height));
        if (m_fullscreen)
            switchToFullscreen(mode);
        m_lastSize = WindowImplWin32::getSize();
    }
    m_resizing = false;
}

WindowImplWin32::WindowImplWin32(WindowHandle handle) : m_lastCursor(arrowCursor())
{
    // The DPI awareness is left alone: it is the process's, and the host's to choose.
    linkLive();
    if (!IsWindow(handle))
    {
        reportAttachFailure(ERROR_INVALID_WINDOW_HANDLE);
        return;
    }
    if (!WindowSubclassWin32::attach(handle, &windowProcedure))
    {
        reportAttachFailure(GetLastError());
        return;
    }
    m_handle = handle;
    m_subclassed = true;
    countHandle();
}

WindowImplWin32::~WindowImplWin32()
{
    // The owner is letting go of this window: it is told nothing more.
    forgetListeners();
    if (m_icon)
        DestroyIcon(m_icon);
    releaseHandleCount();

    if (m_ownsWindow)
    {
        // WM_DESTROY still finds this object and runs its clean-up.
        if (m_handle)
            DestroyWindow(m_handle);
        Lock lock(bookkeepingMutex());
        if (--windowCount == 0)
            UnregisterClassW(className, GetModuleHandleW(nullptr));
    }
    else if (m_subclassed)
    {
        WindowSubclassWin32::detach(m_handle);
    }
    unlinkLive();
}

void WindowImplWin32::linkLive()
{
    // Oldest first: a window that a second implementation attaches to after the library
    // created it stays with its creator, whose procedure ends the chain; the newer one
    // would hand every message back to windowProcedure without end.
    Lock lock(bookkeepingMutex());
    WindowImplWin32** link = &firstLive;
    while (*link)
        link = &(*link)->m_nextLive;
    *link = this;
}

void WindowImplWin32::unlinkLive()
{
    Lock lock(bookkeepingMutex());
    for (WindowImplWin32** link = &firstLive; *link; link = &(*link)->m_nextLive)
    {
        if (*link == this)
        {
            *link = m_nextLive;
            return;
        }
    }
}

bool WindowImplWin32::isLive(const WindowImplWin32* candidate)
{
    Lock lock(bookkeepingMutex());
    for (const WindowImplWin32* impl = firstLive; impl; impl = impl->m_nextLive)
    {
        if (impl == candidate)
            return true;
    }
    return false;
}

void WindowImplWin32::registerWindowClass()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);
}

void WindowImplWin32::countHandle()
{
    Lock lock(bookkeepingMutex());
    if (handleCount++ == 0)
        JoystickImpl::setLazyUpdates(true);
    m_handleCounted = true;
}

void WindowImplWin32::releaseHandleCount()
{
    if (!m_handleCounted)
        return;
    m_handleCounted = false;
    Lock lock(bookkeepingMutex());
    if (--handleCount == 0)
        JoystickImpl::setLazyUpdates(false);
}

void WindowImplWin32::switchToFullscreen(const VideoMode& mode)
{
    DEVMODEW devMode{};
    devMode.dmSize = sizeof(devMode);
    devMode.dmPelsWidth = mode.width;
    devMode.dmPelsHeight = mode.height;
    devMode.dmBitsPerPel = mode.bitsPerPixel;
    devMode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
    if (ChangeDisplaySettingsW(&devMode, CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL)
    {
        err() << "Failed to change display mode for fullscreen" << std::endl;
        // The window stays an ordinary window: it must not hold the cursor captive.
        m_fullscreen = false;
        m_cursorGrabbed = false;
        grabCursor(false);
        return;
    }
    SetWindowLongW(m_handle, GWL_STYLE, WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    SetWindowLongW(m_handle, GWL_EXSTYLE, WS_EX_APPWINDOW);
    SetWindowPos(m_handle, HWND_TOP, 0, 0, static_cast<int>(mode.width), static_cast<int>(mode.height),
                 SWP_FRAMECHANGED);
    ShowWindow(m_handle, SW_SHOW);
    fullscreenImpl = this;
}

WindowHandle WindowImplWin32::getSystemHandle() const
{
    return m_handle;
}

Vector2i WindowImplWin32::getPosition() const
{
    RECT rect{};
    GetWindowRect(m_handle, &rect);
    // A child window (a host's panel) is placed within its parent's client area, as
    // setPosition takes it.
    POINT corner = {rect.left, rect.top};
    if (GetWindowLongW(m_handle, GWL_STYLE) & WS_CHILD)
        MapWindowPoints(nullptr, GetParent(m_handle), &corner, 1);
    return Vector2i(corner.x, corner.y);
}

void WindowImplWin32::setPosition(const Vector2i& position)
{
    SetWindowPos(m_handle, nullptr, position.x, position.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    if (m_cursorGrabbed)
        grabCursor(true);
}

Vector2u WindowImplWin32::getSize() const
{
    RECT rect{};
    GetClientRect(m_handle, &rect);
    return Vector2u(static_cast<unsigned int>(rect.right - rect.left),
                    static_cast<unsigned int>(rect.bottom - rect.top));
}

void WindowImplWin32::setSize(const Vector2u& size)
{
    const RECT outer = outerRect(size.x, size.y, static_cast<DWORD>(GetWindowLongW(m_handle, GWL_STYLE)));
    SetWindowPos(m_handle, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER);
}

void WindowImplWin32::setTitle(const String& title)
{
    SetWindowTextW(m_handle, title.toWideString().c_str());
}

void WindowImplWin32::setIcon(unsigned int width, unsigned int height, const Uint8* pixels)
{
    if (!isIconSizeSupported(width, height))
    {
        reportIconFailure();
        return;
    }
    if (m_icon)
        DestroyIcon(m_icon);
    m_icon = createIconFromPixels(pixels, width, height, false, 0, 0);
    if (!m_icon)
    {
        reportIconFailure();
        return;
    }
    SendMessageW(m_handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
    SendMessageW(m_handle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));
}

void WindowImplWin32::setVisible(bool visible)
{
    ShowWindow(m_handle, visible ? SW_SHOW : SW_HIDE);
}

void WindowImplWin32::setMouseCursorVisible(bool visible)
{
    m_cursorVisible = visible;
    showCursor();
}

void WindowImplWin32::setMouseCursorGrabbed(bool grabbed)
{
    m_cursorGrabbed = grabbed;
    grabCursor(m_cursorGrabbed);
}

void WindowImplWin32::setMouseCursor(std::shared_ptr<const CursorImpl> cursor)
{
    if (!cursor)
        return;
    m_cursor = std::move(cursor);
    m_lastCursor = m_cursor->getHandle();
    showCursor();
}

void WindowImplWin32::showCursor() const
{
    // NOTE: the cursor is the thread's, not the window's: it is set only while the mouse
    // is over this window, which then asks for it again with every move (WM_SETCURSOR).
    POINT point{};
    if (GetCursorPos(&point) && WindowFromPoint(point) == m_handle)
        applyCursor();
}

void WindowImplWin32::applyCursor() const
{
    SetCursor(m_cursorVisible ? m_lastCursor : nullptr);
}

void WindowImplWin32::setKeyRepeatEnabled(bool enabled)
{
    m_keyRepeatEnabled = enabled;
}

void WindowImplWin32::requestFocus()
{
    // A child window (a host's panel) is brought forward with its top-level window, then
    // takes the keyboard focus within it.
    const HWND root = GetAncestor(m_handle, GA_ROOT);
    DWORD windowProcess = 0;
    DWORD foregroundProcess = 0;
    GetWindowThreadProcessId(root, &windowProcess);
    GetWindowThreadProcessId(GetForegroundWindow(), &foregroundProcess);
    if (windowProcess == foregroundProcess)
    {
        SetForegroundWindow(root);
        if (root != m_handle)
            SetFocus(m_handle);
        return;
    }
    // The system lets no process take the focus from another: ask for the user's eye.
    FLASHWINFO info{};
    info.cbSize = sizeof(info);
    info.hwnd = root;
    info.dwFlags = FLASHW_TRAY;
    info.uCount = 3;
    info.dwTimeout = 0;
    FlashWindowEx(&info);
}

bool WindowImplWin32::hasFocus() const
{
    const HWND foreground = GetForegroundWindow();
    if (!m_handle || !foreground)
        return false;
    if (m_handle == foreground)
        return true;
    // A child window is never the foreground window itself: it has the focus when it
    // holds the keyboard focus within the one that is.
    return GetAncestor(m_handle, GA_ROOT) == foreground && GetFocus() == m_handle;
}

void WindowImplWin32::processEvents()
{
    // The owner of an attached window runs its message loop.
    if (!m_ownsWindow)
        return;
    MSG message;
    while (takeOwnWindowMessage(message))
    {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool WindowImplWin32::takeOwnWindowMessage(MSG& message)
{
    // Only messages of windows the library created: the thread's own messages (WM_QUIT
    // among them) and those of the program's other windows are left for its own loop.
    // The windows are listed afresh for each message, as handling one may close a
    // window; under the lock, since other threads create and destroy theirs meanwhile,
    // and peeked at without it, since peeking runs the procedures of messages sent from
    // other threads.
    std::vector<HWND> ownWindows;
    {
        Lock lock(bookkeepingMutex());
        for (const WindowImplWin32* impl = firstLive; impl; impl = impl->m_nextLive)
        {
            if (impl->m_ownsWindow && impl->m_handle)
                ownWindows.push_back(impl->m_handle);
        }
    }
    for (const HWND window : ownWindows)
    {
        if (!PeekMessageW(&message, window, 0, 0, PM_REMOVE))
            continue;
        if (message.message != WM_QUIT)
            return true;
        // NOTE: PeekMessage hands out a pending WM_QUIT whatever window it is asked for,
        // once that window has nothing waiting. Posting it again puts it back as it was:
        // a flag of the thread's queue, taken after every other message.
        PostQuitMessage(static_cast<int>(message.wParam));
    }
    return false;
}

void WindowImplWin32::grabCursor(bool grabbed)
{
    if (!grabbed)
    {
        releaseCursor();
        return;
    }
    // A confinement that somebody else set (the host, another program) is theirs: the
    // grab waits until it is lifted, and comes back with the next focus or size change.
    if (isForeignClipInForce())
        return;
    RECT rect{};
    GetClientRect(m_handle, &rect);
    MapWindowPoints(m_handle, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    if (ClipCursor(&rect))
    {
        // As the system keeps it (within the screen), to know it again at release.
        GetClipCursor(&m_clip);
        m_cursorClipped = true;
    }
}

bool WindowImplWin32::isForeignClipInForce() const
{
    RECT current{};
    if (!GetClipCursor(&current))
        return false;
    if (m_cursorClipped && EqualRect(&current, &m_clip))
        return false;
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const RECT unconfined = {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                             top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    return !EqualRect(&current, &unconfined);
}

void WindowImplWin32::releaseCursor()
{
    // The confinement is the desktop's: only the one this window set is its to lift,
    // and only while nobody has set another since.
    if (!m_cursorClipped)
        return;
    m_cursorClipped = false;
    RECT current{};
    if (GetClipCursor(&current) && EqualRect(&current, &m_clip))
        ClipCursor(nullptr);
}

void WindowImplWin32::releaseCapture()
{
    // The capture may have been the host's, or taken from this window since.
    if (m_captured && GetCapture() == m_handle)
        ReleaseCapture();
    m_captured = false;
}

void WindowImplWin32::setTracking(bool track)
{
    TRACKMOUSEEVENT tracking{};
    tracking.cbSize = sizeof(tracking);
    tracking.dwFlags = track ? TME_LEAVE : (TME_CANCEL | TME_LEAVE);
    tracking.hwndTrack = m_handle;
    tracking.dwHoverTime = HOVER_DEFAULT;
    TrackMouseEvent(&tracking);
}

void WindowImplWin32::cleanup()
{
    if (fullscreenImpl == this)
    {
        ChangeDisplaySettingsW(nullptr, 0);
        fullscreenImpl = nullptr;
    }
    // Only what this window changed goes back: the cursor, the leave tracking and the
    // capture may all be the host's.
    if (!m_cursorVisible)
        setMouseCursorVisible(true);
    if (m_mouseInside)
        setTracking(false);
    releaseCapture();
    releaseCursor();
}

void WindowImplWin32::adoptCreatedWindow(HWND handle, LPARAM lParam)
{
    // From the first message on, the window's messages find their implementation by its
    // handle, so that those sent while CreateWindowExW runs (the first focus among them)
    // reach it. Only a live implementation that is creating its window counts: whatever
    // else the creation parameter holds was not put there by this library.
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* impl = static_cast<WindowImplWin32*>(creation->lpCreateParams);
    if (isLive(impl) && impl->m_ownsWindow && !impl->m_handle)
        impl->m_handle = handle;
}

void WindowImplWin32::windowDestroyed(HWND handle)
{
    // Every library window on it learns that it has gone, the newer ones too, while the
    // window still exists (the owner's context on it can still be released cleanly).
    for (WindowImplWin32* impl : liveOn(handle))
    {
        impl->cleanup();
        Event event;
        event.type = EventType::Closed;
        impl->pushEvent(event);
        impl->notifyDestroy();
    }
}

void WindowImplWin32::forgetDestroyedWindow(HWND handle)
{
    // An implementation whose window is gone must not touch it again, nor take a later
    // window that happens to get the same handle for its own.
    for (WindowImplWin32* impl : liveOn(handle))
    {
        impl->releaseHandleCount();
        impl->m_subclassed = false;
        impl->m_handle = nullptr;
    }
}

std::vector<WindowImplWin32*> WindowImplWin32::liveOn(HWND handle)
{
    // Gathered under the lock, since other threads create and destroy theirs meanwhile,
    // and handled without it: what they do may wait for other threads.
    std::vector<WindowImplWin32*> found;
    Lock lock(bookkeepingMutex());
    for (WindowImplWin32* impl = firstLive; impl; impl = impl->m_nextLive)
    {
        if (impl->m_handle == handle)
            found.push_back(impl);
    }
    return found;
}

WindowImplWin32* WindowImplWin32::fromHandle(HWND handle)
{
    // The oldest first (see linkLive).
    if (handle)
    {
        Lock lock(bookkeepingMutex());
        for (WindowImplWin32* impl = firstLive; impl; impl = impl->m_nextLive)
        {
            if (impl->m_handle == handle)
                return impl;
        }
    }
    return nullptr;
}

LRESULT CALLBACK WindowImplWin32::windowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        adoptCreatedWindow(handle, lParam);
    if (message == WM_DESTROY)
    {
        windowDestroyed(handle);
    }
    else if (message == WM_NCDESTROY)
    {
        // Before the window's own procedure runs, so that whatever the host does there
        // (deleting the library window, say) finds nothing of the window left to undo.
        forgetDestroyedWindow(handle);
    }
    else if (WindowImplWin32* impl = fromHandle(handle))
    {
        impl->processEvent(message, wParam, lParam);
    }

    const WNDPROC next = WindowSubclassWin32::next(handle);
    if (!next)
        return defaultProcedure(handle, message, wParam, lParam);
    const LRESULT result = CallWindowProcW(next, handle, message, wParam, lParam);
    WindowSubclassWin32::afterMessage(handle, message);
    // A window that lets the mouse through to the one below it (a STATIC control does)
    // would keep all mouse input from the library window on it: while one is attached,
    // it takes the mouse over its client area.
    if (message == WM_NCHITTEST && result == HTTRANSPARENT && fromHandle(handle))
        return HTCLIENT;
    if (keepsChosenCursor(handle, message, lParam))
        return TRUE;
    return result;
}

bool WindowImplWin32::keepsChosenCursor(HWND handle, UINT message, LPARAM lParam)
{
    // The host's procedure has seen WM_SETCURSOR and may have set its own cursor (its
    // class cursor, through the default handling): over the client area, the one the
    // program chose for the library window is put back and the question answered.
    if (message != WM_SETCURSOR || LOWORD(lParam) != HTCLIENT)
        return false;
    const WindowImplWin32* impl = fromHandle(handle);
    if (!impl || !impl->cursorChosen())
        return false;
    impl->applyCursor();
    return true;
}

LRESULT WindowImplWin32::defaultProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A close request only queues Closed: the library's owner decides when the window goes.
    if (message == WM_CLOSE)
        return 0;
    // Over the client area, the cursor is the one processEvent has just set.
    if (message == WM_SETCURSOR && LOWORD(lParam) == HTCLIENT)
        return TRUE;
    // The window menu is not entered from the keyboard (Alt or F10 alone).
    if (message == WM_SYSCOMMAND && wParam == SC_KEYMENU)
        return 0;
    return DefWindowProcW(handle, message, wParam, lParam);
}

void WindowImplWin32::takeNewSize()
{
    const Vector2u size = getSize();
    // An empty client area (a minimised window, a panel sized to nothing) has no size
    // to draw at: the last one stands.
    if (size.x == 0 || size.y == 0)
        return;
    notifyResize(size);
    // While the user drags the frame, the event waits for the size the drag ends with.
    if (m_resizing || size == m_lastSize)
        return;
    m_lastSize = size;
    Event event;
    event.type = EventType::Resized;
    event.size.width = size.x;
    event.size.height = size.y;
    pushEvent(event);
    grabCursor(m_cursorGrabbed);
}

void WindowImplWin32::processEvent(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages sent while CreateWindowExW runs come before the handle is known.
    if (!m_handle)
        return;

    Event event;
    switch (message)
    {
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED)
                takeNewSize();
            break;

        case WM_SETFOCUS:
            grabCursor(m_cursorGrabbed);
            event.type = EventType::GainedFocus;
            pushEvent(event);
            break;

        case WM_KILLFOCUS:
            grabCursor(false);
            event.type = EventType::LostFocus;
            pushEvent(event);
            break;

        case WM_CLOSE:
            event.type = EventType::Closed;
            pushEvent(event);
            break;

        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT)
                applyCursor();
            break;

        case WM_GETMINMAXINFO:
        {
            // The system would otherwise keep windows within the screen's size.
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMaxTrackSize.x = maxTrackSize;
            info->ptMaxTrackSize.y = maxTrackSize;
            break;
        }

        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (m_keyRepeatEnabled || (lParam & previousKeyState) == 0)
                pushKeyEvent(EventType::KeyPressed, wParam, lParam);
            break;

        case WM_KEYUP:
        case WM_SYSKEYUP: pushKeyEvent(EventType::KeyReleased, wParam, lParam); break;

        case WM_CHAR:
            if (m_keyRepeatEnabled || (lParam & previousKeyState) == 0)
                pushTextEvent(wParam);
            break;

        case WM_MOUSEMOVE: processMouseMove(wParam, lParam); break;

        case WM_LBUTTONDOWN: pushMouseButtonEvent(EventType::MouseButtonPressed, MouseButton::Left, lParam); break;
        case WM_LBUTTONUP: pushMouseButtonEvent(EventType::MouseButtonReleased, MouseButton::Left, lParam); break;
        case WM_RBUTTONDOWN: pushMouseButtonEvent(EventType::MouseButtonPressed, MouseButton::Right, lParam); break;
        case WM_RBUTTONUP: pushMouseButtonEvent(EventType::MouseButtonReleased, MouseButton::Right, lParam); break;
        case WM_MBUTTONDOWN:
            pushMouseButtonEvent(EventType::MouseButtonPressed, MouseButton::Middle, lParam);
            break;
        case WM_MBUTTONUP: pushMouseButtonEvent(EventType::MouseButtonReleased, MouseButton::Middle, lParam); break;

        case WM_XBUTTONDOWN:
        case WM_XBUTTONUP:
            pushMouseButtonEvent(message == WM_XBUTTONDOWN ? EventType::MouseButtonPressed
                                                           : EventType::MouseButtonReleased,
                                 HIWORD(wParam) == XBUTTON1 ? MouseButton::XButton1 : MouseButton::XButton2,
                                 lParam);
            break;

        case WM_MOUSEWHEEL: processWheel(wParam, lParam, false); break;

        case WM_MOUSEHWHEEL: processWheel(wParam, lParam, true); break;

        case WM_ENTERSIZEMOVE:
            m_resizing = true;
            grabCursor(false);
            break;

        case WM_EXITSIZEMOVE:
            m_resizing = false;
            takeNewSize();
            grabCursor(m_cursorGrabbed);
            break;

        case WM_MOUSELEAVE:
            if (m_mouseInside)
            {
                m_mouseInside = false;
                event.type = EventType::MouseLeft;
                pushEvent(event);
            }
            break;

        default: break;
    }
}

void WindowImplWin32::pushKeyEvent(EventType type, WPARAM wParam, LPARAM lParam)
{
    Event event;
    event.type = type;
    event.key.code = virtualKeyToKey(wParam, lParam);
    event.key.scancode = scanCodeToScancode(wParam, lParam);
    event.key.alt = isKeyDown(VK_MENU);
    event.key.control = isKeyDown(VK_CONTROL);
    event.key.shift = isKeyDown(VK_SHIFT);
    event.key.system = isKeyDown(VK_LWIN) || isKeyDown(VK_RWIN);
    pushEvent(event);
}

void WindowImplWin32::pushTextEvent(WPARAM wParam)
{
    Uint32 codePoint = static_cast<Uint32>(wParam);
    if (isHighSurrogate(wParam))
    {
        // The rest of the character comes with the next WM_CHAR.
        m_surrogate = static_cast<Uint16>(wParam);
        return;
    }
    if (isLowSurrogate(wParam))
    {
        const Uint16 high = m_surrogate;
        m_surrogate = 0;
        // A low half with no high half before it is no character at all.
        if (high == 0)
            return;
        codePoint = ((high - 0xD800u) << 10) + (codePoint - 0xDC00u) + 0x10000u;
    }
    Event event;
    event.type = EventType::TextEntered;
    event.text.unicode = codePoint;
    pushEvent(event);
}

void WindowImplWin32::pushMouseButtonEvent(EventType type, MouseButton button, LPARAM lParam)
{
    const Vector2i position = messagePosition(lParam);
    Event event;
    event.type = type;
    event.mouseButton.button = button;
    event.mouseButton.x = position.x;
    event.mouseButton.y = position.y;
    pushEvent(event);
}

void WindowImplWin32::processMouseMove(WPARAM wParam, LPARAM lParam)
{
    const Vector2i position = messagePosition(lParam);
    RECT area{};
    GetClientRect(m_handle, &area);

    // Holding a button keeps the motion coming while the cursor is outside.
    if ((wParam & anyMouseButton) == 0)
    {
        releaseCapture();
    }
    else if (GetCapture() != m_handle)
    {
        SetCapture(m_handle);
        m_captured = true;
    }

    // The client rectangle's right and bottom lie just past its last pixels.
    const bool outside =
        position.x < area.left || position.x >= area.right || position.y < area.top || position.y >= area.bottom;
    Event event;
    if (outside && m_mouseInside)
    {
        m_mouseInside = false;
        setTracking(false);
        event.type = EventType::MouseLeft;
        pushEvent(event);
    }
    else if (!outside && !m_mouseInside)
    {
        m_mouseInside = true;
        setTracking(true);
        event.type = EventType::MouseEntered;
        pushEvent(event);
    }

    event.type = EventType::MouseMoved;
    event.mouseMove.x = position.x;
    event.mouseMove.y = position.y;
    pushEvent(event);
}

void WindowImplWin32::processWheel(WPARAM wParam, LPARAM lParam, bool horizontal)
{
    // Wheel messages carry screen coordinates.
    const Vector2i screenPosition = messagePosition(lParam);
    POINT position = {screenPosition.x, screenPosition.y};
    ScreenToClient(m_handle, &position);
    const short delta = wheelDelta(wParam);

    Event event;
    if (!horizontal)
    {
        event.type = EventType::MouseWheelMoved;
        event.mouseWheel.delta = delta / 120;
        event.mouseWheel.x = position.x;
        event.mouseWheel.y = position.y;
        pushEvent(event);
    }

    event.type = EventType::MouseWheelScrolled;
    event.mouseWheelScroll.wheel = horizontal ? MouseWheel::HorizontalWheel : MouseWheel::VerticalWheel;
    // Tilting right is positive for Windows and negative here, as scrolling left is.
    event.mouseWheelScroll.delta = static_cast<float>(delta) / (horizontal ? -120.f : 120.f);
    event.mouseWheelScroll.x = position.x;
    event.mouseWheelScroll.y = position.y;
    pushEvent(event);
}
} // namespace zk::priv
