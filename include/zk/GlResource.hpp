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
    GlResource();
    /// A copy is one more resource, counted like any other.
    GlResource(const GlResource&);
    GlResource& operator=(const GlResource&) = default;
    ~GlResource();
};
} // namespace zk
