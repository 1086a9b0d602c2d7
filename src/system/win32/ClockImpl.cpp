#include "ClockImpl.hpp"

#include <zk/Lock.hpp>
#include <zk/Mutex.hpp>

#include <windows.h>

namespace zk::priv
{
namespace
{
double microsecondsPerTick()
{
    // The frequency is fixed at boot; divide once, multiply on every read.
    static const double factor = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return 1000000.0 / static_cast<double>(frequency.QuadPart);
    }();
    return factor;
}

bool isLegacySystem()
{
    // NOTE: before Vista the counter could jump when read on different processors at
    // once, so those systems serialise every read.
#if defined(_MSC_VER)
#pragma warning(suppress : 4996) // GetVersion is deprecated but is what tells pre-Vista apart
#endif
    static const bool legacy = LOBYTE(LOWORD(GetVersion())) < 6;
    return legacy;
}

LONGLONG readCounter()
{
    LARGE_INTEGER counter;
    if (isLegacySystem())
    {
        static Mutex counterMutex;
        Lock lock(counterMutex);
        QueryPerformanceCounter(&counter);
    }
    else
    {
        QueryPerformanceCounter(&counter);
    }
    return counter.QuadPart;
}
} // namespace

Time ClockImpl::getCurrentTime()
{
    const double factor = microsecondsPerTick();
    return microseconds(static_cast<Int64>(static_cast<double>(readCounter()) * factor));
}
} // namespace zk::priv
