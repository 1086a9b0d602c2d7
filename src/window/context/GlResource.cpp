/*
 * Each GlResource adds one to GlContext's resource count, copies included, and destruction takes
 * it back.
 */
#include <zk/GlResource.hpp>

#include "context/GlContext.hpp"

namespace zk
{
GlResource::GlResource()
{
    priv::GlContext::addResource();
}

GlResource::GlResource(const GlResource&)
{
    priv::GlContext::addResource();
}

GlResource::~GlResource()
{
    priv::GlContext::removeResource();
}
} // namespace zk
