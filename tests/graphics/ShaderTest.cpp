// GLSL programs built from text, memory and files, drawn through on a real context and
// read back: what each kind of uniform reaches, textures on units of their own, and the
// failures a user meets (a syntax error, a link error, a name the program lacks).
#include "graphics/DrawingSupport.hpp"

#include "gl/GlConstants.hpp"
#include "support/ErrCapture.hpp"
#include "support/GlCallCounter.hpp"

#include <zk/Shader.hpp>
#include <zk/Sprite.hpp>
#include <zk/Texture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
using zk::Color;
using zk::Shader;
using zk::test::expectPixels;
using zk::test::sameRgb;
using zk::test::TestTarget;

// Targets are cleared to this before a drawing is checked, so a black pixel means that nothing was
// drawn there, or that the shader gave black.
const Color black(0, 0, 0, 255);
const Color red(255, 0, 0, 255);
const Color green(0, 255, 0, 255);
const Color white(255, 255, 255, 255);

// Gives each test a target of its own and skips it where shaders are missing. The tests load a
// program, set its uniforms, draw through it and compare single pixels.
class Shaders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!Shader::isAvailable())
            GTEST_SKIP() << "the driver runs no shaders";
    }

    // 20 x 10: left half red, right half green; or top half `top`, bottom half `bottom`.
    static void fillHalves(zk::Texture& texture, Color left, Color right, bool acrossRows = false)
    {
        // Rows are appended top to bottom. With acrossRows the first colour fills rows 0 to 4 and
        // the second rows 5 to 9, whatever the parameter names say.
        std::vector<Color> pixels;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                pixels.push_back((acrossRows ? y < 5 : x < 10) ? left : right);
        // A failed assertion here leaves only this helper; the calling test goes on with the
        // texture as it is.
        ASSERT_TRUE(texture.create(20, 10));
        // Passes the colours as plain bytes, 20 * 10 * 4 = 800 of them. This relies on Color being
        // exactly r, g, b, a with no padding.
        texture.update(&pixels[0].r);
    }

    // A white 8 x 8 square at the origin, through the shader; as triangles, which a
    // geometry stage takes (quads it does not).
    void drawSquare(const Shader& shader)
    {
        // The strip order is top left, top right, bottom left, bottom right: two triangles that
        // share a diagonal. Listed around the edge instead, the corners would leave part of the
        // square uncovered.
        const zk::Vertex quad[] = {zk::Vertex({0, 0}), zk::Vertex({8, 0}), zk::Vertex({0, 8}), zk::Vertex({8, 8})};
        zk::RenderStates states;
        states.shader = &shader;
        // Clearing on each call keeps the pixels of an earlier drawing from passing for this
        // one's.
        target.clear(black);
        target.draw(quad, 4, zk::TriangleStrip, states);
    }

    // Wide enough for the 20 x 10 sprite at an offset, with a margin left to check. The expected
    // positions in the tests depend on this size.
    TestTarget target{24, 16};
};

const char invertSource[] = "uniform sampler2D image;\n"
                            "void main()\n"
                            "{\n"
                            "    vec4 colour = texture2D(image, gl_TexCoord[0].xy) * gl_Color;\n"
                            "    gl_FragColor = vec4(1.0 - colour.rgb, colour.a);\n"
                            "}\n";

TEST_F(Shaders, AnInvertingShaderInvertsTheSpritesColours)
{
    zk::Texture texture;
    fillHalves(texture, red, green);
    Shader invert;
    ASSERT_TRUE(invert.loadFromSource(invertSource, Shader::Fragment));
    // Ties the sampler to whichever texture the draw brings, rather than to a fixed one.
    invert.setUniform("image", Shader::CurrentTexture);
    zk::Sprite sprite(texture);
    sprite.setPosition({2, 3});
    target.clear(black);
    zk::RenderStates states;
    states.shader = &invert;
    target.draw(sprite, states);
    // The first pixel of the sprite: red (255, 0, 0) inverted is (0, 255, 255).
    EXPECT_EQ(target.pixel(2, 3), Color(0, 255, 255, 255));
    // The last pixel, at 2 + 20 - 1 and 3 + 10 - 1: green inverted is (255, 0, 255). Together with
    // the first it shows that the whole sprite went through the shader.
    EXPECT_EQ(target.pixel(21, 12), Color(255, 0, 255, 255));
    EXPECT_EQ(target.pixel(1, 3), black) << "drawn outside the sprite";
    // The program goes with the draw: the next one draws as without it.
    target.draw(sprite);
    // There was no clear in between, so a program still bound would have left the inverted colour
    // here.
    EXPECT_EQ(target.pixel(2, 3), red);
}

