#pragma once

#include <zk/Config.hpp>
#include <zk/NonCopyable.hpp>

namespace zk
{
/// For its lifetime some OpenGL context is current on the calling thread: the one that
/// already was, else the shared context (held exclusively by this thread until its
/// outermost guard ends), else a temporary context of the thread's own. Guards nest;
/// each must be destroyed on the thread that made it.
class ZK_WINDOW_API ContextGuard : NonCopyable
{
public:
    ContextGuard();
    ~ContextGuard();
};
} // namespace zk
