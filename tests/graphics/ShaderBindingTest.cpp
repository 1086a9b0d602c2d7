// Binding shaders and vertex buffers: the calls that reach the driver, recorded by
// stand-ins for the few entry points involved (the availability probes ask the real
// driver first).
#include "graphics/DrawingSupport.hpp"

#include "support/ErrCapture.hpp"
#include "gl/GlFunctions.hpp"

#include <zk/ContextGuard.hpp>
#include <zk/Shader.hpp>
#include <zk/VertexBuffer.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using namespace zk::priv;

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
    calls.push_back("unit " + std::to_string(unit - 0x84C0));
}
void ZK_APIENTRY recordBindBuffer(GLenum target, GLuint buffer)
{
    calls.push_back("buffer " + std::to_string(target) + " " + std::to_string(buffer));
}

// A program made elsewhere, with its sampler uniforms.
class ProgramShader : public zk::Shader
{
public:
    ProgramShader(unsigned int program, int currentTexture, std::map<int, const zk::Texture*> textures)
        : Shader(program, currentTexture, std::move(textures))
    {
    }
};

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
        if (!savedUseProgram)
            return;
        glUseProgramObjectARB = savedUseProgram;
        glUniform1iARB = savedUniform;
        glActiveTextureARB = savedActiveTexture;
        glBindBufferARB = savedBindBuffer;
    }

    void SetUp() override
    {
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
    EXPECT_EQ(calls, (std::vector<std::string>{"program 0", "program 0"}));
    EXPECT_EQ(err.text(), "");
}

TEST_F(Binding, TableTexturesTakeUnitsFromOneInLocationOrder)
{
    const ProgramShader shader(7, 4, {{5, nullptr}, {2, nullptr}, {9, nullptr}});
    zk::Shader::bind(&shader);
    const std::vector<std::string> expected = {"program 7",     "uniform 2 = 1", "unit 1",
                                               "uniform 5 = 2", "unit 2",        "uniform 9 = 3",
                                               "unit 3",        "unit 0",        "uniform 4 = 0"};
    EXPECT_EQ(calls, expected);
}

TEST_F(Binding, NullVertexBufferUnbindsTheArrayBuffer)
{
    zk::VertexBuffer::bind(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"buffer " + std::to_string(0x8892) + " 0"}));
}
} // namespace
