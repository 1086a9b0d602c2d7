#pragma once

#include <zk/Config.hpp>
#include <zk/GlResource.hpp>
#include <zk/NonCopyable.hpp>

namespace zk
{
namespace priv
{
class GlContext;
}

/// The address of an OpenGL command; cast it to the command's own type before calling.
#if defined(_WIN32)
using GlFunctionAddress = void(__stdcall*)();
#else
using GlFunctionAddress = void (*)();
#endif

/// An offscreen OpenGL context of its own, current on the constructing thread for the
/// object's lifetime, and the public face of the library's context queries.
class ZK_WINDOW_API ActiveContext : GlResource, NonCopyable
{
public:
    /// Creates the context and makes it current on the calling thread.
    ActiveContext();
    /// Releases the context from the thread and deletes it.
    ~ActiveContext();

    /// The id of the context current on the calling thread; 0 when there is none.
    static Uint64 currentId();

    /// The address of a GL command in the current context, or null.
    static GlFunctionAddress lookupFunction(const char* name);

    /// Whether the shared context lists the extension, compared exactly ("GL_EXT_...").
    static bool hasExtension(const char* name);

private:
    priv::GlContext* m_context;
};
} // namespace zk
