// The context registry under the sanitizers, on the stand-in platform: many threads
// make, switch, borrow and destroy contexts at once, some destroying contexts that
// another thread has current. Any use of freed memory, leak or deadlock (the watchdog
// ends the process) fails; every platform handle made must be gone at the end, and no
// deletion may have been refused.
#include "FakePlatformContext.hpp"
#include "support/ThreadTurns.hpp"
#include "context/GlContext.hpp"

#include <zk/ActiveContext.hpp>
#include <zk/ContextGuard.hpp>
#include <zk/GlResource.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace
{
using zk::ActiveContext;
using zk::ContextGuard;

constexpr int rounds = 200;
constexpr int threadsOfEachKind = 3;

struct Resource : zk::GlResource
{
};

std::atomic<int> faults{0};

void expect(bool condition)
{
    if (!condition)
        ++faults;
}

// Guards inside and outside a context of the thread's own, with resources coming and going.
void withOwnContexts()
{
    for (int round = 0; round < rounds; ++round)
    {
        const ActiveContext own;
        const zk::Uint64 id = ActiveContext::currentId();
        {
            ContextGuard guard;
            expect(ActiveContext::currentId() == id);
            const Resource texture;
        }
        expect(ActiveContext::currentId() == id);
        expect(ActiveContext::hasExtension("GL_ARB_multitexture"));
    }
}

// No context of the thread's own: guards borrow the shared context, or make a context
// when no resource is alive.
void withoutContexts()
{
    for (int round = 0; round < rounds; ++round)
    {
        std::optional<Resource> resource;
        if (round % 2)
            resource.emplace();
        ContextGuard outer;
        expect(ActiveContext::currentId() != 0);
        ContextGuard inner;
        expect(ActiveContext::lookupFunction("glGetString") != nullptr);
    }
    expect(ActiveContext::currentId() == 0);
}

// One thread makes contexts and keeps each current; the other destroys them meanwhile.
void handOver()
{
    zk::test::Turns turns;
    std::unique_ptr<ActiveContext> passed;
    std::thread maker([&] {
        for (int round = 0; round < rounds; ++round)
        {
            passed = std::make_unique<ActiveContext>();
            turns.reach(2 * round + 1);
            turns.await(2 * round + 2);
            expect(ActiveContext::currentId() == 0);
            ContextGuard guard; // lets go of what is left of the destroyed context
        }
    });
    for (int round = 0; round < rounds; ++round)
    {
        turns.await(2 * round + 1);
        passed.reset();
        turns.reach(2 * round + 2);
    }
    maker.join();
}

TEST(RegistryThreads, ManyThreadsNeitherDeadlockNorLeaveAnythingBehind)
{
    {
        zk::test::Watchdog watchdog(std::chrono::seconds(120));
        std::vector<std::thread> threads;
        for (int thread = 0; thread < threadsOfEachKind; ++thread)
        {
            threads.emplace_back(&withOwnContexts);
            threads.emplace_back(&withoutContexts);
            threads.emplace_back(&handOver);
        }
        for (std::thread& thread : threads)
            thread.join();
    }
    EXPECT_EQ(faults, 0);
    EXPECT_EQ(zk::test::refusedDeletions, 0);
    EXPECT_EQ(zk::test::liveHandles, 0);
    EXPECT_EQ(ActiveContext::currentId(), 0u);
}
} // namespace
