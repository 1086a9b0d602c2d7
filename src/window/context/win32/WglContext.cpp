#include "context/win32/WglContext.hpp"

#include "WindowImpl.hpp"
#include "gl/WglLoader.hpp"
#include "win32/SystemErrorText.hpp"
#include "context/win32/WglConstants.hpp"
#include "context/win32/WglPixelFormat.hpp"

#include <zk/Err.hpp>
#include <zk/Lock.hpp>
#include <zk/Mutex.hpp>
#include <zk/ThreadLocal.hpp>
#include <zk/VideoMode.hpp>

#include <atomic>
#include <ostream>

namespace zk::priv
{
BOOL(WINAPI* wglMakeCurrentCall)(HDC, HGLRC) = &wglMakeCurrent;

namespace
{
const char* const pbufferDeviceFailedMessage = "Failed to retrieve pixel buffer device context: ";
const char* const pbufferFailedMessage = "Failed to create pixel buffer: ";
const char* const hiddenWindowFailedMessage = "Failed to create a window for an offscreen OpenGL context: ";
const char* const deactivateSharedFailedMessage = "Failed to deactivate shared context before sharing: ";
const char* const createFailedMessage = "Failed to create an OpenGL context for this window: ";
const char* const shareFailedMessage = "Failed to share the OpenGL context: ";
const char* const deleteFailedMessage = "Failed to delete OpenGL context: ";
const char* const vsyncFailedMessage = "Setting vertical sync failed: ";
const char* const vsyncUnsupportedMessage = "Setting vertical sync not supported";
const char* const noProfilesMessage =
    "Selecting a profile during context creation is not supported,disabling comptibility and debug";

// The context this thread last bound through makeThreadCurrent: WGL's own view, which
// can differ from the registry's while contexts are being created.
ThreadLocal& wglCurrent()
{
    static ThreadLocal slot;
    return slot;
}

bool isWglCurrent(const WglContext* context)
{
    return wglCurrent().getValue() == context;
}

Mutex& attributePathMutex()
{
    static Mutex mutex;
    return mutex;
}

Mutex& classicPathMutex()
{
    static Mutex mutex;
    return mutex;
}

// HACK: some drivers refuse to share with a context that is current, on this thread
// or another; so the shared context is released on this thread before sharing (the
// registry mutex keeps other threads from holding it meanwhile). False when WGL
// refuses to release it.
bool releaseSharedBeforeSharing(const WglContext& shared, Mutex& pathMutex)
{
    Lock lock(pathMutex);
    if (!isWglCurrent(&shared))
        return true;
    if (!wglMakeCurrentCall(shared.deviceContext(), nullptr))
    {
        reportLastError(deactivateSharedFailedMessage);
        return false;
    }
    wglCurrent().setValue(nullptr);
    return true;
}

unsigned int desktopBitsPerPixel()
{
    return VideoMode::getDesktopMode().bitsPerPixel;
}

void deleteRenderingContext(HGLRC handle)
{
    if (!wglDeleteContext(handle))
        reportLastError(deleteFailedMessage);
}

// What a context draws on, let go of once its rendering context is gone.
struct Surface
{
    HWND window = nullptr;
    HPBUFFERARB pbuffer = nullptr;
    HDC deviceContext = nullptr;
    bool ownsWindow = false;

    void release() const
    {
        if (deviceContext)
        {
            if (pbuffer)
            {
                wglReleasePbufferDCARB(pbuffer, deviceContext);
                wglDestroyPbufferARB(pbuffer);
            }
            else
            {
                ReleaseDC(window, deviceContext);
            }
        }
        if (window && ownsWindow)
            DestroyWindow(window);
    }
};

// The rendering context of a WglContext destroyed on one thread while it was current on
// another, with what it draws on: deleted on that other thread, which alone can let go
// of it. The surface stays until then: that thread may still draw on it, and a window
// can only be destroyed by its own thread.
class LeftoverRenderingContext : public GlContext::Leftover
{
public:
    LeftoverRenderingContext(HGLRC handle, const Surface& surface, const WglContext* formerOwner)
        : m_handle(handle), m_surface(surface), m_formerOwner(formerOwner)
    {
    }
    LeftoverRenderingContext(const LeftoverRenderingContext&) = delete;
    LeftoverRenderingContext& operator=(const LeftoverRenderingContext&) = delete;

