#pragma once
// The platform-window base: every platform's window implementation derives from it.

#include <zk/NonCopyable.hpp>
#include <zk/WindowHandle.hpp>

namespace zk::priv
{
class WindowImpl : NonCopyable
{
public:
    virtual ~WindowImpl() = default;
    virtual WindowHandle getSystemHandle() const = 0;
};
} // namespace zk::priv
