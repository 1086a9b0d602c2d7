#pragma once
// A platform for the context registry on a system that has none: contexts that keep the
// rules of WGL's (current on one thread at a time, never deleted while current on
// another thread), and a driver that answers the few queries of a context's
// initialisation. What the tests read of it:

#include <atomic>

namespace zk::test
{
/// Platform handles alive: made with a context, gone when deleted.
extern std::atomic<int> liveHandles;
/// Deletions refused because the handle was current on another thread.
extern std::atomic<int> refusedDeletions;
} // namespace zk::test
