#include <zk/ContextGuard.hpp>
#include <zk/Err.hpp>
#include <zk/Shader.hpp>
#include <zk/Texture.hpp>

#include "gl/GlConstants.hpp"
#include "GlSetup.hpp"

#include <ostream>

namespace zk
{
namespace
{
bool driverRunsShaders()
{
    using namespace priv;
    return GLFLAG_ARB_multitexture && GLFLAG_ARB_shading_language_100 && GLFLAG_ARB_shader_objects &&
           GLFLAG_ARB_vertex_shader && GLFLAG_ARB_fragment_shader;
}
} // namespace

bool Shader::isAvailable()
{
    static priv::FeatureProbe probe;
    return priv::probeOnce(probe, &driverRunsShaders);
}

void Shader::bind(const Shader* shader)
{
    using namespace priv;
    ContextGuard guard;
    if (!isAvailable())
    {
        err() << "Failed to bind or unbind shader: your system doesn't support shaders "
              << "(you should test Shader::isAvailable() before trying to use the Shader class)" << std::endl;
        return;
    }
    if (!shader || shader->m_program == 0)
    {
        glUseProgramObjectARB(0);
        return;
    }
    glUseProgramObjectARB(shader->m_program);
    // Unit 0 stays for the texture of the draw itself.
    GLint unit = 1;
    for (const auto& [location, texture] : shader->m_textures)
    {
        glUniform1iARB(location, unit);
        glActiveTextureARB(gl::TEXTURE0 + static_cast<GLenum>(unit));
        Texture::bind(texture, Texture::Normalized);
        ++unit;
    }
    glActiveTextureARB(gl::TEXTURE0);
    if (shader->m_currentTextureLocation != -1)
        glUniform1iARB(shader->m_currentTextureLocation, 0);
}
} // namespace zk
