#pragma once

#include <zk/Config.hpp>
#include <zk/GlResource.hpp>
#include <zk/Glsl.hpp>
#include <zk/NonCopyable.hpp>

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>

namespace zk
{
class Texture;

/// A GLSL program: a vertex, a fragment and (where the driver has them, see
/// isGeometryAvailable) a geometry stage, any of which may be left out, with the values
/// of its uniforms. Draws whose RenderStates name it run through it.
///
/// The drawing layer feeds the compatibility profile's built-ins, which a shader may
/// rely on (any GLSL version from 1.10 the driver takes, "compatibility" from 1.40):
/// - vertex stage: gl_Vertex, the position in the drawable's units (z 0, w 1);
///   gl_Color, the vertex colour; gl_MultiTexCoord0, the texture coordinates the
///   vertices carry (pixels of the texture, for a sprite); gl_ModelViewMatrix and
///   gl_ProjectionMatrix (or gl_ModelViewProjectionMatrix, or ftransform()), which
///   place the vertex through the drawable's transform and the view; gl_TextureMatrix[0],
///   which takes the texture coordinates to 0..1 across the draw's texture, right side
///   up for a render texture's as for any other (the identity in a draw without texture).
///   The usual vertex stage is: gl_Position = ftransform(); gl_TexCoord[0] =
///   gl_TextureMatrix[0] * gl_MultiTexCoord0; gl_FrontColor = gl_Color;
/// - fragment stage: gl_TexCoord[0] and gl_Color as the vertex stage left them (the
///   fixed-function one does exactly the above when the shader has no vertex stage),
///   and the draw's texture on unit 0 through a sampler2D set to CurrentTexture.
/// Other textures set as uniforms take units 1, 2, ...; they are sampled with
/// coordinates from 0 to 1 (a render texture's rows run bottom first: flip y for it, or
/// use gl_TextureMatrix of its unit, which does).
class ZK_GRAPHICS_API Shader : GlResource, NonCopyable
{
public:
    /// A stage of the program.
    enum Type
    {
        Vertex,   ///< the vertex stage
        Geometry, ///< the geometry stage (GLSL 1.50 and later; see isGeometryAvailable)
        Fragment  ///< the fragment stage
    };

    /// The type of CurrentTexture.
    struct CurrentTextureType
    {
    };
    /// Set as a sampler2D uniform's value: the texture of each draw, on unit 0.
    static const CurrentTextureType CurrentTexture;

    /// A shader without a program: drawing through it draws as without a shader.
    Shader();
    /// Deletes the program.
    ~Shader();

    /// Builds a program of one stage from a file of GLSL source. On failure (a file that
    /// cannot be read, a stage the driver rejects, with its log) writes the reason on
    /// err(), returns false and keeps the program it had.
    bool loadFromFile(const std::string& filename, Type type);
    /// Builds a vertex and fragment program from two files, as the one-stage form does.
    bool loadFromFile(const std::string& vertexFile, const std::string& fragmentFile);
    /// Builds a program of three stages from three files, as the one-stage form does.
    bool loadFromFile(const std::string& vertexFile, const std::string& geometryFile,
                      const std::string& fragmentFile);
    /// Builds a program of one stage from `size` bytes of GLSL source in memory, as
    /// loadFromFile does.
    bool loadFromMemory(const void* data, std::size_t size, Type type);
    /// Builds a program of one stage from GLSL source text, as loadFromFile does.
    bool loadFromSource(const std::string& source, Type type);
    /// Builds a vertex and fragment program from two source texts.
    bool loadFromSource(const std::string& vertexSource, const std::string& fragmentSource);
    /// Builds a program of three stages from three source texts.
    bool loadFromSource(const std::string& vertexSource, const std::string& geometrySource,
                        const std::string& fragmentSource);

    /// Sets the uniform `name` (a float). Each value is kept by the program and used by
    /// every later draw through it. A name the program does not have (or has dropped as
    /// unused) is said once on err() and otherwise ignored; without a program nothing
    /// happens.
    void setUniform(const std::string& name, float x);
    /// Sets a vec2 uniform.
    void setUniform(const std::string& name, const Glsl::Vec2& vector);
    /// Sets a vec3 uniform.
    void setUniform(const std::string& name, const Glsl::Vec3& vector);
    /// Sets a vec4 uniform (a Color through Glsl::Vec4(color)).
    void setUniform(const std::string& name, const Glsl::Vec4& vector);
    /// Sets an int uniform.
    void setUniform(const std::string& name, int x);
    /// Sets an ivec2 uniform.
    void setUniform(const std::string& name, const Glsl::Ivec2& vector);
    /// Sets an ivec3 uniform.
    void setUniform(const std::string& name, const Glsl::Ivec3& vector);
    /// Sets an ivec4 uniform.
    void setUniform(const std::string& name, const Glsl::Ivec4& vector);
    /// Sets a bool uniform.
    void setUniform(const std::string& name, bool x);
    /// Sets a bvec2 uniform.
    void setUniform(const std::string& name, const Glsl::Bvec2& vector);
    /// Sets a bvec3 uniform.
    void setUniform(const std::string& name, const Glsl::Bvec3& vector);
    /// Sets a bvec4 uniform.
    void setUniform(const std::string& name, const Glsl::Bvec4& vector);
    /// Sets a mat3 uniform.
    void setUniform(const std::string& name, const Glsl::Mat3& matrix);
    /// Sets a mat4 uniform.
    void setUniform(const std::string& name, const Glsl::Mat4& matrix);
    /// Sets a sampler2D uniform to a texture on a unit of its own; the texture must live
    /// as long as draws use the shader. When every unit is taken, says so on err() and
    /// leaves the uniform as it was.
    void setUniform(const std::string& name, const Texture& texture);
    /// Sets a sampler2D uniform to the texture of each draw (unit 0).
    void setUniform(const std::string& name, CurrentTextureType);

    /// Sets a float[] uniform from `count` values.
    void setUniformArray(const std::string& name, const float* values, std::size_t count);
    /// Sets a vec2[] uniform.
    void setUniformArray(const std::string& name, const Glsl::Vec2* vectors, std::size_t count);
    /// Sets a vec3[] uniform.
    void setUniformArray(const std::string& name, const Glsl::Vec3* vectors, std::size_t count);
    /// Sets a vec4[] uniform.
    void setUniformArray(const std::string& name, const Glsl::Vec4* vectors, std::size_t count);
    /// Sets a mat3[] uniform.
    void setUniformArray(const std::string& name, const Glsl::Mat3* matrices, std::size_t count);
    /// Sets a mat4[] uniform.
    void setUniformArray(const std::string& name, const Glsl::Mat4* matrices, std::size_t count);

    /// The OpenGL program name, for OpenGL calls of the program's own; 0 without one.
    unsigned int getNativeHandle() const { return m_program; }

    /// Whether the driver runs GLSL programs; asked once per process.
    static bool isAvailable();
    /// Whether it runs geometry stages too (OpenGL 3.2 and later); asked once per process.
    static bool isGeometryAvailable();

    /// Makes the shader's program current with its textures on units 1, 2, ... (in
    /// ascending uniform location) and unit 0 active again; null or a shader without a
    /// program unbinds. Without shader support it only writes a line to err().
    static void bind(const Shader* shader);

private:
    class UniformSetter;

    bool build(const char* vertexSource, const char* geometrySource, const char* fragmentSource);
    int uniformLocation(const std::string& name);

    unsigned int m_program = 0;
    int m_currentTextureLocation = -1;
    std::map<int, const Texture*> m_textures;
    std::unordered_map<std::string, int> m_uniformLocations;
};
} // namespace zk
