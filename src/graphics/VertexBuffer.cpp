#include <zk/ContextGuard.hpp>
#include <zk/VertexBuffer.hpp>

#include "gl/GlConstants.hpp"
#include "GlSetup.hpp"

namespace zk
{
namespace
{
bool driverHasVertexBuffers()
{
    return priv::GLFLAG_ARB_vertex_buffer_object != 0;
}
} // namespace

bool VertexBuffer::isAvailable()
{
    static priv::FeatureProbe probe;
    return priv::probeOnce(probe, &driverHasVertexBuffers);
}

void VertexBuffer::bind(const VertexBuffer* buffer)
{
    if (!isAvailable())
        return;
    ContextGuard guard;
    // A null buffer binds handle 0, which leaves no vertex buffer bound.
    priv::glBindBufferARB(priv::gl::ARRAY_BUFFER, buffer ? buffer->m_handle : 0);
}
} // namespace zk
