#pragma once

#include <zk/Config.hpp>
#include <zk/NonCopyable.hpp>

namespace zk
{
/// For its lifetime some OpenGL context is current on the calling thread: the one that
/// already was, else the shared context (held exclusively by this thread until its
/// outermost guard ends), else a temporary context of the thread's own. Guards nest;
/// each must be destroyed on the thread that made it. When the outermost one ends, the
/// thread has again the context it had before the first (or none), even when another
/// one, such as a new window's, was made current inside.
class ZK_WINDOW_API ContextGuard : NonCopyable
{
public:
    /// Makes a context current when the thread has none; nested guards reuse the
    /// outermost one's choice.
    ContextGuard();
    /// The outermost guard puts back what was current before it (none, if none was),
    /// unless that context has gone or is current on another thread meanwhile.
    ~ContextGuard();
};
} // namespace zk
