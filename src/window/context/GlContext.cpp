#include "context/GlContext.hpp"

#include "context/GlDriverSettings.hpp"
#include "context/win32/WglContext.hpp"

#include <zk/ActiveContext.hpp>
#include <zk/Lock.hpp>
#include <zk/Mutex.hpp>
#include <zk/ThreadLocal.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace zk::priv
{
namespace
{
// What a thread holds while it has at least one live ContextGuard.
struct TransientRecord
{
    int refCount = 0;
    std::unique_ptr<ActiveContext> ownedContext;
    // Holding it keeps the registry mutex locked: nobody else may use the shared
    // context while this thread borrows it.
    std::unique_ptr<Lock> sharedLock;
    bool borrowsShared = false;
};

struct Registry
{
    Mutex mutex;
    int resourceCount = 0;
    Uint64 nextContextId = 1;
    std::vector<std::string> extensionList;
    std::map<ContextDestroyCallback, void*> destroyCallbacks;
    ThreadLocal currentContext;
    ThreadLocal transientRecord;
    // Last, so that a shared context still alive at process exit is destroyed while
    // everything its destruction uses still exists.
    std::unique_ptr<GlContext> sharedContext;
};

// Built on first use, which is always before the first GlResource is complete, so it
// outlives every resource, even static ones.
Registry& registry()
{
    static Registry instance;
    return instance;
}

GlContext* currentContext()
{
    return static_cast<GlContext*>(registry().currentContext.getValue());
}

void setCurrentContext(GlContext* context)
{
    registry().currentContext.setValue(context);
}

TransientRecord* transientRecord()
{
    return static_cast<TransientRecord*>(registry().transientRecord.getValue());
}

Uint64 takeNextContextId()
{
    Lock lock(registry().mutex);
    return registry().nextContextId++;
}

WglContext* sharedWglContext()
{
    return static_cast<WglContext*>(registry().sharedContext.get());
}
} // namespace

GlContext::GlContext() : m_id(takeNextContextId()) {}

GlContext::~GlContext()
{
    // Whatever else exists, the thread must not keep a record of a context that is gone.
    if (currentContext() == this)
        setCurrentContext(nullptr);
}

bool GlContext::setCurrent(bool current)
{
    if ((currentContext() == this) != current)
    {
        Lock lock(registry().mutex);
        if (!makeThreadCurrent(current))
            return false;
        setCurrentContext(current ? this : nullptr);
    }
    return true;
}

void GlContext::runDestroyCallbacks()
{
    GlContext* previous = currentContext() == this ? nullptr : currentContext();
    setCurrent(true);
    for (const auto& [callback, argument] : registry().destroyCallbacks)
        callback(argument);
    if (previous && currentContext() != previous)
    {
        Lock lock(registry().mutex);
        if (previous->makeThreadCurrent(true))
            setCurrentContext(previous);
    }
}

std::unique_ptr<GlContext> GlContext::createOffscreen()
{
    Lock lock(registry().mutex);
    GlContext& shared = *registry().sharedContext;
    shared.setCurrent(true);
    std::unique_ptr<GlContext> context = std::make_unique<WglContext>(sharedWglContext());
    shared.setCurrent(false);
    context->initialiseFromDriver(ContextSettings());
    return context;
}

void GlContext::replaceSharedContextWithCore(const ContextSettings& requested)
{
    Registry& state = registry();
    const ContextSettings sharedSettings(0, 0, 0, requested.versionMajor, requested.versionMinor,
                                         requested.profileFlags, false);
    state.sharedContext.reset();
    state.sharedContext = std::make_unique<WglContext>(nullptr, sharedSettings, 1, 1);
    state.sharedContext->initialiseFromDriver(sharedSettings);
    refreshExtensionList();
}

std::unique_ptr<GlContext> GlContext::createForWindow(const ContextSettings& requested, const WindowImpl& owner,
                                                      unsigned int bitsPerPixel)
{
    Registry& state = registry();
    Lock lock(state.mutex);
    // Some drivers share objects only between contexts of one profile. While nothing
    // else uses the shared context yet, it can still be swapped for a core one.
    if (state.resourceCount == 1 && (requested.profileFlags & ContextSettings::Core) &&
        !(state.sharedContext->contextSettings().profileFlags & ContextSettings::Core))
        replaceSharedContextWithCore(requested);

    GlContext& shared = *state.sharedContext;
    shared.setCurrent(true);
    std::unique_ptr<GlContext> context =
        std::make_unique<WglContext>(sharedWglContext(), requested, owner, bitsPerPixel);
    shared.setCurrent(false);
    context->initialiseFromDriver(requested);
    context->reportMismatch(requested);
    return context;
}

void GlContext::acquireTransient()
{
    Registry& state = registry();
    Lock lock(state.mutex);
    TransientRecord* record = transientRecord();
    if (!record)
    {
        record = new TransientRecord;
        if (state.resourceCount == 0)
        {
            record->ownedContext = std::make_unique<ActiveContext>();
        }
        else if (!currentContext())
        {
            record->sharedLock = std::make_unique<Lock>(state.mutex);
            record->borrowsShared = true;
            state.sharedContext->setCurrent(true);
        }
        state.transientRecord.setValue(record);
    }
    ++record->refCount;
}

void GlContext::releaseTransient()
{
    Registry& state = registry();
    Lock lock(state.mutex);
    TransientRecord* record = transientRecord();
    if (--record->refCount > 0)
        return;
    // The borrowing thread may itself have destroyed the last resource meanwhile.
    if (record->borrowsShared && state.sharedContext)
        state.sharedContext->setCurrent(false);
    record->sharedLock.reset();
    record->ownedContext.reset();
    delete record;
    state.transientRecord.setValue(nullptr);
}

void GlContext::addResource()
{
    Registry& state = registry();
    Lock lock(state.mutex);
    if (state.resourceCount == 0 && !state.sharedContext)
    {
        state.sharedContext = std::make_unique<WglContext>(nullptr);
        state.sharedContext->initialiseFromDriver(ContextSettings());
        refreshExtensionList();
        state.sharedContext->setCurrent(false);
    }
    ++state.resourceCount;
}

void GlContext::removeResource()
{
    Registry& state = registry();
    Lock lock(state.mutex);
    if (--state.resourceCount == 0 && state.sharedContext)
        state.sharedContext.reset();
}

GlFunctionPointer GlContext::lookupFunction(const char* name)
{
    Lock lock(registry().mutex);
    return lookupGlEntryPoint(name);
}

bool GlContext::hasExtension(const char* name)
{
    if (!name)
        return false;
    const std::vector<std::string>& list = registry().extensionList;
    return std::find(list.begin(), list.end(), name) != list.end();
}

Uint64 GlContext::currentContextId()
{
    const GlContext* context = currentContext();
    return context ? context->m_id : 0;
}

void addContextDestroyCallback(ContextDestroyCallback callback, void* argument)
{
    Lock lock(registry().mutex);
    registry().destroyCallbacks[callback] = argument;
}

void removeContextDestroyCallback(ContextDestroyCallback callback)
{
    Lock lock(registry().mutex);
    registry().destroyCallbacks.erase(callback);
}

void GlContext::initialiseFromDriver(const ContextSettings& requested)
{
    // A context that cannot be made current has nothing to read, and reading would
    // describe whichever context is current instead.
    if (!setCurrent(true))
        return;
    readDriverSettings(lookUpQueries(&lookupFunction), requested, m_settings);
}

void GlContext::reportMismatch(const ContextSettings& requested) const
{
    GlQueries gl;
    gl.getString = reinterpret_cast<decltype(gl.getString)>(lookupFunction("glGetString"));
    reportSettingsMismatch(gl, requested, m_settings);
}

void GlContext::refreshExtensionList()
{
    registry().extensionList = readExtensionNames(lookUpQueries(&lookupFunction));
}

int GlContext::scorePixelFormat(unsigned int bitsPerPixel, const ContextSettings& settings, int colorBits,
                                int depthBits, int stencilBits, int aaLevel, bool accelerated, bool srgb)
{
    constexpr int shortfallWeight = 100000;
    constexpr int srgbPenalty = 10000000;
    constexpr int unacceleratedPenalty = 100000000;
    // Requested minus offered: positive means the format has too few bits.
    const int differences[] = {static_cast<int>(bitsPerPixel) - colorBits,
                               static_cast<int>(settings.depthBits) - depthBits,
                               static_cast<int>(settings.stencilBits) - stencilBits,
                               static_cast<int>(settings.aaLevel) - aaLevel};
    int score = 0;
    for (int difference : differences)
        score += difference > 0 ? difference * shortfallWeight : -difference;
    if (settings.srgb && !srgb)
        score += srgbPenalty;
    if (!accelerated)
        score += unacceleratedPenalty;
    return score;
}
} // namespace zk::priv
