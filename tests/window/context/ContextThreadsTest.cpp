// Contexts used from several threads at once: each thread keeps its own current
// context, borrowing of the shared context is exclusive, and nothing deadlocks.
#include "window/context/ContextTestSupport.hpp"
#include "context/win32/WglContext.hpp"

#include "support/ErrCapture.hpp"
#include "support/ThreadTurns.hpp"

#include <zk/ActiveContext.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
using zk::ContextGuard;
using zk::Uint64;
using zk::priv::GlContext;
using zk::test::StartLine;
using zk::test::Turns;
using zk::test::Watchdog;

// Four owners and four borrowers make eight threads in the first test; the second test starts
// four.
constexpr int threadsOfEachKind = 4;
constexpr int rounds = 20;

struct ThreadResult
{
    // Starts at 0, the id that means no context, so a thread that never got one is noticed.
    Uint64 ownId = 0;
    int mismatches = 0;
    int rounds = 0;
};

TEST(ContextThreads, EachThreadSeesItsOwnContextAndBorrowsTheSharedOneInTurn)
{
    // Keeps the shared context alive for the whole test. Without it the guards would have no
    // lasting shared context whose id could be compared.
    zk::test::TestResource resource;
    const Uint64 sharedId = zk::test::idInsideGuard();
    std::vector<ThreadResult> owners(threadsOfEachKind);
    std::vector<ThreadResult> borrowers(threadsOfEachKind);
    // How many borrowers are inside a guard at this moment. Above 1, the shared context is held
    // twice.
    std::atomic<int> borrowing{0};
    std::atomic<int> overlaps{0};
    // Must equal the number of threads that arrive, here 8.
    StartLine start(2 * threadsOfEachKind);
    {
        // Declared before the threads, and the joins come at the end of this scope, so it watches
        // over the whole run and is gone before the results are checked.
        Watchdog watchdog(std::chrono::seconds(120));
        std::vector<std::thread> threads;
        for (ThreadResult& result : owners)
        {
            // Each thread writes only to its own element. The vectors are sized beforehand and
            // never grow, so the references stay valid.
            threads.emplace_back([&result, &start] {
                // Made before the start line, so that all owners already hold a context when the
                // rounds begin.
                zk::ActiveContext own;
                result.ownId = zk::ActiveContext::currentId();
                const HGLRC handle = wglGetCurrentContext();
                start.arriveAndWait();
                for (; result.rounds < rounds; ++result.rounds)
                {
                    // On a thread with a context of its own, the guard must leave that one
                    // current. Both the registry's id and the WGL handle are compared, since the
                    // two could drift apart.
                    ContextGuard guard;
                    if (GlContext::currentContextId() != result.ownId || wglGetCurrentContext() != handle)
                        ++result.mismatches;
                    // Gives up the processor while the guard is held, which makes it likelier that
                    // threads meet inside their guards.
                    std::this_thread::yield();
                }
            });
        }
        for (ThreadResult& result : borrowers)
        {
            threads.emplace_back([&result, &start, &borrowing, &overlaps, sharedId] {
                start.arriveAndWait();
                for (; result.rounds < rounds; ++result.rounds)
                {
                    ContextGuard guard;
                    // The increment and the comparison are one atomic step, so of two borrowers
                    // inside together at least one sees 2.
                    if (++borrowing > 1)
                        ++overlaps;
                    if (GlContext::currentContextId() != sharedId || !wglGetCurrentContext())
                        ++result.mismatches;
                    std::this_thread::yield();
                    // Counted down while the guard is still held. Done after its release, the next
                    // borrower could enter first and report an overlap that never was.
                    --borrowing;
                }
                // Outside the guard a borrower must be back to no context at all.
                if (GlContext::currentContextId() != 0)
                    ++result.mismatches;
            });
        }
        for (std::thread& thread : threads)
            thread.join();
    }

    std::vector<Uint64> ids;
    for (const ThreadResult& result : owners)
    {
        EXPECT_EQ(result.rounds, rounds);
        EXPECT_EQ(result.mismatches, 0);
        EXPECT_NE(result.ownId, 0u);
        EXPECT_NE(result.ownId, sharedId);
        ids.push_back(result.ownId);
    }
    // std::unique only finds neighbours, so the ids are sorted first. An unchanged end means that
    // no id occurs twice.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << "two threads were given one context";
    for (const ThreadResult& result : borrowers)
    {
        EXPECT_EQ(result.rounds, rounds);
        EXPECT_EQ(result.mismatches, 0);
    }
    EXPECT_EQ(overlaps, 0) << "two threads held the shared context at once";
    EXPECT_EQ(GlContext::currentContextId(), 0u);
}