// The draw's texture times a uniform colour, plus half of a second texture whose top and
// bottom halves differ, so that its orientation shows too.
const char tintSource[] = "uniform sampler2D image;\n"
                          "uniform sampler2D overlay;\n"
                          "uniform vec4 tint;\n"
                          "void main()\n"
                          "{\n"
                          "    vec2 at = gl_TexCoord[0].xy;\n"
                          "    vec3 base = texture2D(image, at).rgb * tint.rgb;\n"
                          "    gl_FragColor = vec4(base + 0.5 * texture2D(overlay, at).rgb, 1.0);\n"
                          "}\n";

TEST_F(Shaders, AUniformColourAndASecondTextureMixAsTheShaderSays)
{
    zk::Texture image;
    fillHalves(image, red, green);
    zk::Texture overlay;
    fillHalves(overlay, Color(0, 0, 200, 255), Color(100, 0, 0, 255), true);
    Shader tinted;
    ASSERT_TRUE(tinted.loadFromSource(tintSource, Shader::Fragment));
    tinted.setUniform("image", Shader::CurrentTexture);
    tinted.setUniform("overlay", overlay);
    // The colour reaches the shader as fractions of 255: 128 becomes about 0.502, and 255 becomes
    // 1.
    tinted.setUniform("tint", zk::Glsl::Vec4(Color(128, 255, 0, 255)));
    target.clear(black);
    zk::RenderStates states;
    states.shader = &tinted;
    target.draw(zk::Sprite(image), states);
    // Top left: red times the tint gives 128, and half of the overlay's blue 200 adds 100, so
    // (128, 0, 100). Bottom left: 128 plus half of the overlay's red 100 is 178. On the right the
    // image is green, which the tint leaves at 255. An overlay sampled upside down would swap the
    // rows. The tolerance of 1 allows for rounding.
    expectPixels(target.snapshot(),
                 {{2, 2, Color(128, 0, 100, 255)},
                  {17, 2, Color(0, 255, 100, 255)},
                  {2, 7, Color(178, 0, 0, 255)},
                  {17, 7, Color(50, 255, 0, 255)}},
                 1);
}

// Each setter against a program that shows its uniform as the colour of a square.
struct UniformCase
{
    // Also the suffix of the generated test's name, so it has to be unique and made of characters
    // that GoogleTest accepts there: letters, digits and underscores.
    std::string name;
    std::string declaration; // of the uniform u
    std::string colour;      // a vec3 made from u
    // Runs after the program is loaded, as a location can only be looked up in a linked program.
    std::function<void(Shader&)> set;
    // Compared by red, green and blue only, each within 1.
    Color expected;
};

// Joins the drawing fixture to the parameter, so that one test body serves every case.
class UniformTypes : public Shaders, public ::testing::WithParamInterface<UniformCase>
{
};

TEST_P(UniformTypes, ReachTheProgram)
{
    const UniformCase& c = GetParam();
    // The Float case, for example, becomes "uniform float u;" and a main that writes vec4(vec3(u),
    // 1.0). A setter that stores 0.4 then has to show as 0.4 * 255 = 102 in each channel.
    const std::string source =
        c.declaration + ";\nvoid main()\n{\n    gl_FragColor = vec4(" + c.colour + ", 1.0);\n}\n";
    Shader shader;
    zk::test::ErrCapture err;
    // The captured text goes into the failure message, since the capture would otherwise hide the
    // driver's log.
    ASSERT_TRUE(shader.loadFromSource(source, Shader::Fragment)) << err.text();
    c.set(shader);
    drawSquare(shader);
    const Color drawn = target.pixel(4, 4);
    EXPECT_TRUE(sameRgb(drawn, c.expected, 1)) << ::testing::PrintToString(drawn);
    // A setter that did not find u would be reported here, even if the colour happened to match.
    EXPECT_EQ(err.text(), "");
}

