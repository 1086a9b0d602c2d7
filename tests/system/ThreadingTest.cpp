/*
 * Tests the recursive mutex, its scoped lock and per-thread pointer slots with real threads.
 * Whether a mutex is free is judged from a second thread, because the owning thread could simply
 * lock it again. Where a test expects the mutex to be free it joins that thread without a time
 * limit, so a mutex left locked shows up as a hang, not as a failed check.
 */
#include <zk/Lock.hpp>
#include <zk/Mutex.hpp>
#include <zk/Sleep.hpp>
#include <zk/ThreadLocal.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{
// Starts a thread that takes the mutex and reports when it got it.
struct Contender
{
    explicit Contender(zk::Mutex& mutex)
        : thread([this, &mutex] {
              zk::Lock lock(mutex);
              acquired = true;
          })
    {
    }
    // A test may have joined already, hence the check. Destroying a std::thread that is still
    // joinable would end the program.
    ~Contender()
    {
        if (thread.joinable())
            thread.join();
    }
    // Must stay declared before thread: members are initialised in this order, and the new thread
    // may write the flag at once.
    std::atomic<bool> acquired{false};
    std::thread thread;
};

TEST(Mutex, IsRecursiveAndFreeOnlyAfterAsManyUnlocks)
{
    zk::Mutex mutex;
    mutex.lock();
    mutex.lock();
    mutex.unlock();
    Contender other(mutex);
    // Gives the other thread time to reach the mutex. One that starts late leaves the flag false,
    // so slowness cannot fail the check.
    zk::sleep(zk::milliseconds(100));
    EXPECT_FALSE(other.acquired) << "one unlock of two must leave the mutex held";
    mutex.unlock();
    other.thread.join();
    EXPECT_TRUE(other.acquired);
}

TEST(Mutex, LockNestsInsideLockOnOneThread)
{
    zk::Mutex mutex;
    int depth = 0;
    {
        zk::Lock outer(mutex);
        // Taking the mutex again on the same thread must not block; the two locks release in
        // reverse order at the block's end.
        zk::Lock inner(mutex);
        depth = 2;
    }
    Contender other(mutex);
    other.thread.join();
    EXPECT_EQ(depth, 2);
    EXPECT_TRUE(other.acquired);
}

TEST(Mutex, ExcludesOtherThreads)
{
    zk::Mutex mutex;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i)
            {
                zk::Lock lock(mutex);
                // The counter is a plain long, read and written in separate steps, so two threads
                // inside together could lose an increment and end below 160000.
                const long seen = counter;
                counter = seen + 1;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 8 * 20000);
}

TEST(Lock, ReleasesWhenItsBlockThrows)
{
    zk::Mutex mutex;
    try
    {
        zk::Lock lock(mutex);
        throw std::runtime_error("leaving the block");
    }
    catch (const std::runtime_error&)
    {
    }
    // Stack unwinding has destroyed the lock before the handler ran, so the mutex should be free
    // here.
    Contender other(mutex);
    other.thread.join();
    EXPECT_TRUE(other.acquired);
}

TEST(ThreadLocal, InitialValueIsSeenOnlyByTheConstructingThread)
{
    int value = 7;
    zk::ThreadLocal slot(&value);
    // Starts non-null so that the null expected later can only come from the slot.
    void* seenElsewhere = &value;
    std::thread([&] { seenElsewhere = slot.getValue(); }).join();
    EXPECT_EQ(slot.getValue(), &value);
    EXPECT_EQ(seenElsewhere, nullptr);
}

TEST(ThreadLocal, EachThreadKeepsItsOwnValue)
{
    zk::ThreadLocal slot;
    constexpr int threadCount = 8;
    // Only the addresses matter, as a distinct pointer for each thread.
    int values[threadCount] = {};
    std::atomic<int> ready{0};
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    // t is captured by value because the loop changes it while the threads run.
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([&, t] {
            slot.setValue(&values[t]);
            // Every thread has written before any reads back.
            ++ready;
            while (ready < threadCount)
                std::this_thread::yield();
            if (slot.getValue() != &values[t])
                ++mismatches;
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, 0);
    // This thread never set the slot, so the other threads' values must not show here.
    EXPECT_EQ(slot.getValue(), nullptr);
}

TEST(ThreadLocal, SlotsAreIndependent)
{
    int a = 1;
    int b = 2;
    zk::ThreadLocal first(&a);
    zk::ThreadLocal second(&b);
    first.setValue(&b);
    EXPECT_EQ(first.getValue(), &b);
    EXPECT_EQ(second.getValue(), &b);
    // Both slots hold &b by now, so clearing one shows that the other keeps its own value.
    second.setValue(nullptr);
    EXPECT_EQ(first.getValue(), &b);
    EXPECT_EQ(second.getValue(), nullptr);
}
} // namespace
