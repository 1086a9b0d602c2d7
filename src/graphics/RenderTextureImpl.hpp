#pragma once
// Where a render texture's drawing goes before it becomes the texture's contents.

#include <zk/NonCopyable.hpp>

namespace zk::priv
{
class RenderTextureImpl : NonCopyable
{
public:
    virtual ~RenderTextureImpl() = default;

    /// Makes the render texture the destination of the calling thread's drawing, or
    /// stops it being that; false when it cannot be.
    virtual bool activate(bool active) = 0;

    /// Makes what has been drawn the texture's contents; the render texture is active.
    virtual void display() = 0;

    /// Whether the texture itself is drawn into (attached to a framebuffer), rather than
    /// given a copy of what was drawn on each display.
    virtual bool drawsIntoTexture() const = 0;

    /// Whether drawing is encoded to sRGB on its way.
    virtual bool isSrgb() const = 0;
};
} // namespace zk::priv
