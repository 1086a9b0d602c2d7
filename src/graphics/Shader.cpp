/*
 * Compiles and links GLSL stages through the ARB shader-object extensions, keeps the resulting
 * program, sets its uniforms and binds it for draws. Loading from files or memory ends in
 * loadFromSource() and then build(), which swaps in a new program only once it has linked. Numeric
 * uniforms go to the driver at once through UniformSetter, whereas textures are only recorded by
 * location and get their units in bind(). The location cache and the texture table belong to the
 * present m_program and are emptied when build() replaces it.
 */
#include <zk/ContextGuard.hpp>
#include <zk/Err.hpp>
#include <zk/Shader.hpp>
#include <zk/Texture.hpp>

#include "gl/GlConstants.hpp"
#include "GlSetup.hpp"
#include "PendingDraws.hpp"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <vector>

namespace zk
{
namespace
{
using namespace priv;

// All five flags are needed: objects, language and both stages to build a program, and
// multitexture because bind() gives each texture a unit of its own.
bool driverRunsShaders()
{
    return GLFLAG_ARB_multitexture && GLFLAG_ARB_shading_language_100 && GLFLAG_ARB_shader_objects &&
           GLFLAG_ARB_vertex_shader && GLFLAG_ARB_fragment_shader;
}

// Geometry stages whose primitives are declared in the GLSL source, as from 1.50.
bool driverRunsGeometryStages()
{
    return driverRunsShaders() && GLFLAG_VERSION_3_2;
}

const char* stageName(GLenum stage)
{
    switch (stage)
    {
        case gl::VERTEX_SHADER: return "vertex";
        case gl::GEOMETRY_SHADER: return "geometry";
        default: return "fragment";
    }
}

// The driver's log of a compilation or a link, without the line end it ends with.
std::string infoLog(GLhandleARB object)
{
    GLint length = 0;
    glGetObjectParameterivARB(object, gl::OBJECT_INFO_LOG_LENGTH, &length);
    // The length counts the terminating null, so 1 means an empty log just as 0 does.
    if (length <= 1)
        return std::string();
    std::vector<GLcharARB> log(static_cast<std::size_t>(length));
    GLsizei written = 0;
    glGetInfoLogARB(object, length, &written, log.data());
    // The count written leaves out the null: a length of 12 normally gives 11 characters of text.
    // The clamp keeps a count below 0 or above the buffer from reaching the string's constructor.
    std::string text(log.data(), static_cast<std::size_t>(std::clamp<GLsizei>(written, 0, length)));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

// One line, and the driver's own lines after it.
void reportWithLog(const std::string& failure, const std::string& log)
{
    err() << failure;
    if (!log.empty())
        err() << ":\n" << log;
    err() << std::endl;
}

bool readFile(const std::string& filename, std::string& contents)
{
    std::ifstream file(filename, std::ios::binary);
    if (!file)
    {
        err() << "Failed to open shader file \"" << filename << "\"" << std::endl;
        return false;
    }
    std::ostringstream text;
    // An empty file inserts nothing, which sets the fail state of `text` but leaves its string
    // empty; the function still returns true and the compiler gets an empty source.
    text << file.rdbuf();
    contents = text.str();
    return true;
}

void reportNoShaders(const char* failure)
{
    err() << failure << ": your system doesn't support shaders "
          << "(you should test Shader::isAvailable() before trying to use the Shader class)" << std::endl;
}

// Texture units that a shader's own textures may take: unit 0 is the draw's, and each
// unit needs a texture matrix of its own, of which there are fewer than units.
GLint textureUnitCount()
{
    GLint units = 0;
    GLint coordinates = 0;
    glGetIntegerv(gl::MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
    glGetIntegerv(gl::MAX_TEXTURE_COORDS, &coordinates);
    return std::min(units, coordinates);
}

// Compiles one stage; 0, with the driver's log on err, when it does not compile.
GLhandleARB compileStage(GLenum stage, const char* source)
{
    const GLhandleARB shader = glCreateShaderObjectARB(stage);
    // With no array of lengths, the driver reads the source up to its terminating null, so the
    // text must have one and ends at the first.
    glShaderSourceARB(shader, 1, &source, nullptr);
    glCompileShaderARB(shader);
    GLint compiled = 0;
    glGetObjectParameterivARB(shader, gl::OBJECT_COMPILE_STATUS, &compiled);
    if (compiled)
        return shader;
    reportWithLog(std::string("Failed to compile ") + stageName(stage) + " shader", infoLog(shader));
    glDeleteObjectARB(shader);
    return 0;
}

// The stages given (null for one left out), compiled and linked; 0, with the reason on
// err, when any of it fails.
GLhandleARB linkProgram(const char* const (&sources)[3])
{
    static const GLenum stages[3] = {gl::VERTEX_SHADER, gl::GEOMETRY_SHADER, gl::FRAGMENT_SHADER};
    const GLhandleARB program = glCreateProgramObjectARB();
    for (int i = 0; i < 3; ++i)
    {
        if (!sources[i])
            continue;
        const GLhandleARB shader = compileStage(stages[i], sources[i]);
        if (!shader)
        {
            // Stages attached in earlier rounds were already marked for deletion, so they go along
            // with the program.
            glDeleteObjectARB(program);
            return 0;
        }
        // Kept while attached, and deleted with the program.
        glAttachObjectARB(program, shader);
        glDeleteObjectARB(shader);
    }
    glLinkProgramARB(program);
    GLint linked = 0;
    glGetObjectParameterivARB(program, gl::OBJECT_LINK_STATUS, &linked);
    if (linked)
        return program;
    reportWithLog("Failed to link shader", infoLog(program));
    glDeleteObjectARB(program);
    return 0;
}
} // namespace

const Shader::CurrentTextureType Shader::CurrentTexture;

// For the calls of one uniform: the program current while they run, and the one that
// was current before put back afterwards, in whatever context the thread has.
class Shader::UniformSetter
{
public:
    UniformSetter(Shader& shader, const std::string& name)
    {
        // Without a program both handles stay 0 and the location -1: callers skip their glUniform
        // call and the destructor changes nothing.
        if (!shader.m_program)
            return;
        // Draws gathered with the shader bound are to see its uniforms as they were.
        flushPendingDraws();
        m_program = shader.m_program;
        // Read after the flush, so that the program put back later is the one the flush left
        // current.
        m_previous = glGetHandleARB(gl::PROGRAM_OBJECT);
        if (m_previous != m_program)
            glUseProgramObjectARB(m_program);
        m_location = shader.uniformLocation(name);
    }
    ~UniformSetter()
    {
        if (m_previous != m_program)
            glUseProgramObjectARB(m_previous);
    }
    UniformSetter(const UniformSetter&) = delete;
    UniformSetter& operator=(const UniformSetter&) = delete;

    /// The uniform's location, -1 when there is nothing to set.
    GLint location() const { return m_location; }

private:
    // Declared first, so it is built before the constructor's body and destroyed after the
    // destructor's: the calls that switch programs all run while it exists.
    ContextGuard m_guard;
    GLhandleARB m_previous = 0;
    GLhandleARB m_program = 0;
    GLint m_location = -1;
};

Shader::Shader() = default;

// Every change of a shader's program, uniforms or textures, and its deletion, first
// sends the draws gathered so far: they may have it bound.
Shader::~Shader()
{
    if (m_program)
    {
        flushPendingDraws();
        ContextGuard guard;
        // A program still current in some context goes once it is not any more.
        glDeleteObjectARB(m_program);
    }
}

bool Shader::isAvailable()
{
    static FeatureProbe probe;
    return probeOnce(probe, &driverRunsShaders);
}

bool Shader::isGeometryAvailable()
{
    static FeatureProbe probe;
    return probeOnce(probe, &driverRunsGeometryStages);
}

bool Shader::loadFromFile(const std::string& filename, Type type)
{
    std::string source;
    return readFile(filename, source) && loadFromSource(source, type);
}

bool Shader::loadFromFile(const std::string& vertexFile, const std::string& fragmentFile)
{
    std::string vertex;
    std::string fragment;
    return readFile(vertexFile, vertex) && readFile(fragmentFile, fragment) && loadFromSource(vertex, fragment);
}

bool Shader::loadFromFile(const std::string& vertexFile, const std::string& geometryFile,
                          const std::string& fragmentFile)
{
    std::string vertex;
    std::string geometry;
    std::string fragment;
    return readFile(vertexFile, vertex) && readFile(geometryFile, geometry) && readFile(fragmentFile, fragment) &&
           loadFromSource(vertex, geometry, fragment);
}

bool Shader::loadFromMemory(const void* data, std::size_t size, Type type)
{
    // Null data is taken as an empty source whatever `size` says, since a string can't be built
    // from a null pointer. The copy also supplies the terminating null that compileStage() relies
    // on.
    const char* bytes = static_cast<const char*>(data);
    return loadFromSource(bytes ? std::string(bytes, size) : std::string(), type);
}

bool Shader::loadFromSource(const std::string& source, Type type)
{
    // Null marks a stage as left out, while an empty string still counts as a stage and is
    // compiled. With Vertex, build() gets (source, null, null).
    return build(type == Vertex ? source.c_str() : nullptr, type == Geometry ? source.c_str() : nullptr,
                 type == Fragment ? source.c_str() : nullptr);
}

bool Shader::loadFromSource(const std::string& vertexSource, const std::string& fragmentSource)
{
    return build(vertexSource.c_str(), nullptr, fragmentSource.c_str());
}

bool Shader::loadFromSource(const std::string& vertexSource, const std::string& geometrySource,
                            const std::string& fragmentSource)
{
    return build(vertexSource.c_str(), geometrySource.c_str(), fragmentSource.c_str());
}

// The old program stays untouched until the new one has linked: each failure returns before
// m_program is changed, so a failed reload leaves the shader with its earlier program, uniforms
// and textures.
bool Shader::build(const char* vertexSource, const char* geometrySource, const char* fragmentSource)
{
    flushPendingDraws();
    ContextGuard guard;
    if (!isAvailable())
    {
        reportNoShaders("Failed to create a shader");
        return false;
    }
    // Asked only when a geometry source was given, so vertex and fragment shaders still load on
    // drivers older than 3.2.
    if (geometrySource && !isGeometryAvailable())
    {
        err() << "Failed to create a shader: your system doesn't support geometry shaders "
              << "(you should test Shader::isGeometryAvailable() before trying to use geometry shaders)"
              << std::endl;
        return false;
    }
    const GLhandleARB program = linkProgram({vertexSource, geometrySource, fragmentSource});
    if (!program)
        return false;
    if (m_program)
        glDeleteObjectARB(m_program);
    // Every uniform, and every location, belonged to the program that goes.
    m_program = program;
    m_currentTextureLocation = -1;
    m_textures.clear();
    m_uniformLocations.clear();
    // Other contexts sharing the program see it only after a flush.
    glFlush();
    return true;
}

int Shader::uniformLocation(const std::string& name)
{
    const auto known = m_uniformLocations.find(name);
    if (known != m_uniformLocations.end())
        return known->second;
    const GLint location = glGetUniformLocationARB(m_program, name.c_str());
    // A location of -1 is cached too, so a misspelt name costs one query and one message per
    // program, not one on every call.
    m_uniformLocations.emplace(name, location);
    if (location == -1)
        err() << "Uniform \"" << name << "\" not found in shader" << std::endl;
    return location;
}

// glUniform calls act on the current program, which `uniform` provides until it goes out of scope.
// A location of -1 covers both a shader with no program and an unknown name, and either way the
// value is dropped.
void Shader::setUniform(const std::string& name, float x)
{
    UniformSetter uniform(*this, name);
    if (uniform.location() != -1)
        glUniform1fARB(uniform.location(), x);
}

void Shader::setUniform(const std::string& name, const Glsl::Vec2& v)
{
    UniformSetter uniform(*this, name);
    if (uniform.location() != -1)
        glUniform2fARB(uniform.location(), v.x, v.y);
}

void Shader::setUniform(const std::string& name, const Glsl::Vec3& v)
{
    UniformSetter uniform(*this, name);
    if (uniform.location() != -1)
        glUniform3fARB(uniform.location(), v.x, v.y, v.z);
}

void Shader::setUniform(const std::string& name, const Glsl::Vec4& v)
{
    UniformSetter uniform(*this, name);
    if (uniform.location() != -1)
        glUniform4fARB(uniform.location(), v.x, v.y, v.z, v.w);
}

void Shader::setUniform(const std::string& name, int x)
{
    UniformSetter uniform(*this, name);
    if (uniform.location() != -1)
        glUniform1iARB(uniform.location(), x);
}

void Shader::setUniform(const std::string& name, const Glsl::Ivec2& v)
{
    UniformSetter uniform(*this, name);
    if (uniform.location() != -1)
        glUniform2iARB(uniform.location(), v.x, v.y);
}

void Shader::setUniform(const std::string& name, const Glsl::Ivec3& v)
{
    UniformSetter uniform(*this, name);
    if (uniform.location() != -1)
        glUniform3iARB(uniform.location(), v.x, v.y, v.z);
}

void Shader::setUniform(const std::string& name, const Glsl::Ivec4& v)
{
    UniformSetter uniform(*this, name);
    if (uniform.location() != -1)
        glUniform4iARB(uniform.location(), v.x, v.y, v.z, v.w);
}

// GLSL's booleans are set as integers.
void Shader::setUniform(const std::string& name, bool x)
{
    // The cast picks the int overload; without it the call would come back here for ever. A true
    // arrives as 1.
    setUniform(name, static_cast<int>(x));
}

void Shader::setUniform(const std::string& name, const Glsl::Bvec2& v)
{
    setUniform(name, Glsl::Ivec2(v.x, v.y));
}

void Shader::setUniform(const std::string& name, const Glsl::Bvec3& v)
{
    setUniform(name, Glsl::Ivec3(v.x, v.y, v.z));
}

void Shader::setUniform(const std::string& name, const Glsl::Bvec4& v)
{
    setUniform(name, Glsl::Ivec4(v.x, v.y, v.z, v.w));
}

void Shader::setUniform(const std::string& name, const Glsl::Mat3& matrix)
{
    // A single matrix is an array of one, so the layout rule is kept in one place,
    // setUniformArray().
    setUniformArray(name, &matrix, 1);
}

void Shader::setUniform(const std::string& name, const Glsl::Mat4& matrix)
{
    setUniformArray(name, &matrix, 1);
}

// Sampler uniforms are given their units when the shader is bound.
void Shader::setUniform(const std::string& name, const Texture& texture)
{
    if (!m_program)
        return;
    flushPendingDraws();
    ContextGuard guard;
    const int location = uniformLocation(name);
    if (location == -1)
        return;
    const auto known = m_textures.find(location);
    if (known != m_textures.end())
    {
        // An existing entry is only repointed: it takes no further unit, so replacing a texture
        // works even when all units are taken.
        known->second = &texture;
        return;
    }
    // The 1 added is for unit 0. With 8 units, the seventh texture passes (6 + 1 is below 8) and
    // an eighth is refused (7 + 1 is not).
    if (static_cast<GLint>(m_textures.size()) + 1 >= textureUnitCount())
    {
        err() << "Failed to set texture uniform \"" << name << "\" of shader: all available texture units are used"
              << std::endl;
        return;
    }
    // Only the address is stored and bind() follows it later, so the texture must outlive its use
    // here.
    m_textures.emplace(location, &texture);
}

// The unnamed argument only selects this overload. The location is remembered, one per shader, and
// bind() points it at unit 0, so a second name replaces the first.
void Shader::setUniform(const std::string& name, CurrentTextureType)
{
    if (!m_program)
        return;
    flushPendingDraws();
    ContextGuard guard;
    const int location = uniformLocation(name);
    if (location != -1)
        m_currentTextureLocation = location;
}

void Shader::setUniformArray(const std::string& name, const float* values, std::size_t count)
{
    UniformSetter uniform(*this, name);
    if (uniform.location() != -1)
        glUniform1fvARB(uniform.location(), static_cast<GLsizei>(count), values);
}

// The vector and matrix types hold their components one after the other, as GLSL takes
// them.
void Shader::setUniformArray(const std::string& name, const Glsl::Vec2* vectors, std::size_t count)
{
    // `count` is in vectors, not floats: 3 of them make the driver read 6 floats from the first x
    // on.
    UniformSetter uniform(*this, name);
    if (uniform.location() != -1)
        glUniform2fvARB(uniform.location(), static_cast<GLsizei>(count), &vectors[0].x);
}

void Shader::setUniformArray(const std::string& name, const Glsl::Vec3* vectors, std::size_t count)
{
    UniformSetter uniform(*this, name);
    if (uniform.location() != -1)
        glUniform3fvARB(uniform.location(), static_cast<GLsizei>(count), &vectors[0].x);
}

void Shader::setUniformArray(const std::string& name, const Glsl::Vec4* vectors, std::size_t count)
{
    UniformSetter uniform(*this, name);
    if (uniform.location() != -1)
        glUniform4fvARB(uniform.location(), static_cast<GLsizei>(count), &vectors[0].x);
}

void Shader::setUniformArray(const std::string& name, const Glsl::Mat3* matrices, std::size_t count)
{
    // The false passed below is the transpose flag: each matrix is read as 9 floats, column after
    // column.
    UniformSetter uniform(*this, name);
    if (uniform.location() != -1)
        glUniformMatrix3fvARB(uniform.location(), static_cast<GLsizei>(count), false, matrices[0].array);
}

void Shader::setUniformArray(const std::string& name, const Glsl::Mat4* matrices, std::size_t count)
{
    UniformSetter uniform(*this, name);
    if (uniform.location() != -1)
        glUniformMatrix4fvARB(uniform.location(), static_cast<GLsizei>(count), false, matrices[0].array);
}

// A null shader, or one with no program, unbinds whatever was bound. Otherwise the program is made
// current and left so, unlike in UniformSetter, until another call changes it.
void Shader::bind(const Shader* shader)
{
    ContextGuard guard;
    if (!isAvailable())
    {
        reportNoShaders("Failed to bind or unbind shader");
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
        // A sampler uniform holds a unit number, not a texture. Two textures get units 1 and 2,
        // handed out afresh on each bind. The program must already be current, as this call works
        // on that one.
        glUniform1iARB(location, unit);
        glActiveTextureARB(gl::TEXTURE0 + static_cast<GLenum>(unit));
        Texture::bind(texture, Texture::Normalized);
        ++unit;
    }
    // Later texture calls go to the active unit, so it is set back to 0, where the draw's own
    // texture goes.
    glActiveTextureARB(gl::TEXTURE0);
    if (shader->m_currentTextureLocation != -1)
        glUniform1iARB(shader->m_currentTextureLocation, 0);
}
} // namespace zk
