// Binding shaders and vertex buffers: the calls that reach the driver, recorded by
// stand-ins for the few entry points involved (the availability probes ask the real
// driver first).
#include "graphics/DrawingSupport.hpp"

#include "support/ErrCapture.hpp"
#include "gl/GlFunctions.hpp"

#include <zk/ContextGuard.hpp>
#include <zk/Shader.hpp>
#include <zk/Texture.hpp>
#include <zk/VertexBuffer.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using namespace zk::priv;

// One entry per call that reaches a recorder, in call order. It is shared by the tests of this
// file, so the fixture empties it each time it installs the recorders.
std::vector<std::string> calls;

void ZK_APIENTRY recordUseProgram(GLhandleARB program)
{
    calls.push_back("program " + std::to_string(program));
}
void ZK_APIENTRY recordUniform(GLint location, GLint value)
{
    calls.push_back("uniform " + std::to_string(location) + " = " + std::to_string(value));
}
void ZK_APIENTRY recordActiveTexture(GLenum unit)
{
    // Units are consecutive enums from GL_TEXTURE0 (0x84C0), so the log holds the index: 0x84C1 is
    // written as "unit 1".
    calls.push_back("unit " + std::to_string(unit - 0x84C0));
}
void ZK_APIENTRY recordBindBuffer(GLenum target, GLuint buffer)
{
    calls.push_back("buffer " + std::to_string(target) + " " + std::to_string(buffer));
}

// Three samplers and the draw's texture, each used so that the link keeps it.
const char samplersSource[] = "uniform sampler2D first;\n"
                              "uniform sampler2D second;\n"
                              "uniform sampler2D third;\n"
                              "uniform sampler2D current;\n"
                              "void main()\n"
                              "{\n"
                              "    vec2 at = gl_TexCoord[0].xy;\n"
                              "    gl_FragColor = texture2D(first, at) + texture2D(second, at) +\n"
                              "                   texture2D(third, at) + texture2D(current, at);\n"
                              "}\n";

// Swaps four entry points for the recorders while a test runs. The keeper and the guard are
// ordinary members, so they exist before the constructor body probes the driver and outlast the
// destructor body that puts the pointers back.
class Binding : public ::testing::Test
{
protected:
    Binding()
    {
        // The probes load the entry points, so only now are they worth saving.
        if (!zk::Shader::isAvailable() || !zk::VertexBuffer::isAvailable())
            return;
        savedUseProgram = glUseProgramObjectARB;
        savedUniform = glUniform1iARB;
        savedActiveTexture = glActiveTextureARB;
        savedBindBuffer = glBindBufferARB;
        glUseProgramObjectARB = &recordUseProgram;
        glUniform1iARB = &recordUniform;
        glActiveTextureARB = &recordActiveTexture;
        glBindBufferARB = &recordBindBuffer;
        calls.clear();
    }
    ~Binding() override
    {
        // Still null when the constructor returned early. The four pointers are saved together, so
        // this one answers for all; without the check, nulls would be written over the entry
        // points.
        if (!savedUseProgram)
            return;
        glUseProgramObjectARB = savedUseProgram;
        glUniform1iARB = savedUniform;
        glActiveTextureARB = savedActiveTexture;
        glBindBufferARB = savedBindBuffer;
    }

    void SetUp() override
    {
        // The constructor's condition again, so a test body that runs has the recorders in place.
        if (!zk::Shader::isAvailable() || !zk::VertexBuffer::isAvailable())
            GTEST_SKIP() << "the driver has no shaders or vertex buffers";
    }

    zk::test::SharedContextKeeper keeper;
    zk::ContextGuard guard;
    decltype(glUseProgramObjectARB) savedUseProgram = nullptr;
    decltype(glUniform1iARB) savedUniform = nullptr;
    decltype(glActiveTextureARB) savedActiveTexture = nullptr;
    decltype(glBindBufferARB) savedBindBuffer = nullptr;
};

TEST_F(Binding, NullShaderOnlyUnbindsTheProgram)
{
    zk::test::ErrCapture err;
    zk::Shader::bind(nullptr);
    zk::Shader none;
    zk::Shader::bind(&none);
    // Comparing the whole log also shows that neither call touched a uniform, a unit or a buffer.
    EXPECT_EQ(calls, (std::vector<std::string>{"program 0", "program 0"}));
    EXPECT_EQ(err.text(), "");
}

// Whatever locations the linker gives them, and in whatever order they were set.
TEST_F(Binding, TexturesTakeUnitsFromOneInLocationOrder)
{
    zk::Shader shader;
    ASSERT_TRUE(shader.loadFromSource(samplersSource, zk::Shader::Fragment));
    const zk::Texture textures[3];
    // Set in another order than the source declares them, so that the order of setting cannot pass
    // for the order of locations.
    const char* const names[3] = {"third", "first", "second"};
    // A map iterates by ascending key, which is the order the units are expected in.
    std::map<int, std::string> byLocation;
    for (int i = 0; i < 3; ++i)
    {
        shader.setUniform(names[i], textures[i]);
        byLocation[glGetUniformLocationARB(shader.getNativeHandle(), names[i])] = names[i];
    }
    shader.setUniform("current", zk::Shader::CurrentTexture);
    const GLint current = glGetUniformLocationARB(shader.getNativeHandle(), "current");
    // Three entries mean three different locations; a shared one would have overwritten a name.
    ASSERT_EQ(byLocation.size(), 3u);

    // Drops what the setters recorded, leaving only the bind to compare.
    calls.clear();
    zk::Shader::bind(&shader);
    std::vector<std::string> expected = {"program " + std::to_string(shader.getNativeHandle())};
    // Unit 0 belongs to the draw's texture. With locations 0, 2 and 3 the uniforms would be set to
    // 1, 2 and 3.
    int unit = 1;
    for (const auto& [location, name] : byLocation)
    {
        expected.push_back("uniform " + std::to_string(location) + " = " + std::to_string(unit));
        expected.push_back("unit " + std::to_string(unit));
        ++unit;
    }
    // Unit 0 has to be active again at the end, so that later texture calls act on the draw's
    // unit.
    expected.push_back("unit 0");
    expected.push_back("uniform " + std::to_string(current) + " = 0");
    EXPECT_EQ(calls, expected);
    zk::Shader::bind(nullptr);
}

TEST_F(Binding, NullVertexBufferUnbindsTheArrayBuffer)
{
    zk::VertexBuffer::bind(nullptr);
    // 0x8892 is GL_ARRAY_BUFFER; the recorder writes it in decimal, so the entry reads "buffer
    // 34962 0".
    EXPECT_EQ(calls, (std::vector<std::string>{"buffer " + std::to_string(0x8892) + " 0"}));
}
} // namespace
