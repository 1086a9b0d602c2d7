#include "context/GlContext.hpp"

#include "context/GlDriverSettings.hpp"

#include <zk/ActiveContext.hpp>
#include <zk/Lock.hpp>
#include <zk/Mutex.hpp>
#include <zk/ThreadLocal.hpp>

#include <algorithm>
#include <atomic>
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
    // What was current when the outermost guard began (0 for nothing), put back at its end.
    Uint64 previousId = 0;
};
} // namespace

// A thread's part of the registry, made when the thread first needs one and given up
// when it holds nothing any more. Its own thread reads `current` and `currentId`
// without the lock; every change happens under the registry mutex, made by its own
// thread or by a thread that destroys the context current here.
struct ThreadBinding
{
    std::atomic<GlContext*> current{nullptr};
    std::atomic<Uint64> currentId{0};
    std::atomic<bool> hasLeftovers{false};
    std::vector<std::unique_ptr<GlContext::Leftover>> leftovers;
    std::unique_ptr<TransientRecord> transient;

    // Under the registry mutex.
    void record(GlContext* context)
    {
        current = context;
        currentId = context ? context->m_id : 0;
        if (context)
            context->m_boundTo = this;
    }
};

namespace
{
struct Registry
{
    Mutex mutex;
    int resourceCount = 0;
    Uint64 nextContextId = 1;
    std::map<Uint64, GlContext*> liveContexts;
    std::vector<std::string> extensionList;
    std::map<ContextDestroyCallback, void*> destroyCallbacks;
    ThreadLocal binding;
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

ThreadBinding* threadBinding()
{
    return static_cast<ThreadBinding*>(registry().binding.getValue());
}

// Apart from the registry and its lock: the hook runs on every change of context.
std::atomic<ContextFlushHook> flushHook{nullptr};

// Under the registry mutex.
ThreadBinding& bindingOfThisThread()
{
    if (ThreadBinding* binding = threadBinding())
        return *binding;
    auto* binding = new ThreadBinding;
    registry().binding.setValue(binding);
    return *binding;
}

// Under the registry mutex, on the binding's own thread: a thread that holds nothing
// gives its binding up, so that threads that come and go leave nothing behind. Only the
// thread itself may do so: others reach a binding only through a context current there.
void forgetIfIdle(ThreadBinding& binding)
{
    if (binding.current || binding.transient || !binding.leftovers.empty())
        return;
    registry().binding.setValue(nullptr);
    delete &binding;
}

// Under the registry mutex, on the binding's own thread: what other threads left behind
// here is released and deleted now.
void dropLeftovers(ThreadBinding& binding)
{
    if (!binding.hasLeftovers)
        return;
    std::vector<std::unique_ptr<GlContext::Leftover>> leftovers;
    leftovers.swap(binding.leftovers);
    binding.hasLeftovers = false;
}

// Ids follow the order of construction.
Uint64 registerContext(GlContext* context)
{
    Lock lock(registry().mutex);
    const Uint64 id = registry().nextContextId++;
    registry().liveContexts[id] = context;
    return id;
}

// Under the registry mutex; null once that context is gone.
GlContext* liveContext(Uint64 id)
{
    const auto found = registry().liveContexts.find(id);
    return found == registry().liveContexts.end() ? nullptr : found->second;
}
} // namespace

GlContext::GlContext() : m_id(registerContext(this)) {}

GlContext::~GlContext()
{
    Lock lock(registry().mutex);
    registry().liveContexts.erase(m_id);
    // Whatever else exists, no thread may keep a record of a context that is gone.
    if (ThreadBinding* holder = m_boundTo)
    {
        holder->record(nullptr);
        m_boundTo = nullptr;
        if (holder == threadBinding())
            forgetIfIdle(*holder);
    }
}

bool GlContext::setCurrent(bool current)
{
    // The frequent case, the context already current, costs one thread-local read.
    const ThreadBinding* thread = threadBinding();
    const bool isCurrent = thread && thread->current.load(std::memory_order_relaxed) == this;
    if (isCurrent == current && !(thread && thread->hasLeftovers))
        return true;
    // What was gathered for the context that is current here goes out while it still is.
    if (isCurrent != current)
        runContextFlushHook();

    Lock lock(registry().mutex);
    ThreadBinding& own = bindingOfThisThread();
    dropLeftovers(own);
    const bool unchanged = (own.current == this) == current;
    const bool done = unchanged || (current ? bindHere(own) : unbindHere(own));
    forgetIfIdle(own);
    return done;
}

// Under the registry mutex.
bool GlContext::bindHere(ThreadBinding& thread)
{
    if (!makeThreadCurrent(true))
        return false;
    // The platform switch replaced what was current here.
    if (GlContext* replaced = thread.current)
        replaced->m_boundTo = nullptr;
    // A platform that let this context be current on two threads at once leaves the
    // other one without it.
    if (m_boundTo && m_boundTo != &thread)
        m_boundTo->record(nullptr);
    thread.record(this);
    return true;
}

// Under the registry mutex; this context is the one current on the thread.
bool GlContext::unbindHere(ThreadBinding& thread)
{
    if (!makeThreadCurrent(false))
        return false;
    m_boundTo = nullptr;
    thread.record(nullptr);
    return true;
}

void GlContext::runDestroyCallbacks()
{
    Lock lock(registry().mutex);
    ThreadBinding* own = threadBinding();
    if (m_boundTo && m_boundTo != own)
    {
        // NOTE: a context current on another thread cannot be made current here, nor
        // deleted (WGL answers "resource in use"): that thread forgets it at once and
        // deletes what is left of it when it next changes its context.
        ThreadBinding& holder = *m_boundTo;
        holder.record(nullptr);
        m_boundTo = nullptr;
        if (std::unique_ptr<Leftover> leftover = leaveBehind())
        {
            holder.leftovers.push_back(std::move(leftover));
            holder.hasLeftovers = true;
        }
        runCallbacksFor(m_id);
        return;
    }
    GlContext* previous = own && own->current != this ? own->current.load() : nullptr;
    setCurrent(true);
    // Drawing gathered here goes out before the context does.
    runContextFlushHook();
    runCallbacksFor(m_id);
    // The lock keeps other threads from destroying or taking `previous` meanwhile.
    if (previous)
        previous->setCurrent(true);
}

// Under the registry mutex.
void GlContext::runCallbacksFor(Uint64 contextId)
{
    for (const auto& [callback, argument] : registry().destroyCallbacks)
        callback(argument, contextId);
}

std::unique_ptr<GlContext> GlContext::createOffscreen(const ContextSettings& settings, unsigned int width,
                                                      unsigned int height)
{
    Lock lock(registry().mutex);
    GlContext& shared = *registry().sharedContext;
    shared.setCurrent(true);
    std::unique_ptr<GlContext> context = createPlatformContext(&shared, settings, width, height);
    shared.setCurrent(false);
    context->initialiseFromDriver(settings);
    return context;
}

void GlContext::replaceSharedContextWithCore(const ContextSettings& requested)
{
    Registry& state = registry();
    const ContextSettings sharedSettings(0, 0, 0, requested.versionMajor, requested.versionMinor,
                                         requested.profileFlags, false);
    state.sharedContext.reset();
    state.sharedContext = createPlatformContext(nullptr, sharedSettings, 1, 1);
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
    std::unique_ptr<GlContext> context = createPlatformContext(&shared, requested, owner, bitsPerPixel);
    shared.setCurrent(false);
    context->initialiseFromDriver(requested);
    context->reportMismatch(requested);
    return context;
}

void GlContext::acquireTransient()
{
    Registry& state = registry();
    Lock lock(state.mutex);
    ThreadBinding& thread = bindingOfThisThread();
    dropLeftovers(thread);
    if (!thread.transient)
    {
        // In place before anything else, so that the binding is not idle meanwhile.
        thread.transient = std::make_unique<TransientRecord>();
        TransientRecord& record = *thread.transient;
        record.previousId = thread.currentId;
        if (state.resourceCount == 0)
        {
            record.ownedContext = std::make_unique<ActiveContext>();
        }
        else if (!thread.current)
        {
            record.sharedLock = std::make_unique<Lock>(state.mutex);
            record.borrowsShared = true;
            state.sharedContext->setCurrent(true);
        }
    }
    ++thread.transient->refCount;
}

void GlContext::releaseTransient()
{
    Registry& state = registry();
    Lock lock(state.mutex);
    ThreadBinding& thread = bindingOfThisThread();
    TransientRecord& record = *thread.transient;
    if (--record.refCount > 0)
        return;
    // The borrowing thread may itself have destroyed the last resource meanwhile.
    if (record.borrowsShared && state.sharedContext)
        state.sharedContext->setCurrent(false);
    record.sharedLock.reset();
    record.ownedContext.reset();
    const Uint64 previousId = record.previousId;
    thread.transient.reset();
    putBackAfterGuard(thread, previousId);
    // Putting back may already have given the binding up.
    if (ThreadBinding* binding = threadBinding())
        forgetIfIdle(*binding);
}

// Under the registry mutex: whatever became current inside the guards (a window made
// inside them, say) gives way to what was current before, if that still exists and
// is free. May give the binding up.
void GlContext::putBackAfterGuard(ThreadBinding& thread, Uint64 previousId)
{
    if (thread.currentId == previousId)
        return;
    GlContext* previous = previousId ? liveContext(previousId) : nullptr;
    if (previous && !previous->m_boundTo)
        previous->setCurrent(true);
    else if (!previous && thread.current)
        thread.current.load()->setCurrent(false);
}

void GlContext::addResource()
{
    Registry& state = registry();
    Lock lock(state.mutex);
    if (state.resourceCount == 0 && !state.sharedContext)
    {
        state.sharedContext = createPlatformContext(nullptr, ContextSettings(), 1, 1);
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
    return lookupGlEntryPoint(name);
}

bool GlContext::hasExtension(const char* name)
{
    if (!name)
        return false;
    // The list is rewritten whenever the shared context is made anew.
    Lock lock(registry().mutex);
    const std::vector<std::string>& list = registry().extensionList;
    return std::find(list.begin(), list.end(), name) != list.end();
}

Uint64 GlContext::currentContextId()
{
    // The id, not the context: another thread may be destroying that context right now.
    const ThreadBinding* thread = threadBinding();
    return thread ? thread->currentId.load() : 0;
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

void setContextFlushHook(ContextFlushHook hook)
{
    flushHook = hook;
}

void runContextFlushHook()
{
    if (const ContextFlushHook hook = flushHook.load(std::memory_order_relaxed))
        hook();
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
