#pragma once

#include <zk/Config.hpp>
#include <zk/NonCopyable.hpp>

namespace zk
{
/// A vertex array kept in OpenGL memory. The drawing layer only makes sure that none
/// is bound while it draws from client memory.
class ZK_GRAPHICS_API VertexBuffer : NonCopyable
{
public:
    /// A buffer without OpenGL storage: binding it unbinds.
    VertexBuffer() = default;

    /// Whether the driver has vertex buffer objects; asked once per process.
    static bool isAvailable();

    /// Binds the buffer as the array buffer, or none for null; nothing at all when
    /// vertex buffers are not available.
    static void bind(const VertexBuffer* buffer);

protected:
    /// For a buffer made elsewhere: its OpenGL name.
    explicit VertexBuffer(unsigned int handle) : m_handle(handle) {}

private:
    unsigned int m_handle = 0;
};
} // namespace zk
