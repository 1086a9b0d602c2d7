#pragma once
// Leaves the caller's 2D texture binding as it found it: the drawing layer binds
// textures of its own for uploads and copies, behind a program that may rely on its own.

#include "gl/GlConstants.hpp"
#include "gl/GlFunctions.hpp"

namespace zk::priv
{
/// Reads the 2D texture bound in the current context, and binds it again when it goes.
class TextureBindingSaver
{
public:
    TextureBindingSaver() { glGetIntegerv(gl::TEXTURE_BINDING_2D, &m_binding); }
    ~TextureBindingSaver() { glBindTexture(gl::TEXTURE_2D, static_cast<GLuint>(m_binding)); }
    TextureBindingSaver(const TextureBindingSaver&) = delete;
    TextureBindingSaver& operator=(const TextureBindingSaver&) = delete;

private:
    GLint m_binding = 0;
};
} // namespace zk::priv