    ~LeftoverRenderingContext() override
    {
        if (wglGetCurrentContext() == m_handle)
            wglMakeCurrentCall(nullptr, nullptr);
        // Compared, never used: the object has gone.
        if (isWglCurrent(m_formerOwner))
            wglCurrent().setValue(nullptr);
        deleteRenderingContext(m_handle);
        m_surface.release();
    }

private:
    HGLRC m_handle;
    Surface m_surface;
    const WglContext* m_formerOwner;
};
} // namespace

std::unique_ptr<GlContext> createPlatformContext(GlContext* shared, const ContextSettings& settings,
                                                 unsigned int width, unsigned int height)
{
    return std::make_unique<WglContext>(static_cast<WglContext*>(shared), settings, width, height);
}

std::unique_ptr<GlContext> createPlatformContext(GlContext* shared, const ContextSettings& settings,
                                                 const WindowImpl& owner, unsigned int bitsPerPixel)
{
    return std::make_unique<WglContext>(static_cast<WglContext*>(shared), settings, owner, bitsPerPixel);
}

std::vector<int> contextAttributes(ContextSettings& settings, bool profilesSupported)
{
    std::vector<int> list;
    if (settings.versionMajor > 1 || (settings.versionMajor == 1 && settings.versionMinor > 1))
    {
        list.insert(list.end(), {wgl::CONTEXT_MAJOR_VERSION_ARB, static_cast<int>(settings.versionMajor),
                                 wgl::CONTEXT_MINOR_VERSION_ARB, static_cast<int>(settings.versionMinor)});
    }
    if (profilesSupported)
    {
        const bool core = settings.profileFlags & ContextSettings::Core;
        const bool debug = settings.profileFlags & ContextSettings::Debug;
        list.insert(list.end(),
                    {wgl::CONTEXT_PROFILE_MASK_ARB,
                     core ? wgl::CONTEXT_CORE_PROFILE_BIT_ARB : wgl::CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB,
                     wgl::CONTEXT_FLAGS_ARB, debug ? wgl::CONTEXT_DEBUG_BIT_ARB : 0});
    }
    else
    {
        if (settings.profileFlags & (ContextSettings::Core | ContextSettings::Debug))
            err() << noProfilesMessage << std::endl;
        settings.profileFlags = ContextSettings::None;
    }
    list.insert(list.end(), {0, 0});
    return list;
}

bool stepDownRequest(ContextSettings& settings, const ContextSettings& request)
{
    if (settings.profileFlags != ContextSettings::None)
    {
        settings.profileFlags = ContextSettings::None;
    }
    else if (settings.versionMinor > 0)
    {
        --settings.versionMinor;
        settings.profileFlags = request.profileFlags;
    }
    else
    {
        --settings.versionMajor;
        settings.versionMinor = 9;
        settings.profileFlags = request.profileFlags;
    }
    return settings.versionMajor != 0;
}

WglContext::WglContext(WglContext* shared) : WglContext(shared, ContextSettings(), 1, 1) {}

WglContext::WglContext(WglContext* shared, const ContextSettings& settings, unsigned int width, unsigned int height)
{
    initWglExtensions();
    m_settings = settings;
    createOffscreenSurface(shared, width, height, desktopBitsPerPixel());
    createRenderingContext(shared);
    if (!shared && m_renderingContext && m_ownsWindow && WGLFLAG_ARB_pbuffer)
        moveIntoPbuffer(width, height);
}

WglContext::WglContext(WglContext* shared, const ContextSettings& settings, const WindowImpl& owner,
                       unsigned int bitsPerPixel)
{
    initWglExtensions();
    m_settings = settings;
    m_window = owner.getSystemHandle();
    // GetDC of no window would be the whole screen's device context.
    if (m_window)
        m_deviceContext = GetDC(m_window);
    applyPixelFormat(m_deviceContext, bitsPerPixel, m_settings);
    readPixelFormatSettings(m_deviceContext, m_settings);
    createRenderingContext(shared);
}

WglContext::~WglContext()
{
    runDestroyCallbacks();
    // Null as well when left behind for the thread on which the context is current.
    if (m_renderingContext)
    {
        if (isWglCurrent(this) && wglMakeCurrentCall(m_deviceContext, nullptr) == TRUE)
            wglCurrent().setValue(nullptr);
        deleteRenderingContext(m_renderingContext);
        // Even when the release failed: a record of a deleted context could later be
        // mistaken for a new context built at the same address.
        if (isWglCurrent(this))
            wglCurrent().setValue(nullptr);
    }
    Surface{m_window, m_pbuffer, m_deviceContext, m_ownsWindow}.release();
}

std::unique_ptr<GlContext::Leftover> WglContext::leaveBehind()
{
    if (!m_renderingContext)
        return nullptr;
    auto leftover =
        std::make_unique<LeftoverRenderingContext>(m_renderingContext,
                                                   Surface{m_window, m_pbuffer, m_deviceContext, m_ownsWindow},
                                                   this);
    m_renderingContext = nullptr;
    m_pbuffer = nullptr;
    m_deviceContext = nullptr;
    m_ownsWindow = false;
    return leftover;
}

void WglContext::createOffscreenSurface(const WglContext* shared, unsigned int width, unsigned int height,
                                        unsigned int bitsPerPixel)
{
    const bool pbuffer = shared && shared->m_deviceContext && WGLFLAG_ARB_pbuffer &&
                         createPbuffer(*shared, width, height, bitsPerPixel);
    if (!pbuffer)
        createHiddenWindow(width, height, bitsPerPixel);
    if (m_deviceContext)
        readPixelFormatSettings(m_deviceContext, m_settings);
}

bool WglContext::createPbuffer(const WglContext& shared, unsigned int width, unsigned int height,
                               unsigned int bitsPerPixel)
{
    const int format = findBestPixelFormat(shared.m_deviceContext, bitsPerPixel, m_settings, true);
    if (format <= 0)
        return false;
    static const int noAttributes[] = {0, 0};
    m_pbuffer = wglCreatePbufferARB(shared.m_deviceContext, format, static_cast<int>(width),
                                    static_cast<int>(height), noAttributes);
    if (!m_pbuffer)
    {
        reportLastError(pbufferFailedMessage);
        return false;
    }
    m_window = shared.m_window;
    m_deviceContext = wglGetPbufferDCARB(m_pbuffer);
    if (!m_deviceContext)
    {
        reportLastError(pbufferDeviceFailedMessage);
        wglDestroyPbufferARB(m_pbuffer);
        m_pbuffer = nullptr;
        m_window = nullptr;
        return false;
    }
    return true;
}

void WglContext::createHiddenWindow(unsigned int width, unsigned int height, unsigned int bitsPerPixel)
{
    m_window = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_DISABLED, 0, 0, static_cast<int>(width),
                               static_cast<int>(height), nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!m_window)
    {
        // Going on would put a pixel format on the whole screen's device context.
        reportLastError(hiddenWindowFailedMessage);
        return;
    }
    ShowWindow(m_window, SW_HIDE);
    m_deviceContext = GetDC(m_window);
    m_ownsWindow = true;
    applyPixelFormat(m_deviceContext, bitsPerPixel, m_settings);
}

