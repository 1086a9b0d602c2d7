#pragma once

namespace zk
{
/// Base of every object that owns an OS or OpenGL resource: copying one would release
/// the resource twice.
class NonCopyable
{
protected:
    NonCopyable() = default;
    ~NonCopyable() = default;

public:
    NonCopyable(const NonCopyable&) = delete;
    NonCopyable& operator=(const NonCopyable&) = delete;
};
} // namespace zk
