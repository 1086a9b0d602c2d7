#pragma once
// The library's OpenGL context and the process-wide registry around it: which context
// is current on each thread, the hidden shared context with which every other context
// shares its objects, the temporary contexts lent to ContextGuard, context ids, GL
// function look-up and the shared context's extension list.
//
// Every operation that creates, destroys or switches contexts holds the one recursive
// registry mutex, so contexts may be made and used from several threads. While a
// thread borrows the shared context it holds that mutex for the whole borrow, so
// nothing that runs inside a borrow may wait for another lock whose holder could in
// turn wait for the registry mutex.

#include <zk/Config.hpp>
#include <zk/ContextSettings.hpp>
#include <zk/NonCopyable.hpp>

#include "context/ContextDestroyHook.hpp"
#include "context/ContextFlushHook.hpp"
#include "gl/GlLoader.hpp"

#include <memory>

namespace zk::priv
{
class WindowImpl;
struct ThreadBinding;

class GlContext : NonCopyable
{
public:
    /// What remains of a context destroyed while it is current on another thread: the
    /// platform's handle, which only that thread can release. That thread deletes it (by
    /// destroying this object) at its next change of context through the registry.
    struct Leftover
    {
        virtual ~Leftover() = default;
    };

    virtual ~GlContext();

    virtual void swapBuffers() = 0;

    /// Applies to the context current on the calling thread: make this one current first.
    virtual void setVsync(bool enabled) = 0;

    /// Makes this context current on the calling thread, or stops it being current.
    /// False when the platform refuses (it has said why on err).
    bool setCurrent(bool current);

    const ContextSettings& contextSettings() const { return m_settings; }
    Uint64 id() const { return m_id; }

    /// An offscreen context of `width` x `height` (a pixel buffer where the driver has
    /// them, else a hidden window) made for `settings`, sharing with the shared context,
    /// current on return. What it got is in its contextSettings; nothing is reported.
    static std::unique_ptr<GlContext> createOffscreen(const ContextSettings& settings = ContextSettings(),
                                                      unsigned int width = 1, unsigned int height = 1);

    /// A context on the owner's window sharing with the shared context, current on
    /// return; what it lacks of `requested` is reported on err. Always an object: when
    /// the platform failed it just cannot be activated.
    static std::unique_ptr<GlContext> createForWindow(const ContextSettings& requested, const WindowImpl& owner,
                                                      unsigned int bitsPerPixel);

    /// Behind ContextGuard.
    static void acquireTransient();
    static void releaseTransient();

    /// Behind GlResource.
    static void addResource();
    static void removeResource();

    /// The address of a GL or WGL command in the current context, or null. Takes no lock:
    /// the loaders call it from inside borrows of the shared context as well as from
    /// threads with contexts of their own.
    static GlFunctionPointer lookupFunction(const char* name);

    /// Whether the shared context lists `name` among its extensions, compared exactly.
    static bool hasExtension(const char* name);

    /// The id of the context current on the calling thread (through setCurrent); 0 if none,
    /// also once another thread has destroyed the context that was current here.
    static Uint64 currentContextId();

    /// How far a pixel format is from a request; lower is better, 0 is a perfect match.
    /// A shortfall weighs far more than a surplus, a missing sRGB capability (when asked
    /// for) more than any bit count, and missing hardware acceleration most of all.
    static int scorePixelFormat(unsigned int bitsPerPixel, const ContextSettings& settings, int colorBits,
                                int depthBits, int stencilBits, int aaLevel, bool accelerated, bool srgb);

protected:
    /// Takes the next process-wide id; callers hold the registry mutex.
    GlContext();

    /// Binds or releases the context on the calling thread at the platform level only.
    virtual bool makeThreadCurrent(bool current) = 0;

    /// Runs the destroy callbacks (ContextDestroyHook.hpp) with this context current, then puts back the context
    /// that was current before. The platform's destructor calls it first of all, while
    /// the context still works. When the context is current on another thread, that
    /// thread's record of it goes at once and what leaveBehind gives is left to that
    /// thread; the callbacks then run without it.
    void runDestroyCallbacks();

    /// For a context being destroyed while it is current on another thread: hands over
    /// the platform handle that only that thread can delete, or null when there is none.
    /// The platform must then not delete that handle itself.
    virtual std::unique_ptr<Leftover> leaveBehind() { return nullptr; }

    /// Requested, then overwritten with what the pixel format and driver provide.
    ContextSettings m_settings;

private:
    friend struct ThreadBinding;

    void initialiseFromDriver(const ContextSettings& requested);
    void reportMismatch(const ContextSettings& requested) const;
    bool bindHere(ThreadBinding& thread);
    bool unbindHere(ThreadBinding& thread);
    static void refreshExtensionList();
    static void replaceSharedContextWithCore(const ContextSettings& requested);
    static void runCallbacksFor(Uint64 contextId);
    static void putBackAfterGuard(ThreadBinding& thread, Uint64 previousId);

    const Uint64 m_id;
    /// The thread on which this context is current, as the registry made it; null when
    /// none. Guarded by the registry mutex.
    ThreadBinding* m_boundTo = nullptr;
};

/// Runs the hook of setContextFlushHook, if one is set.
void runContextFlushHook();

/// The platform's contexts, which only the registry makes (implemented per platform:
/// win32/WglContext.cpp). Each shares its objects with `shared`, which is null only for
/// the shared context itself. Offscreen, `width` x `height`:
std::unique_ptr<GlContext> createPlatformContext(GlContext* shared, const ContextSettings& settings,
                                                 unsigned int width, unsigned int height);
/// On the owner's window, with a pixel format chosen for `bitsPerPixel`.
std::unique_ptr<GlContext> createPlatformContext(GlContext* shared, const ContextSettings& settings,
                                                 const WindowImpl& owner, unsigned int bitsPerPixel);
} // namespace zk::priv