void WglContext::createRenderingContext(const WglContext* shared)
{
    if (!m_deviceContext)
        return;
    const HGLRC sharedHandle = shared ? shared->m_renderingContext : nullptr;
    // A shared context that cannot be let go of ends the creation: an unshared context
    // from the classic path would not see the objects of the others.
    if (!createWithAttributes(sharedHandle, shared))
        return;
    if (!m_renderingContext)
        createClassic(sharedHandle, shared);

    if (!shared && m_renderingContext)
    {
        // The first moment a real device context has a current context: the WGL
        // extensions that need one can now be read. (Named in full: this runs in the
        // constructor, where only this class's own version can be meant.)
        WglContext::makeThreadCurrent(true);
        initWglExtensionsForDevice(m_deviceContext);
        WglContext::makeThreadCurrent(false);
    }
}

// False when the shared context could not be let go of: the creation is over then.
bool WglContext::createWithAttributes(HGLRC sharedHandle, const WglContext* shared)
{
    const ContextSettings request = m_settings;
    bool versionsLeft = m_settings.versionMajor != 0;
    while (!m_renderingContext && versionsLeft && WGLFLAG_ARB_create_context)
    {
        const std::vector<int> attributes = contextAttributes(m_settings, WGLFLAG_ARB_create_context_profile);
        if (sharedHandle && !releaseSharedBeforeSharing(*shared, attributePathMutex()))
            return false;
        m_renderingContext = wglCreateContextAttribsARB(m_deviceContext, sharedHandle, attributes.data());
        if (!m_renderingContext)
            versionsLeft = stepDownRequest(m_settings, request);
    }
    return true;
}