// Column by column, as GLSL takes matrices: the second column is (0.2, 0.4, 0.6).
const float columns[16] = {0, 0, 0, 0, 0.2f, 0.4f, 0.6f, 0.8f, 0, 0, 0, 0, 0, 0, 0, 0};

// Most components are 0.2, 0.4 or 0.6, which come out as exactly 51, 102 and 153. As the channels
// then differ, swapped or shifted components show up in the colour. The four-component cases
// display yzw, so that the last component is seen too. The lambda at the end names each test after
// its case.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UniformTypes,
    ::testing::Values(
        UniformCase{"Float", "uniform float u", "vec3(u)", [](Shader& s) { s.setUniform("u", 0.4f); },
                    Color(102, 102, 102, 255)},
        UniformCase{"Vec2", "uniform vec2 u", "vec3(u, 1.0)",
                    [](Shader& s) { s.setUniform("u", zk::Glsl::Vec2(0.2f, 0.6f)); }, Color(51, 153, 255, 255)},
        UniformCase{"Vec3", "uniform vec3 u", "u",
                    [](Shader& s) { s.setUniform("u", zk::Glsl::Vec3(0.2f, 0.4f, 0.6f)); }, Color(51, 102, 153, 255)},
        UniformCase{"Vec4", "uniform vec4 u", "u.yzw",
                    [](Shader& s) { s.setUniform("u", zk::Glsl::Vec4(0, 0.2f, 0.4f, 0.6f)); },
                    Color(51, 102, 153, 255)},
        UniformCase{"Int", "uniform int u", "vec3(float(u) / 10.0)", [](Shader& s) { s.setUniform("u", 4); },
                    Color(102, 102, 102, 255)},
        UniformCase{"Ivec2", "uniform ivec2 u", "vec3(vec2(u) / 10.0, 0.0)",
                    [](Shader& s) { s.setUniform("u", zk::Glsl::Ivec2(2, 6)); }, Color(51, 153, 0, 255)},
        UniformCase{"Ivec3", "uniform ivec3 u", "vec3(u) / 10.0",
                    [](Shader& s) { s.setUniform("u", zk::Glsl::Ivec3(2, 4, 6)); }, Color(51, 102, 153, 255)},
        UniformCase{"Ivec4", "uniform ivec4 u", "vec3(u.yzw) / 255.0",
                    [](Shader& s) { s.setUniform("u", zk::Glsl::Ivec4(Color(1, 51, 102, 153))); },
                    Color(51, 102, 153, 255)},
        UniformCase{"Bool", "uniform bool u", "u ? vec3(1.0) : vec3(0.0)", [](Shader& s) { s.setUniform("u", true); },
                    white},
        UniformCase{"Bvec2", "uniform bvec2 u", "vec3(vec2(u), 0.0)",
                    [](Shader& s) { s.setUniform("u", zk::Glsl::Bvec2(false, true)); }, green},
        UniformCase{"Bvec3", "uniform bvec3 u", "vec3(u)",
                    [](Shader& s) { s.setUniform("u", zk::Glsl::Bvec3(true, false, true)); },
                    Color(255, 0, 255, 255)},
        UniformCase{"Bvec4", "uniform bvec4 u", "vec3(u.yzw)",
                    [](Shader& s) { s.setUniform("u", zk::Glsl::Bvec4(false, true, true, false)); },
                    Color(255, 255, 0, 255)},
        UniformCase{"Mat3", "uniform mat3 u", "u[1]",
                    [](Shader& s) {
                        // The middle three numbers are the column u[1]. Taken row by row, u[1]
                        // would be (0, 0.4, 0) and the square would be green only.
                        const float m[9] = {0, 0, 0, 0.2f, 0.4f, 0.6f, 0, 0, 0};
                        s.setUniform("u", zk::Glsl::Mat3(m));
                    },
                    Color(51, 102, 153, 255)},
        UniformCase{"Mat4", "uniform mat4 u", "u[1].xyz", [](Shader& s) { s.setUniform("u", zk::Glsl::Mat4(columns)); },
                    Color(51, 102, 153, 255)},
        // A transform that moves by (0.2, 0.4): the third column of its mat3.
        UniformCase{"Mat3OfATransform", "uniform mat3 u", "u[2]",
                    [](Shader& s) { s.setUniform("u", zk::Glsl::Mat3(zk::Transform().translate({0.2f, 0.4f}))); },
                    Color(51, 102, 255, 255)},
        UniformCase{"FloatArray", "uniform float u[3]", "vec3(u[0], u[1], u[2])",
                    [](Shader& s) {
                        // One element per channel: an upload of fewer than three would leave a
                        // channel at 0, the value uniforms start with.
                        const float values[3] = {0.2f, 0.4f, 0.6f};
                        s.setUniformArray("u", values, 3);
                    },
                    Color(51, 102, 153, 255)},
        UniformCase{"Vec2Array", "uniform vec2 u[2]", "vec3(u[1], u[0].x)",
                    [](Shader& s) {
                        // The colour takes both components of the second element and x of the
                        // first, (0.2, 0.4, 0.6), so both elements have to arrive.
                        const zk::Glsl::Vec2 values[2] = {{0.6f, 0}, {0.2f, 0.4f}};
                        s.setUniformArray("u", values, 2);
                    },
                    Color(51, 102, 153, 255)},
        UniformCase{"Vec3Array", "uniform vec3 u[2]", "u[1]",
                    [](Shader& s) {
                        // The first element is white and the second is the one shown, so reading
                        // the wrong element gives white.
                        const zk::Glsl::Vec3 values[2] = {{1, 1, 1}, {0.2f, 0.4f, 0.6f}};
                        s.setUniformArray("u", values, 2);
                    },
                    Color(51, 102, 153, 255)},
        UniformCase{"Vec4Array", "uniform vec4 u[2]", "u[1].xyz",
                    [](Shader& s) {
                        // The four ones make a wrong step between elements visible: with three
                        // floats per element, u[1] would start at the first element's last 1.
                        const zk::Glsl::Vec4 values[2] = {{1, 1, 1, 1}, {0.2f, 0.4f, 0.6f, 1}};
                        s.setUniformArray("u", values, 2);
                    },
                    Color(51, 102, 153, 255)},
        UniformCase{"Mat3Array", "uniform mat3 u[2]", "u[1][0]",
                    [](Shader& s) {
                        // Here the colour is in the first column, where the other matrix has
                        // zeros, so only the second matrix can give the expected result.
                        const float m[9] = {0.2f, 0.4f, 0.6f, 0, 0, 0, 0, 0, 0};
                        const zk::Glsl::Mat3 values[2] = {zk::Glsl::Mat3(columns), zk::Glsl::Mat3(m)};
                        s.setUniformArray("u", values, 2);
                    },
                    Color(51, 102, 153, 255)},
        UniformCase{"Mat4Array", "uniform mat4 u[2]", "u[1][1].xyz",
                    [](Shader& s) {
                        // The second matrix's second column is shown, which checks the step of 16
                        // floats from one matrix to the next.
                        const zk::Glsl::Mat4 values[2] = {zk::Glsl::Mat4(zk::Transform()), zk::Glsl::Mat4(columns)};
                        s.setUniformArray("u", values, 2);
                    },
                    Color(51, 102, 153, 255)}),
    [](const auto& info) { return info.param.name; });