// The first guard makes a context of its own; the others, finding that resource alive,
// borrow the shared context, one after the other. Each must get a working context.
TEST(ContextThreads, GuardsStartedWithoutResourcesEachGetAWorkingContext)
{
    // Zero until a thread fills in its id, and set back to 0 when the texture probe fails, so one
    // check covers both failures.
    std::vector<Uint64> ids(threadsOfEachKind);
    StartLine start(threadsOfEachKind);
    {
        Watchdog watchdog(std::chrono::seconds(120));
        std::vector<std::thread> threads;
        for (Uint64& id : ids)
        {
            threads.emplace_back([&id, &start] {
                start.arriveAndWait();
                ContextGuard guard;
                id = GlContext::currentContextId();
                const GLuint texture = zk::test::makeTexture();
                if (!zk::test::isTexture(texture))
                    id = 0;
            });
        }
        for (std::thread& thread : threads)
            thread.join();
    }
    for (Uint64 id : ids)
        EXPECT_NE(id, 0u);
    EXPECT_EQ(GlContext::currentContextId(), 0u);
}
// WGL deletes no context that is current on another thread: that thread forgets it at
// once and deletes it at its next change of context. Nothing else is switched meanwhile.
TEST(ContextThreads, AContextDestroyedWhileCurrentOnAnotherThreadIsDeletedThere)
{
    zk::test::TestResource resource;
    const Uint64 sharedId = zk::test::idInsideGuard();
    // The main thread's own context, current here throughout. It shows later that destroying the
    // other one switched nothing on this thread.
    const std::unique_ptr<GlContext> own = GlContext::createOffscreen();
    const HGLRC ownHandle = wglGetCurrentContext();
    std::unique_ptr<GlContext> elsewhere;
    HGLRC handle = nullptr;
    // Starts at a value other than the expected 0, so the check below fails if the thread never
    // wrote it.
    Uint64 seenAfterwards = 1;
    Uint64 seenInGuard = 0;
    bool drawsInGuard = false;
    // Orders the two threads: the holder creates its context before turn 1, and the main thread
    // destroys it between 1 and 2. The shared variables therefore need no lock.
    Turns turns;
    std::thread holder([&] {
        elsewhere = GlContext::createOffscreen();
        handle = wglGetCurrentContext();
        turns.reach(1);
        turns.await(2);
        seenAfterwards = GlContext::currentContextId();
        // This guard is the holder's next change of context, the point at which the old handle
        // gets deleted. It must then find the shared context usable.
        zk::ContextGuard guard;
        seenInGuard = GlContext::currentContextId();
        drawsInGuard = zk::test::isTexture(zk::test::makeTexture());
    });
    turns.await(1);
    zk::test::ErrCapture err;
    // Destroys the object while its handle is still current on the holder thread, which is waiting
    // for turn 2.
    elsewhere.reset();
    turns.reach(2);
    holder.join();

    EXPECT_EQ(err.text(), "");
    EXPECT_EQ(GlContext::currentContextId(), own->id());
    EXPECT_EQ(wglGetCurrentContext(), ownHandle);
    EXPECT_EQ(seenAfterwards, 0u);
    EXPECT_EQ(seenInGuard, sharedId);
    EXPECT_TRUE(drawsInGuard);
    // Clears the last error so that the code read below can only come from this delete. The handle
    // is expected to be invalid by now because the holder has already deleted it.
    SetLastError(0);
    EXPECT_FALSE(wglDeleteContext(handle)) << "the destroyed context was left undeleted";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}
} // namespace
