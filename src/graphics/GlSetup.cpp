#include "GlSetup.hpp"

#include "gl/GlConstants.hpp"
#include "gl/GlLoader.hpp"

#include <zk/ActiveContext.hpp>
#include <zk/ContextGuard.hpp>
#include <zk/Err.hpp>
#include <zk/Lock.hpp>

#include <ostream>

namespace zk::priv
{
namespace
{
bool glLoaded = false;

GlFunctionPointer lookUp(void*, const char* name)
{
    return ActiveContext::lookupFunction(name);
}

// Drivers before OpenGL 3.0 refuse the integer queries; their version text begins
// with "<major>.<minor>".
bool readVersion(GLint& major, GLint& minor)
{
    // A loader that found no version text (no OpenGL at all) has left these unset, and
    // there is then no version to check.
    if (!glGetIntegerv || !glGetError || !glGetString)
        return false;
    glGetIntegerv(gl::MAJOR_VERSION, &major);
    glGetIntegerv(gl::MINOR_VERSION, &minor);
    if (glGetError() != gl::INVALID_ENUM)
        return true;
    const char* version = reinterpret_cast<const char*>(glGetString(gl::VERSION));
    if (!version)
        return false;
    major = version[0] - '0';
    // A text shorter than "1.1" reads as minor 0, never past its end.
    minor = version[0] && version[1] ? version[2] - '0' : 0;
    return true;
}
} // namespace

void warnIfBelowOpenGl11()
{
    GLint major = 0;
    GLint minor = 0;
    if (!readVersion(major, minor))
        return;
    if (major < 1 || (major == 1 && minor < 1))
    {
        err() << "zelk-graphics requires support for OpenGL 1.1 or greater" << std::endl;
        err() << "Ensure that hardware acceleration is enabled if available" << std::endl;
    }
}

void ensureGlLoaded()
{
    // Marked first: a driver that fails below is not asked again.
    if (glLoaded)
        return;
    glLoaded = true;
    // With no OpenGL at all there is no version text and the loader leaves every pointer
    // null; the drawing code calls the OpenGL 1.1 commands without asking, so those
    // must still lead to the system module, which ignores them without a context.
    if (loadGlEntryPoints(&lookUp, nullptr) == 0 && !glGetIntegerv)
        loadBaseEntryPoints(&lookUp, nullptr);
    warnIfBelowOpenGl11();
}

bool probeOnce(FeatureProbe& probe, bool (*test)())
{
    Lock lock(probe.mutex);
    if (!probe.probed)
    {
        probe.probed = true;
        ContextGuard guard;
        ensureGlLoaded();
        probe.available = test();
    }
    return probe.available;
}

bool isFramebufferAvailable()
{
    ContextGuard guard;
    ensureGlLoaded();
    return GLFLAG_EXT_framebuffer_object != 0;
}
} // namespace zk::priv