// Location of the error in the driver's own words; the line before it says which stage.
TEST_F(Shaders, ASyntaxErrorWritesTheDriversLogAndKeepsTheProgramItHad)
{
    Shader shader;
    ASSERT_TRUE(
        shader.loadFromSource("void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }", Shader::Fragment));
    // Kept for comparison: a failed load must leave the shader with this very program.
    const unsigned int program = shader.getNativeHandle();
    zk::test::ErrCapture err;
    // The semicolon before the closing brace is missing.
    EXPECT_FALSE(shader.loadFromSource("void main() { gl_FragColor = vec4(1.0) }", Shader::Fragment));
    const std::string text = err.text();
    // Only this heading is fixed text. What follows is the driver's and differs between drivers,
    // so the test looks just for the word "error" and a final newline.
    const std::string first = "Failed to compile fragment shader:\n";
    EXPECT_EQ(text.substr(0, first.size()), first) << text;
    EXPECT_NE(text.find("error"), std::string::npos) << "no log in: " << text;
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(shader.getNativeHandle(), program);
    // An unchanged handle alone would not show that the program still works; the green square
    // does.
    drawSquare(shader);
    EXPECT_EQ(target.pixel(4, 4), green);
}

TEST_F(Shaders, AVertexStageErrorIsNamedAsSuch)
{
    Shader shader;
    zk::test::ErrCapture err;
    // With two strings the first is the vertex stage and the second the fragment stage. Only the
    // first is broken here, so the message has to name that one.
    EXPECT_FALSE(
        shader.loadFromSource("void main() { gl_Position = ; }", "void main() { gl_FragColor = vec4(1.0); }"));
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(err.text().rfind("Failed to compile vertex shader:\n", 0), 0u) << err.text();
    // This shader had no program before the failed load, so it has none after it.
    EXPECT_EQ(shader.getNativeHandle(), 0u);
}

