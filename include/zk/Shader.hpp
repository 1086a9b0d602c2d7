#pragma once

#include <zk/Config.hpp>
#include <zk/NonCopyable.hpp>

#include <map>
#include <utility>

namespace zk
{
class Texture;

/// A GLSL program with the textures its sampler uniforms read. The drawing layer binds
/// it for the draws whose render states name it; this library builds no programs of
/// its own, so a default shader holds none and binding it unbinds.
class ZK_GRAPHICS_API Shader : NonCopyable
{
public:
    /// A shader without a program: binding it unbinds.
    Shader() = default;

    /// Whether the driver runs GLSL programs; asked once per process.
    static bool isAvailable();

    /// Makes the shader's program current with its textures on units 1, 2, ... (in
    /// ascending uniform location) and unit 0 active again; null or a shader without a
    /// program unbinds. Without shader support it only writes a line to err().
    static void bind(const Shader* shader);

protected:
    /// For a program built elsewhere: the handle, the uniform that receives the texture
    /// of the draw (-1 for none) and the textures of other sampler uniforms.
    Shader(unsigned int program, int currentTextureLocation, std::map<int, const Texture*> textures)
        : m_program(program), m_currentTextureLocation(currentTextureLocation), m_textures(std::move(textures))
    {
    }

private:
    unsigned int m_program = 0;
    int m_currentTextureLocation = -1;
    std::map<int, const Texture*> m_textures;
};
} // namespace zk
