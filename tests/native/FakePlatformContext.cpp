/*
 * Stands in for the platform layer: it creates contexts and looks up OpenGL functions without a
 * driver. A context owns a heap handle that records the thread it is current on, and a
 * thread-local pointer records the same from the thread's side. Binding, releasing and deleting
 * keep the two in step, and deletions are counted for the tests.
 */
#include "FakePlatformContext.hpp"

#include "context/GlContext.hpp"
#include "gl/GlConstants.hpp"

#include <cstring>
#include <memory>
#include <thread>

namespace zk::test
{
std::atomic<int> liveHandles{0};
std::atomic<int> refusedDeletions{0};
} // namespace zk::test

namespace zk::priv
{
namespace
{
using test::liveHandles;
using test::refusedDeletions;

struct Handle
{
    // A default-made id belongs to no running thread, so it means current nowhere.
    std::atomic<std::thread::id> currentOn{std::thread::id()};
};

// The handle current on this thread, as the driver keeps it.
thread_local Handle* boundHere = nullptr;

void release()
{
    if (boundHere)
        boundHere->currentOn = std::thread::id();
    boundHere = nullptr;
}

bool bind(Handle& handle)
{
    std::thread::id none;
    const std::thread::id self = std::this_thread::get_id();
    // Claims a free handle in one atomic step. On failure the exchange writes the holder's id into
    // none, so binding again on the same thread still succeeds.
    if (!handle.currentOn.compare_exchange_strong(none, self) && none != self)
        return false;
    // The old handle is let go only after the new one is claimed, so a failed bind leaves the
    // thread's binding as it was.
    if (boundHere && boundHere != &handle)
        boundHere->currentOn = std::thread::id();
    boundHere = &handle;
    return true;
}

// As WGL: current here, it is released first; current on another thread, it stays.
void deleteHandle(Handle* handle)
{
    if (boundHere == handle)
        release();
    if (handle->currentOn.load() != std::thread::id())
    {
        // The handle stays allocated and counted as alive, because the other thread's boundHere
        // still points to it.
        ++refusedDeletions;
        return;
    }
    delete handle;
    --liveHandles;
}

// Takes over a context's handle and tries to delete it on whichever thread destroys this object.
class FakeLeftover : public GlContext::Leftover
{
public:
    explicit FakeLeftover(Handle* handle) : m_handle(handle) {}
    FakeLeftover(const FakeLeftover&) = delete;
    FakeLeftover& operator=(const FakeLeftover&) = delete;
    ~FakeLeftover() override { deleteHandle(m_handle); }

private:
    Handle* m_handle;
};

class FakeContext : public GlContext
{
public:
    FakeContext() : m_handle(new Handle) { ++liveHandles; }
    FakeContext(const FakeContext&) = delete;
    FakeContext& operator=(const FakeContext&) = delete;
    ~FakeContext() override
    {
        // Must come first, while the handle exists and this class's overrides can still be called.
        runDestroyCallbacks();
        if (m_handle)
            deleteHandle(m_handle);
    }

    void swapBuffers() override {}
    void setVsync(bool) override {}

protected:
    bool makeThreadCurrent(bool current) override
    {
        if (!current)
        {
            release();
            return true;
        }
        return bind(*m_handle);
    }

    std::unique_ptr<Leftover> leaveBehind() override
    {
        auto leftover = std::make_unique<FakeLeftover>(m_handle);
        // Ownership has moved, so the destructor skips the handle. The context must not be made
        // current after this, since that dereferences the pointer.
        m_handle = nullptr;
        return leftover;
    }

private:
    Handle* m_handle;
};

void fakeGetIntegerv(GLenum name, GLint* value)
{
    *value = name == gl::MAJOR_VERSION ? 4 : name == gl::MINOR_VERSION ? 5 : 0;
}

GLenum fakeGetError()
{
    return 0;
}

const GLubyte* fakeGetString(GLenum name)
{
    // Any name but the extensions gets the version text, which agrees with the 4 and 5 of the
    // integer queries.
    return reinterpret_cast<const GLubyte*>(name == gl::EXTENSIONS ? "GL_ARB_multitexture" : "4.5 fake");
}

void fakeEnable(GLenum) {}

GLboolean fakeIsEnabled(GLenum)
{
    return 0;
}
} // namespace

std::unique_ptr<GlContext> createPlatformContext(GlContext*, const ContextSettings&, unsigned int, unsigned int)
{
    return std::make_unique<FakeContext>();
}

std::unique_ptr<GlContext> createPlatformContext(GlContext*, const ContextSettings&, const WindowImpl&,
                                                 unsigned int)
{
    return std::make_unique<FakeContext>();
}

// Callers must cast the result back to the function's real type before calling it. Names outside
// this list give null.
GlFunctionPointer lookupGlEntryPoint(const char* name)
{
    if (std::strcmp(name, "glGetIntegerv") == 0)
        return reinterpret_cast<GlFunctionPointer>(&fakeGetIntegerv);
    if (std::strcmp(name, "glGetError") == 0)
        return reinterpret_cast<GlFunctionPointer>(&fakeGetError);
    if (std::strcmp(name, "glGetString") == 0)
        return reinterpret_cast<GlFunctionPointer>(&fakeGetString);
    if (std::strcmp(name, "glEnable") == 0)
        return reinterpret_cast<GlFunctionPointer>(&fakeEnable);
    if (std::strcmp(name, "glIsEnabled") == 0)
        return reinterpret_cast<GlFunctionPointer>(&fakeIsEnabled);
    return nullptr;
}
} // namespace zk::priv
