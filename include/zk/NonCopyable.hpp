#pragma once

namespace zk
{
/// Base of every object that owns an OS or OpenGL resource: copying one would release
/// the resource twice.
class NonCopyable
{
protected:
    /// For derived classes only.
    NonCopyable() = default;
    /// Not virtual: objects are never deleted through this base.
    ~NonCopyable() = default;

public:
    /// Copying is refused at compile time.
    NonCopyable(const NonCopyable&) = delete;
    /// Assignment is refused at compile time.
    NonCopyable& operator=(const NonCopyable&) = delete;
};
} // namespace zk
