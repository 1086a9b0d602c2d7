#pragma once
// What tests of several threads share: a watchdog that ends a deadlocked process, a start
// line that lets threads begin together, and turns that let two threads take steps in a
// fixed order.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

namespace zk::test
{
/// Ends the process with exit code 3 if it is not destroyed within `limit`: a deadlock
/// would otherwise hang the whole test run.
class Watchdog
{
public:
    explicit Watchdog(std::chrono::seconds limit)
        : m_thread([this, limit] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_done.wait_for(lock, limit, [this] { return m_finished; }))
              {
                  (void)std::fputs("threads deadlocked\n", stderr);
                  endAtOnce();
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
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    // Without running the modules' detach code: a deadlocked thread may hold a lock
    // that it needs (Wine's X11 driver does), and the process would never end.
    [[noreturn]] static void endAtOnce()
    {
#ifdef _WIN32
        TerminateProcess(GetCurrentProcess(), 3);
#endif
        std::_Exit(3);
    }

    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

/// Lets `count` threads start their work at about the same moment.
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

/// Lets threads take turns: each waits until the others have reached a step.
class Turns
{
public:
    void reach(int step) { m_step = step; }
    void await(int step) const
    {
        while (m_step < step)
            std::this_thread::yield();
    }

private:
    std::atomic<int> m_step{0};
};
} // namespace zk::test
