#include "GlSetup.hpp"

#include "DriverWarning.hpp"
#include "FramebufferGl.hpp"
#include "gl/GlConstants.hpp"
#include "gl/GlLoader.hpp"
#include "gl/GlVersion.hpp"

#include <zk/ActiveContext.hpp>
#include <zk/ContextGuard.hpp>
#include <zk/Err.hpp>

#include <mutex>
#include <ostream>

namespace zk::priv
{
namespace
{
std::once_flag glLoadedFlag;
std::atomic<bool> glLoaded{false};

GlFunctionPointer lookUp(void*, const char* name)
{
    return ActiveContext::lookupFunction(name);
}

} // namespace

void warnIfBelowOpenGl11()
{
    // A loader that found no version text (no OpenGL at all) has left these unset, and
    // there is then no version to check.
    if (!glGetIntegerv || !glGetError || !glGetString)
        return;
    const GlVersionAnswer answer = queryGlVersion({glGetIntegerv, glGetError, glGetString});
    if (answer.source == GlVersionAnswer::NoText)
        return;
    // A version text that cannot be read (0.0) is not known to offer OpenGL 1.1 either.
    const GlVersion version = answer.version;
    if (version.major < 1 || (version.major == 1 && version.minor < 1))
    {
        err() << "zelk-graphics requires support for OpenGL 1.1 or greater" << std::endl;
        err() << hardwareAccelerationHint << std::endl;
    }
}

void ensureGlLoaded()
{
    // Drawing asks on every draw: once done, one atomic read.
    if (glLoaded.load(std::memory_order_acquire))
        return;
    // A driver that fails below is not asked again. The loading takes no lock (its
    // look-ups take none), so a caller that borrows the shared context may wait here.
    std::call_once(glLoadedFlag, [] {
        // With no OpenGL at all there is no version text and the loader leaves every
        // pointer null; the drawing code calls the OpenGL 1.1 commands without asking, so
        // those must still lead to the system module, which ignores them without a context.
        if (loadGlEntryPoints(&lookUp, nullptr) == 0 && !glGetIntegerv)
            loadBaseEntryPoints(&lookUp, nullptr);
        warnIfBelowOpenGl11();
        glLoaded.store(true, std::memory_order_release);
    });
}

bool probeOnce(FeatureProbe& probe, bool (*test)())
{
    int answer = probe.answer.load();
    if (answer == FeatureProbe::Unknown)
    {
        bool present = false;
        {
            ContextGuard guard;
            ensureGlLoaded();
            present = test();
        }
        // Whoever answered first is kept.
        int expected = FeatureProbe::Unknown;
        probe.answer.compare_exchange_strong(expected, present ? FeatureProbe::Present : FeatureProbe::Absent);
        answer = probe.answer.load();
    }
    return answer == FeatureProbe::Present;
}

bool isFramebufferAvailable()
{
    ContextGuard guard;
    ensureGlLoaded();
    return framebuffer::available();
}
} // namespace zk::priv
