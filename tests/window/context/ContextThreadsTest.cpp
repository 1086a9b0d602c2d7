// Contexts used from several threads at once: each thread keeps its own current
// context, borrowing of the shared context is exclusive, and nothing deadlocks.
#include "window/context/ContextTestSupport.hpp"
#include "context/win32/WglContext.hpp"

#include <zk/ActiveContext.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
using zk::ContextGuard;
using zk::Uint64;
using zk::priv::GlContext;

constexpr int threadsOfEachKind = 4;
constexpr int rounds = 20;

// Ends the process if the threads have not all finished in time: a deadlock would
// otherwise hang the whole test run.
class Watchdog
{
public:
    explicit Watchdog(std::chrono::seconds limit)
        : m_thread([this, limit] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_done.wait_for(lock, limit, [this] { return m_finished; }))
              {
                  (void)std::fputs("context threads deadlocked\n", stderr);
                  std::_Exit(3);
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

// Lets every thread start its work at about the same moment.
class StartLine
{
public:
    explicit StartLine(int count) : m_waiting(count) {}
    void arriveAndWait()
    {
        --m_waiting;
        while (m_waiting > 0)
            std::this_thread::yield();
    }

private:
    std::atomic<int> m_waiting;
};

struct ThreadResult
{
    Uint64 ownId = 0;
    int mismatches = 0;
    int rounds = 0;
};

TEST(ContextThreads, EachThreadSeesItsOwnContextAndBorrowsTheSharedOneInTurn)
{
    zk::test::TestResource resource;
    const Uint64 sharedId = zk::test::idInsideGuard();
    std::vector<ThreadResult> owners(threadsOfEachKind);
    std::vector<ThreadResult> borrowers(threadsOfEachKind);
    std::atomic<int> borrowing{0};
    std::atomic<int> overlaps{0};
    StartLine start(2 * threadsOfEachKind);
    {
        Watchdog watchdog(std::chrono::seconds(120));
        std::vector<std::thread> threads;
        for (ThreadResult& result : owners)
        {
            threads.emplace_back([&result, &start] {
                zk::ActiveContext own;
                result.ownId = zk::ActiveContext::currentId();
                const HGLRC handle = wglGetCurrentContext();
                start.arriveAndWait();
                for (; result.rounds < rounds; ++result.rounds)
                {
                    ContextGuard guard;
                    if (GlContext::currentContextId() != result.ownId || wglGetCurrentContext() != handle)
                        ++result.mismatches;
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
                    if (++borrowing > 1)
                        ++overlaps;
                    if (GlContext::currentContextId() != sharedId || !wglGetCurrentContext())
                        ++result.mismatches;
                    std::this_thread::yield();
                    --borrowing;
                }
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
} // namespace
