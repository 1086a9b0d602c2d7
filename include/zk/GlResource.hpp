#pragma once

#include <zk/Config.hpp>

namespace zk
{
/// Base of every object that owns OpenGL objects or an OpenGL context. While at least
/// one exists, the library keeps a hidden context alive with which every other context
/// shares its objects, so that what one context made can be used in any other.
class ZK_WINDOW_API GlResource
{
protected:
    /// Counts one more resource; the first brings the shared context up.
    GlResource();
    /// A copy is one more resource, counted like any other.
    GlResource(const GlResource&);
    /// Assignment leaves the count as it is: both objects already exist.
    GlResource& operator=(const GlResource&) = default;
    /// Counts one fewer; the last takes the shared context down.
    ~GlResource();
};
} // namespace zk