TEST_F(Shaders, ALinkErrorWritesTheDriversLog)
{
    Shader shader;
    zk::test::ErrCapture err;
    // Two stages that each compile, but without a main between them.
    EXPECT_FALSE(shader.loadFromSource("void helper() { }", "uniform float u;\nfloat value() { return u; }"));
    // The heading differs from the compile one, which shows that both stages got through the
    // compiler and the failure came afterwards.
    EXPECT_EQ(err.text().rfind("Failed to link shader:\n", 0), 0u) << err.text();
}

TEST_F(Shaders, AUniformTheProgramLacksIsSaidOnceAndHarmsNothing)
{
    Shader shader;
    ASSERT_TRUE(
        shader.loadFromSource("uniform vec4 colour;\nvoid main() { gl_FragColor = colour; }", Shader::Fragment));
    zk::test::ErrCapture err;
    zk::test::GlCallCounter counter;
    // This first miss writes the message. The two setters after it, with a vector and a texture,
    // use the same name and have to stay silent: the report goes by name, not by type.
    shader.setUniform("missing", 1.f);
    shader.setUniform("missing", zk::Glsl::Vec3(1, 2, 3));
    zk::Texture texture;
    shader.setUniform("missing", texture);
    shader.setUniform("colour", zk::Glsl::Vec4(red));
    EXPECT_EQ(err.text(), "Uniform \"missing\" not found in shader\n");
    // One lookup for "missing" and one for "colour", although four setters ran. So a failed lookup
    // is remembered just as a successful one is.
    EXPECT_EQ(counter.count("glGetUniformLocationARB"), 2u) << "the locations are asked once each";
    // Setting a uniform of the wrong kind, or with no program current, would leave an error flag
    // here.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The valid uniform set after the misses still has to take effect.
    drawSquare(shader);
    EXPECT_EQ(target.pixel(4, 4), red);

    // A fresh capture, so that the message already in the first one does not count.
    zk::test::ErrCapture quiet;
    Shader none;
    none.setUniform("anything", 1.f);
    zk::RenderStates states;
    states.shader = &none;
    target.draw(zk::Sprite(texture), states);
    EXPECT_EQ(quiet.text(), "") << "a shader without a program has no uniforms to miss";
}

