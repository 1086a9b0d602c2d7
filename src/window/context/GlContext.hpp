#pragma once
// The library's OpenGL context and the process-wide registry around it: which context
// is current on each thread, the hidden shared context with which every other context
// shares its objects, the temporary contexts lent to ContextGuard, context ids, GL
// function look-up and the shared context's extension list.
//
// Every operation that creates, destroys or switches contexts holds the one recursive
// registry mutex, so contexts may be made and used from several threads.

#include <zk/Config.hpp>
#include <zk/ContextSettings.hpp>
#include <zk/NonCopyable.hpp>

#include "context/ContextDestroyHook.hpp"
#include "gl/GlLoader.hpp"

#include <memory>

namespace zk::priv
{
class WindowImpl;

class GlContext : NonCopyable
{
public:
    virtual ~GlContext();

    virtual void swapBuffers() = 0;

    /// Applies to the context current on the calling thread: make this one current first.
    virtual void setVsync(bool enabled) = 0;

    /// Makes this context current on the calling thread, or stops it being current.
    /// False when the platform refuses (it has said why on err).
    bool setCurrent(bool current);

    const ContextSettings& contextSettings() const { return m_settings; }
    Uint64 id() const { return m_id; }

    /// A 1 x 1 offscreen context sharing with the shared context, current on return.
    static std::unique_ptr<GlContext> createOffscreen();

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

    /// The address of a GL or WGL command in the current context, or null.
    static GlFunctionPointer lookupFunction(const char* name);

    /// Whether the shared context lists `name` among its extensions, compared exactly.
    static bool hasExtension(const char* name);

    /// The id of the context current on the calling thread (through setCurrent); 0 if none.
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
    /// the context still works.
    void runDestroyCallbacks();

    /// Requested, then overwritten with what the pixel format and driver provide.
    ContextSettings m_settings;

private:
    void initialiseFromDriver(const ContextSettings& requested);
    void reportMismatch(const ContextSettings& requested) const;
    static void refreshExtensionList();
    static void replaceSharedContextWithCore(const ContextSettings& requested);

    const Uint64 m_id;
};
} // namespace zk::priv