void WglContext::createClassic(HGLRC sharedHandle, const WglContext* shared)
{
    m_settings.versionMajor = 1;
    m_settings.versionMinor = 1;
    m_settings.profileFlags = ContextSettings::None;
    m_renderingContext = wglCreateContext(m_deviceContext);
    if (!m_renderingContext)
    {
        reportLastError(createFailedMessage);
        return;
    }
    if (!sharedHandle)
        return;
    Lock lock(classicPathMutex());
    if (!releaseSharedBeforeSharing(*shared, classicPathMutex()))
        return;
    if (!wglShareLists(sharedHandle, m_renderingContext))
        reportLastError(shareFailedMessage);
}

// NOTE: a window goes with the thread that made it, and the shared context must outlive
// that thread: any thread may make the first resource and end before the last one goes.
// A pixel buffer belongs to no thread, so the shared context moves into one of its own
// pixel format, and its hidden window goes at once, on the thread that made it. Where
// the format cannot draw into a pixel buffer the context stays in its window.
void WglContext::moveIntoPbuffer(unsigned int width, unsigned int height)
{
    static const int noAttributes[] = {0, 0};
    const int format = GetPixelFormat(m_deviceContext);
    const HPBUFFERARB pbuffer = format > 0 ? wglCreatePbufferARB(m_deviceContext, format, static_cast<int>(width),
                                                                 static_cast<int>(height), noAttributes)
                                           : nullptr;
    if (!pbuffer)
        return;
    const HDC pbufferDeviceContext = wglGetPbufferDCARB(pbuffer);
    if (!pbufferDeviceContext)
    {
        wglDestroyPbufferARB(pbuffer);
        return;
    }
    ReleaseDC(m_window, m_deviceContext);
    DestroyWindow(m_window);
    m_window = nullptr;
    m_ownsWindow = false;
    m_pbuffer = pbuffer;
    m_deviceContext = pbufferDeviceContext;
}

bool WglContext::makeThreadCurrent(bool current)
{
    if (!m_deviceContext || !m_renderingContext)
        return false;
    if (!wglMakeCurrentCall(m_deviceContext, current ? m_renderingContext : nullptr))
    {
        const DWORD code = GetLastError();
        err() << "Failed to " << (current ? "activate" : "deactivate")
              << " OpenGL context: " << systemErrorText(code).toAnsiString() << std::endl;
        return false;
    }
    wglCurrent().setValue(current ? this : nullptr);
    return true;
}

void WglContext::swapBuffers()
{
    if (m_deviceContext && m_renderingContext)
        SwapBuffers(m_deviceContext);
}

void WglContext::setVsync(bool enabled)
{
    initWglExtensionsForDevice(m_deviceContext);
    if (WGLFLAG_EXT_swap_control)
    {
        if (!wglSwapIntervalEXT(enabled ? 1 : 0))
            reportLastError(vsyncFailedMessage);
        return;
    }
    static std::atomic<bool> told{false};
    if (!told.exchange(true))
        err() << vsyncUnsupportedMessage << std::endl;
}
} // namespace zk::priv