// Unit 0 is the draw's, and each unit needs a texture matrix of its own: one sampler more
// than the units left is one too many.
TEST_F(Shaders, ATextureBeyondTheLastUnitIsSaidAndLeftOut)
{
    GLint units = 0;
    GLint coordinates = 0;
    glGetIntegerv(zk::priv::gl::MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
    glGetIntegerv(zk::priv::gl::MAX_TEXTURE_COORDS, &coordinates);
    // The smaller of the two limits counts, since a texture needs both a unit and a set of
    // coordinates. With 32 units and 8 coordinate sets there are 8 samplers, s0 to s7; units 1 to
    // 7 go to s0 to s6, and s7 is refused.
    const int samplers = std::min(units, coordinates);
    std::string source;
    // Starting from a zero term lets the loop append every sampler in the same way, with a leading
    // plus. Each has to be used in the sum, or the linker could drop it and its name would not be
    // found.
    std::string sum = "vec4(0.0)";
    for (int i = 0; i < samplers; ++i)
    {
        source += "uniform sampler2D s" + std::to_string(i) + ";\n";
        sum += " + texture2D(s" + std::to_string(i) + ", gl_TexCoord[0].xy)";
    }
    source += "void main() { gl_FragColor = " + sum + "; }\n";
    Shader shader;
    ASSERT_TRUE(shader.loadFromSource(source, Shader::Fragment));
    const std::vector<zk::Texture> textures(static_cast<std::size_t>(samplers));
    zk::test::ErrCapture err;
    // Units are handed out as the samplers are set, so going upwards makes the last one the one
    // left over.
    for (int i = 0; i < samplers; ++i)
        shader.setUniform("s" + std::to_string(i), textures[static_cast<std::size_t>(i)]);
    const std::string last = "s" + std::to_string(samplers - 1);
    // Equality rather than a search: a message about an earlier sampler would fail the test as
    // well.
    EXPECT_EQ(err.text(),
              "Failed to set texture uniform \"" + last + "\" of shader: all available texture units are used\n");
    // Setting one that has its unit again only changes its texture.
    shader.setUniform("s0", textures[1]);
    // The capture holds both steps, and the message about the last sampler does not contain "s0",
    // so finding it would mean that this second setting was refused.
    EXPECT_EQ(err.text().find("s0"), std::string::npos);
}

// A uniform that is set keeps its value for later draws, and is set whichever program is
// current meanwhile.
TEST_F(Shaders, UniformsKeepTheirValuesAndLeaveTheCurrentProgramAlone)
{
    Shader first;
    Shader second;
    ASSERT_TRUE(first.loadFromSource("uniform vec4 c;\nvoid main() { gl_FragColor = c; }", Shader::Fragment));
    ASSERT_TRUE(second.loadFromSource("void main() { gl_FragColor = vec4(1.0); }", Shader::Fragment));
    // An earlier value, so that the red set below has to replace something.
    first.setUniform("c", zk::Glsl::Vec4(green));
    // Makes the other program current, the situation in which the next setter has to reach its own
    // program and then put this one back.
    Shader::bind(&second);
    first.setUniform("c", zk::Glsl::Vec4(red));
    // Asks the driver itself which program is current, instead of relying on what the library
    // remembers.
    EXPECT_EQ(static_cast<unsigned int>(zk::priv::glGetHandleARB(zk::priv::gl::PROGRAM_OBJECT)),
              second.getNativeHandle());
    Shader::bind(nullptr);
    // Red shows that the second value reached the first program while another was current, and
    // that it outlasted the changes of program.
    drawSquare(first);
    EXPECT_EQ(target.pixel(4, 4), red);
}

// The vertex stage as the reference comment gives it, and one that moves every vertex
// by a uniform amount through the matrices the drawing layer loads.
TEST_F(Shaders, AVertexStageSeesTheBuiltInsTheDrawingLayerFeeds)
{
    // The offset is added before the matrix is applied, so it counts in the sprite's own units.
    // gl_FrontColor is what the fragment stage reads as gl_Color; left unset, the texture would be
    // multiplied by an undefined colour.
    const char vertex[] = "uniform vec2 offset;\n"
                          "void main()\n"
                          "{\n"
                          "    gl_Position = gl_ModelViewProjectionMatrix * (gl_Vertex + vec4(offset, 0.0, 0.0));\n"
                          "    gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;\n"
                          "    gl_FrontColor = gl_Color;\n"
                          "}\n";
    const char fragment[] = "uniform sampler2D image;\n"
                            "void main() { gl_FragColor = texture2D(image, gl_TexCoord[0].xy) * gl_Color; }\n";
    Shader shader;
    ASSERT_TRUE(shader.loadFromSource(vertex, fragment));
    shader.setUniform("image", Shader::CurrentTexture);
    // With the sprite at (1, 1) its top left moves to (4, 5) and its last pixel to (4 + 19, 5 + 9)
    // = (23, 14), which is still inside the 24 x 16 target.
    shader.setUniform("offset", zk::Glsl::Vec2(3, 4));
    zk::Texture texture;
    fillHalves(texture, red, green);
    zk::Sprite sprite(texture);
    sprite.setPosition({1, 1});
    zk::RenderStates states;
    states.shader = &shader;
    target.clear(black);
    target.draw(sprite, states);
    EXPECT_EQ(target.pixel(4, 5), red) << "the sprite's top left, moved by (3, 4)";
    EXPECT_EQ(target.pixel(23, 14), green);
    // Just left of the moved sprite, yet inside the place it would have without the offset.
    EXPECT_EQ(target.pixel(3, 5), black);
}

TEST_F(Shaders, AGeometryStageRunsBetweenTheOtherTwo)
{
    // The fixture checks only for shaders in general; geometry stages are an extra that a driver
    // may lack.
    if (!Shader::isGeometryAvailable())
        GTEST_SKIP() << "the driver runs no geometry stages";
    // The compatibility profile of GLSL 1.50 has geometry stages and still offers ftransform and
    // gl_FragColor. The #version line has to come before any other code in each stage.
    const char vertex[] = "#version 150 compatibility\n"
                          "void main() { gl_Position = ftransform(); }\n";
    // Each triangle mirrored across the target's vertical middle, and painted green.
    const char geometry[] = "#version 150 compatibility\n"
                            "layout(triangles) in;\n"
                            "layout(triangle_strip, max_vertices = 3) out;\n"
                            "out vec4 colour;\n"
                            "void main()\n"
                            "{\n"
                            "    for (int i = 0; i < 3; ++i)\n"
                            "    {\n"
                            "        gl_Position = gl_in[i].gl_Position * vec4(-1.0, 1.0, 1.0, 1.0);\n"
                            "        colour = vec4(0.0, 1.0, 0.0, 1.0);\n"
                            "        EmitVertex();\n"
                            "    }\n"
                            "    EndPrimitive();\n"
                            "}\n";
    // The input is matched by name with the geometry stage's output, so both have to be called
    // colour.
    const char fragment[] = "#version 150 compatibility\n"
                            "in vec4 colour;\n"
                            "void main() { gl_FragColor = colour; }\n";
    Shader shader;
    ASSERT_TRUE(shader.loadFromSource(vertex, geometry, fragment));
    drawSquare(shader);
    // The square covers columns 0 to 7. Negating x in clip space sends column x to 23 - x, so
    // column 4 stays empty and its image appears at 19.
    EXPECT_EQ(target.pixel(4, 4), black);
    EXPECT_EQ(target.pixel(19, 4), green);
}

// The same program from a file, from two files and from memory, and a file that is not
// there.
TEST_F(Shaders, LoadsFromFilesAndFromMemory)
{
    // Relative names, so the files land in the working directory until the end of the test removes
    // them.
    const std::string vertexFile = "zk-shader-test.vert";
    const std::string fragmentFile = "zk-shader-test.frag";
    const std::string vertex = "void main() { gl_Position = ftransform(); }\n";
    const std::string fragment = "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n";
    for (const auto& [name, text] : {std::pair{vertexFile, vertex}, std::pair{fragmentFile, fragment}})
    {
        // Binary mode writes the text byte for byte, without turning line ends into the platform's
        // own.
        std::FILE* file = std::fopen(name.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        EXPECT_GE(std::fputs(text.c_str(), file), 0);
        // Closing flushes the text to the file; the loads below need it complete.
        EXPECT_EQ(std::fclose(file), 0);
    }
    Shader one;
    EXPECT_TRUE(one.loadFromFile(fragmentFile, Shader::Fragment));
    Shader two;
    EXPECT_TRUE(two.loadFromFile(vertexFile, fragmentFile));
    Shader memory;
    // The length is passed separately and does not count the string's terminating zero.
    EXPECT_TRUE(memory.loadFromMemory(fragment.data(), fragment.size(), Shader::Fragment));
    for (const Shader* shader : {&one, &two, &memory})
    {
        drawSquare(*shader);
        // All the programs paint green on a target freshly cleared to black, so each has to do its
        // own drawing.
        EXPECT_EQ(target.pixel(4, 4), green);
    }

    zk::test::ErrCapture err;
    Shader missing;
    // The vertex file exists, so only the second name can fail, and the message has to give that
    // one. This also means the files may not be removed any earlier.
    EXPECT_FALSE(missing.loadFromFile(vertexFile, "zk-no-such-shader.frag"));
    EXPECT_EQ(err.text(), "Failed to open shader file \"zk-no-such-shader.frag\"\n");
    EXPECT_EQ(std::remove(vertexFile.c_str()), 0);
    EXPECT_EQ(std::remove(fragmentFile.c_str()), 0);
}
} // namespace
