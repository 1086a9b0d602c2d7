// Draws gathered and sent as one: the same pixels as each draw on its own, sent before
// whatever could see them missing (a read, a change of texture, a context of its own),
// and before a program's own OpenGL calls once it takes the context back.
#include "graphics/DrawingSupport.hpp"

#include "support/GlCallCounter.hpp"

#include <zk/CircleShape.hpp>
#include <zk/Font.hpp>
#include <zk/RectangleShape.hpp>
#include <zk/RenderTexture.hpp>
#include <zk/RenderWindow.hpp>
#include <zk/Shader.hpp>
#include <zk/Sprite.hpp>
#include <zk/Text.hpp>
#include <zk/Texture.hpp>
#include <zk/VertexArray.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using zk::Color;
using zk::Vector2f;
using zk::Vertex;
using zk::test::TestTarget;

// All four are opaque, so an alpha-blended draw in one of them replaces what lies below and a
// pixel can be compared for exact equality.
const Color background(0, 0, 0, 255);
const Color red(255, 0, 0, 255);
const Color green(0, 255, 0, 255);
const Color blue(0, 0, 255, 255);

// What a scene draws, one drawable at a time: the scene owns what it draws.
using Draw = std::function<void(zk::RenderTarget&)>;

// A scene is returned by value and replayed several times, so its draws refer to objects on the
// heap, whose addresses stay the same when the scene is moved.
struct Scene
{
    std::vector<Draw> draws;
    // Keeps alive what the draws reach only through a plain pointer or reference, such as a
    // sprite's texture or a shader. A shared_ptr<void> still destroys its object as the type it
    // was made with.
    std::vector<std::shared_ptr<void>> held;
};

// A smooth 4 x 4 texture of four colours, so that sampling between texels shows.
std::shared_ptr<zk::Texture> smoothTexture()
{
    // Each call makes a texture of its own, so two calls give equal pixels but different textures,
    // which mixedStates relies on.
    auto texture = std::make_shared<zk::Texture>();
    std::vector<Color> texels;
    // Every channel stays within a byte: texel 5 is (80, 195, 60, 200) and the last one, 15, is
    // (240, 75, 180, 200). The alpha of 200 lets what lies below show through, so the order of
    // overlapping draws matters.
    for (int i = 0; i < 16; ++i)
        texels.push_back(Color(static_cast<zk::Uint8>(i * 16), static_cast<zk::Uint8>(255 - i * 12),
                               static_cast<zk::Uint8>((i % 4) * 60), 200));
    EXPECT_TRUE(texture->create(4, 4));
    // The pixels are passed as bytes, starting at the first texel's red; this needs Color to be
    // four bytes in the order r, g, b, a.
    texture->update(&texels[0].r, 4, 4, 0, 0);
    texture->setSmooth(true);
    return texture;
}

// Vertices of `count`, each of its own colour, around (x, y): a ring for fans, a zigzag
// for strips, anything for independent primitives.
std::vector<Vertex> colouredVertices(std::size_t count, float x, float y)
{
    std::vector<Vertex> vertices;
    for (std::size_t i = 0; i < count; ++i)
    {
        const float angle = static_cast<float>(i) * 0.7f;
        // The channels do not wrap for up to ten vertices: the tenth (i = 9) gets (247, 97, 23,
        // 231). From the eleventh on, red would pass 255 and start again near zero.
        const Color colour(static_cast<zk::Uint8>(40 + i * 23), static_cast<zk::Uint8>(250 - i * 17),
                           static_cast<zk::Uint8>(i * 31 % 256), static_cast<zk::Uint8>(150 + i * 9));
        // The steps of 0.7 radians make the ring, 1.7 a vertex drifts it to the right and 9.4 on
        // odd vertices makes the zigzag. Around (30, 30), vertex 1 lands at about (41.9, 46.6),
        // off the pixel grid, so that a difference in rounding can show.
        vertices.emplace_back(Vector2f(x + 13.3f * std::cos(angle) + static_cast<float>(i) * 1.7f,
                                       y + 11.1f * std::sin(angle) + static_cast<float>(i % 2) * 9.4f),
                              colour);
    }
    return vertices;
}

// Stores the vertices in the scene and returns the draw without adding it: the caller pushes it,
// which sets its place in the order. The transform is captured by value, so a temporary or a later
// change to the caller's own does no harm.
Draw drawVertices(Scene& scene, std::vector<Vertex> vertices, zk::PrimitiveType type,
                  const zk::Transform& transform = zk::Transform::Identity)
{
    auto held = std::make_shared<std::vector<Vertex>>(std::move(vertices));
    scene.held.push_back(held);
    return [held, type, transform](zk::RenderTarget& target) {
        target.draw(held->data(), held->size(), type, zk::RenderStates(transform));
    };
}

// Twelve sprites of one texture, each with its own position, angle, scale and tint. The case
// expects a single OpenGL draw, so neither a sprite's transform nor its colour may break the run.
Scene turnedSprites()
{
    Scene scene;
    const auto texture = smoothTexture();
    scene.held.push_back(texture);
    for (int i = 0; i < 12; ++i)
    {
        auto sprite = std::make_shared<zk::Sprite>(*texture);
        // The middle of the 4 x 4 texture, so each sprite turns about its own centre and stays
        // near its position.
        sprite->setOrigin(2, 2);
        sprite->setPosition(10.3f + static_cast<float>(i) * 7.9f, 20.6f + static_cast<float>(i % 3) * 11.2f);
        sprite->setRotation(static_cast<float>(i) * 31.f);
        sprite->setScale(3.1f + static_cast<float>(i % 4), 2.4f);
        sprite->setColor(
            Color(255, static_cast<zk::Uint8>(255 - i * 15), 200, static_cast<zk::Uint8>(255 - i * 9)));
        scene.held.push_back(sprite);
        scene.draws.push_back([sprite](zk::RenderTarget& target) { target.draw(*sprite); });
    }
    return scene;
}

// Fans and strips cannot simply be put end to end, since triangles would then link one shape to
// the next. The single draw expected here needs them taken apart into separate triangles: 7 for
// the fan of 9 vertices, 5 for the strip of 7, 2 for the strip of 4.
Scene fansAndStrips()
{
    Scene scene;
    scene.draws.push_back(drawVertices(scene, colouredVertices(9, 30, 30), zk::TriangleFan));
    scene.draws.push_back(drawVertices(scene, colouredVertices(7, 60, 40), zk::TriangleStrip));
    scene.draws.push_back(drawVertices(scene, colouredVertices(10, 90, 30), zk::TriangleStrip));
    scene.draws.push_back(drawVertices(scene, colouredVertices(4, 40, 60), zk::TriangleStrip));
    scene.draws.push_back(drawVertices(scene, colouredVertices(3, 80, 65), zk::TriangleFan));
    return scene;
}

// Triangles, lines and quads with an incomplete last one, which OpenGL leaves out.
Scene incompletePrimitives()
{
    // In each pair the first draw has vertices left over. Of 7 triangle vertices, 6 make two
    // triangles and one remains; if it were kept when the draws join, it would form a triangle
    // with the next draw's first two and shift all those after it. Likewise 9 quad vertices leave
    // one, and so do 7 line vertices.
    Scene scene;
    scene.draws.push_back(drawVertices(scene, colouredVertices(7, 30, 30), zk::Triangles));
    scene.draws.push_back(drawVertices(scene, colouredVertices(8, 70, 40), zk::Triangles));
    scene.draws.push_back(drawVertices(scene, colouredVertices(9, 30, 60), zk::Quads));
    scene.draws.push_back(drawVertices(scene, colouredVertices(4, 90, 60), zk::Quads));
    scene.draws.push_back(drawVertices(scene, colouredVertices(7, 20, 20), zk::Lines));
    scene.draws.push_back(drawVertices(scene, colouredVertices(6, 100, 20), zk::Lines));
    return scene;
}

// Larger draws join only draws with the same transform: these two turned ones do, the
// moved one after them does not.
Scene transformedFans()
{
    Scene scene;
    zk::Transform turned;
    turned.translate({60, 40}).rotate(17.f).scale({1.3f, 0.8f}).translate({-60, -40});
    // A copy, so the move leaves `turned` as the first two draws need it. With two distinct
    // transforms, the three draws take two OpenGL draws.
    zk::Transform moved = turned;
    moved.translate({5.5f, 3.25f});
    scene.draws.push_back(drawVertices(scene, colouredVertices(9, 40, 35), zk::TriangleFan, turned));
    scene.draws.push_back(drawVertices(scene, colouredVertices(8, 75, 45), zk::TriangleStrip, turned));
    scene.draws.push_back(drawVertices(scene, colouredVertices(9, 50, 50), zk::TriangleFan, moved));
    return scene;
}

// Three circles of radius 14, 17 and 20, each with its own position and angle. Fill and outline
// share one transform and join, but a circle does not join the next, hence three OpenGL draws for
// six parts.
Scene outlinedShapes()
{
    Scene scene;
    for (int i = 0; i < 3; ++i)
    {
        auto circle = std::make_shared<zk::CircleShape>(14.f + static_cast<float>(i) * 3.f, 17);
        circle->setPosition(15.5f + static_cast<float>(i) * 30.f, 20.25f);
        circle->setRotation(static_cast<float>(i) * 12.f);
        circle->setFillColor(Color(40, static_cast<zk::Uint8>(100 + i * 60), 200, 180));
        circle->setOutlineColor(Color(250, 120, 20, 220));
        circle->setOutlineThickness(2.5f);
        scene.held.push_back(circle);
        scene.draws.push_back([circle](zk::RenderTarget& target) { target.draw(*circle); });
    }
    return scene;
}

// Runs of draws that share their state, and draws that break them: another texture,
// another blend mode, none at all.
Scene mixedStates()
{
    Scene scene;
    const auto first = smoothTexture();
    const auto second = smoothTexture();
    scene.held.push_back(first);
    scene.held.push_back(second);
    const std::shared_ptr<zk::Texture> textures[] = {first, first, second, second, first};
    // Read together with the textures above: sprites 0 and 1 share both and join, sprite 2 changes
    // the texture, 3 the blend mode, 4 the texture again. With the untextured strip at the end,
    // six draws take five.
    const zk::BlendMode modes[] = {zk::BlendAlpha, zk::BlendAlpha, zk::BlendAlpha, zk::BlendAdd, zk::BlendAdd};
    for (int i = 0; i < 5; ++i)
    {
        auto sprite = std::make_shared<zk::Sprite>(*textures[i]);
        // Each sprite is 36 x 28 pixels and lies only 15 to the right of and 6 below the one
        // before, so they overlap and a draw sent out of order would change pixels.
        sprite->setPosition(8.5f + static_cast<float>(i) * 15.f, 10.5f + static_cast<float>(i) * 6.f);
        sprite->setScale(9.f, 7.f);
        scene.held.push_back(sprite);
        const zk::BlendMode mode = modes[i];
        scene.draws.push_back([sprite, mode](zk::RenderTarget& target) { target.draw(*sprite, mode); });
    }
    scene.draws.push_back(drawVertices(scene, colouredVertices(4, 60, 60), zk::TriangleStrip));
    return scene;
}

// Sprites through one shader that mixes their texture with a colour of its own.
Scene shadedSprites()
{
    Scene scene;
    auto shader = std::make_shared<zk::Shader>();
    EXPECT_TRUE(shader->loadFromSource("uniform sampler2D picture;\n"
                                       "void main()\n"
                                       "{\n"
                                       "    vec4 texel = texture2D(picture, gl_TexCoord[0].xy);\n"
                                       "    gl_FragColor = vec4(texel.gb, 0.5, texel.a) * gl_Color;\n"
                                       "}\n",
                                       zk::Shader::Fragment));
    // Set once, before any draw: the sampler then follows the texture of the draw itself. Setting
    // a uniform between the draws would split the run that the case expects to be one.
    shader->setUniform("picture", zk::Shader::CurrentTexture);
    const auto texture = smoothTexture();
    scene.held.push_back(shader);
    scene.held.push_back(texture);
    for (int i = 0; i < 6; ++i)
    {
        auto sprite = std::make_shared<zk::Sprite>(*texture);
        sprite->setPosition(6.5f + static_cast<float>(i) * 19.f, 12.25f + static_cast<float>(i % 2) * 30.f);
        sprite->setScale(5.f, 8.f);
        sprite->setRotation(static_cast<float>(i) * 9.f);
        scene.held.push_back(sprite);
        // A plain pointer is enough here because scene.held owns the shader for as long as the
        // draws exist.
        const zk::Shader* used = shader.get();
        scene.draws.push_back([sprite, used](zk::RenderTarget& target) { target.draw(*sprite, used); });
    }
    return scene;
}

// The scene is given as a function, so that it is built inside the test, after the fixture's
// target exists, and not while the cases are being registered.
struct JoinCase
{
    std::string name;
    Scene (*make)();
    std::uint64_t openGlDraws; // what the scene takes when its draws are gathered
};

// GoogleTest finds this by the argument's type and uses it to describe a failing case; without it,
// it would print the struct's raw bytes.
void PrintTo(const JoinCase& c, std::ostream* out)
{
    *out << c.name;
}

class Joining : public ::testing::TestWithParam<JoinCase>
{
protected:
    // Clearing first makes each drawing independent of the one before on the same target. With
    // eachOnItsOwn, the flush after every draw leaves nothing to join; without it, the draws stay
    // gathered until their state changes or the snapshot reads the pixels.
    zk::Image drawn(const Scene& scene, bool eachOnItsOwn)
    {
        target.clear(background);
        for (const Draw& draw : scene.draws)
        {
            draw(target);
            if (eachOnItsOwn)
                target.flush();
        }
        return target.snapshot();
    }

    TestTarget target{128, 96};
};

TEST_P(Joining, GivesThePixelsOfEachDrawOnItsOwn)
{
    const Scene scene = GetParam().make();
    const zk::Image alone = drawn(scene, true);
    // Made after the first drawing, so that the separately sent draws stay out of the count. The
    // snapshot inside drawn() has sent everything by the time the count is read.
    zk::test::GlCallCounter counter;
    const zk::Image joined = drawn(scene, false);
    EXPECT_EQ(counter.count("glDrawArrays"), GetParam().openGlDraws);

    // Fatal, because the loop reads both images by the size of the first.
    ASSERT_EQ(alone.getSize(), joined.getSize());
    int differing = 0;
    int painted = 0;
    for (unsigned int y = 0; y < alone.getSize().y; ++y)
        for (unsigned int x = 0; x < alone.getSize().x; ++x)
        {
            differing += alone.getPixel(x, y) != joined.getPixel(x, y);
            painted += alone.getPixel(x, y) != background;
        }
    EXPECT_EQ(differing, 0);
    // Two empty images would be equal as well. Of the target's 12288 pixels, more than 300 must
    // differ from the background for the comparison to mean something.
    EXPECT_GT(painted, 300) << "the scene is to cover a good part of the target";
}

INSTANTIATE_TEST_SUITE_P(Scenes, Joining,
                         ::testing::Values(JoinCase{"TurnedTintedSprites", &turnedSprites, 1},
                                           JoinCase{"FansAndStrips", &fansAndStrips, 1},
                                           // triangles, quads, lines
                                           JoinCase{"IncompletePrimitives", &incompletePrimitives, 3},
                                           JoinCase{"TransformedFans", &transformedFans, 2},
                                           JoinCase{"MixedStates", &mixedStates, 5},
                                           JoinCase{"ShadedSprites", &shadedSprites, 1},
                                           // each fill with its outline
                                           JoinCase{"OutlinedShapes", &outlinedShapes, 3}),
                         [](const auto& info) { return info.param.name; });

// A quad over the whole target, as a triangle strip.
std::vector<Vertex> quadOver(float left, float top, float width, float height, const Color& colour)
{
    // Top left, bottom left, top right, bottom right: the strip's two triangles share the diagonal
    // between the middle two. For (24, 10, 16, 10) the corners run from (24, 10) to (40, 20).
    return {Vertex({left, top}, colour), Vertex({left, top + height}, colour), Vertex({left + width, top}, colour),
            Vertex({left + width, top + height}, colour)};
}

void draw(zk::RenderTarget& target, const std::vector<Vertex>& quad)
{
    target.draw(quad.data(), quad.size(), zk::TriangleStrip);
}

// The program's own calls: the left half of the target cleared blue.
void clearLeftHalfBlue(int width, int height)
{
    // glClear respects the scissor box, so only the left half is cleared. glScissor counts from
    // the bottom, which makes no difference at full height. The test is switched off again, or the
    // draws that follow would be clipped to the same half.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, width / 2, height);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

struct TakeBackCase
{
    std::string name;
    void (*takeBack)(TestTarget&);
};

void PrintTo(const TakeBackCase& c, std::ostream* out)
{
    *out << c.name;
}

class OwnOpenGlCalls : public ::testing::TestWithParam<TakeBackCase>
{
};

// Red over everything, the program's blue over the left half, a green band across the
// middle: each lands in the order the program made it.
TEST_P(OwnOpenGlCalls, LandBetweenTheDrawsAroundThem)
{
    // The band spans x 24 to 40 and so crosses the edge of the blue at 32. The pixels checked are
    // the blue half outside the band, the red half outside it, and the band on either side of the
    // edge.
    TestTarget target(64, 48);
    target.clear(background);
    draw(target, quadOver(0, 0, 64, 48, red));
    GetParam().takeBack(target);
    clearLeftHalfBlue(64, 48);
    draw(target, quadOver(24, 10, 16, 10, green));
    EXPECT_EQ(target.pixel(10, 30), blue) << "the red draw came after the program's calls";
    EXPECT_EQ(target.pixel(50, 30), red);
    EXPECT_EQ(target.pixel(28, 15), green);
    EXPECT_EQ(target.pixel(36, 15), green);
}

INSTANTIATE_TEST_SUITE_P(Ways, OwnOpenGlCalls,
                         ::testing::Values(TakeBackCase{"SetActive",
                                                        [](TestTarget& target) { target.setActive(true); }},
                                           TakeBackCase{"Flush", [](TestTarget& target) { target.flush(); }}),
                         [](const auto& info) { return info.param.name; });

// A render window activated as a plain Window, the way code that knows only windows
// takes its context.
TEST(OwnOpenGlCalls, LandInOrderAfterTheWindowIsActivated)
{
    zk::RenderWindow window(zk::VideoMode(64, 48), "zk own calls", zk::Style::None);
    window.clear(background);
    draw(window, quadOver(0, 0, 64, 48, red));
    // Called through the base class, so an overload that only RenderWindow offers would not be
    // chosen; the gathered red quad must still be sent here.
    static_cast<zk::Window&>(window).setActive(true);
    clearLeftHalfBlue(64, 48);
    draw(window, quadOver(24, 10, 16, 10, green));
    const zk::Image shown = window.capture();
    EXPECT_EQ(shown.getPixel(10, 30), blue) << "the red draw came after the program's calls";
    EXPECT_EQ(shown.getPixel(50, 30), red);
    EXPECT_EQ(shown.getPixel(28, 15), green);
}

// Reading a window's pixels back, by capture or into a texture made before the draws,
// finds what was drawn before sent.
struct ReadBackCase
{
    std::string name;
    // Both ways share one signature, so Capture is handed a texture that it ignores.
    zk::Image (*read)(zk::RenderWindow&, zk::Texture&);
};

void PrintTo(const ReadBackCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReadBack : public ::testing::TestWithParam<ReadBackCase>
{
};

TEST_P(ReadBack, FindsTheDrawsBeforeIt)
{
    zk::RenderWindow window(zk::VideoMode(32, 16), "zk read back", zk::Style::None);
    zk::Texture texture;
    // Created before anything is drawn, so that creating it cannot be what sends the draws.
    ASSERT_TRUE(texture.create(32, 16));
    window.clear(background);
    draw(window, quadOver(0, 0, 16, 16, red));
    draw(window, quadOver(16, 0, 16, 16, green));
    const zk::Image shown = GetParam().read(window, texture);
    ASSERT_EQ(shown.getSize(), zk::Vector2u(32, 16));
    EXPECT_EQ(shown.getPixel(4, 8), red);
    EXPECT_EQ(shown.getPixel(20, 8), green);
}

INSTANTIATE_TEST_SUITE_P(Ways, ReadBack,
                         ::testing::Values(ReadBackCase{"Capture", [](zk::RenderWindow& window,
                                                                      zk::Texture&) { return window.capture(); }},
                                           ReadBackCase{"IntoATexture",
                                                        [](zk::RenderWindow& window, zk::Texture& texture) {
                                                            // The window's pixels are copied at this call, so
                                                            // the draws must be sent before it; sending them at
                                                            // copyToImage would be too late.
                                                            texture.update(window);
                                                            return texture.copyToImage();
                                                        }}),
                         [](const auto& info) { return info.param.name; });

// What changes between two draws that could otherwise join: each draw shows the state
// at its own time.
class SentBefore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(texture.create(2, 2));
        fillTexture(red);
        target.clear(background);
    }

    // Overwrites the texels of the same texture object, so a second draw with it looks joinable to
    // the first although the pixels differ. All four texels are equal, so it does not matter where
    // a sprite samples.
    void fillTexture(const Color& colour)
    {
        const std::vector<Color> texels(4, colour);
        texture.update(&texels[0].r, 2, 2, 0, 0);
    }

    // A sprite of the texture, 8 x 8, at (x, 4).
    void drawSpriteAt(float x)
    {
        // The sprite is gone when this returns, while its draw may still be waiting; what is
        // gathered must not depend on the sprite.
        zk::Sprite sprite(texture);
        sprite.setScale(4, 4);
        sprite.setPosition(x, 4);
        target.draw(sprite);
    }

    TestTarget target{32, 16};
    zk::Texture texture;
};

// If both sprites were sent together at the first pixel read, the left one would show green too.
TEST_F(SentBefore, TheTexturesPixelsChange)
{
    drawSpriteAt(0);
    fillTexture(green);
    drawSpriteAt(16);
    EXPECT_EQ(target.pixel(4, 8), red);
    EXPECT_EQ(target.pixel(20, 8), green);
}

TEST_F(SentBefore, TheTextureIsDestroyed)
{
    drawSpriteAt(0);
    // The sprite's draw has not been read back yet. Had it waited for the read below, it would
    // have sampled a texture that no longer exists.
    texture = zk::Texture();
    EXPECT_EQ(target.pixel(4, 8), red);
}

TEST_F(SentBefore, AUniformOfTheirShaderChanges)
{
    zk::Shader shader;
    ASSERT_TRUE(shader.loadFromSource("uniform vec4 colour;\nvoid main() { gl_FragColor = colour; }",
                                      zk::Shader::Fragment));
    // The shader ignores the vertex colour, so red in the result would mean that the shader was
    // not used. Sent late, both quads would take the second value and the left one would be green.
    const std::vector<Vertex> left = quadOver(0, 0, 16, 16, red);
    const std::vector<Vertex> right = quadOver(16, 0, 16, 16, red);
    shader.setUniform("colour", zk::Glsl::Vec4(0, 0, 1, 1));
    target.draw(left.data(), left.size(), zk::TriangleStrip, &shader);
    shader.setUniform("colour", zk::Glsl::Vec4(0, 1, 0, 1));
    target.draw(right.data(), right.size(), zk::TriangleStrip, &shader);
    EXPECT_EQ(target.pixel(4, 8), blue);
    EXPECT_EQ(target.pixel(20, 8), green);
}

// A shader that paints every pixel one colour.
void loadPaint(zk::Shader& shader, const char* colour)
{
    ASSERT_TRUE(shader.loadFromSource(std::string("void main() { gl_FragColor = vec4(") + colour + "); }",
                                      zk::Shader::Fragment));
}

TEST_F(SentBefore, AnotherShaderOrNoneFollows)
{
    zk::Shader paintBlue;
    zk::Shader paintGreen;
    loadPaint(paintBlue, "0.0, 0.0, 1.0, 1.0");
    loadPaint(paintGreen, "0.0, 1.0, 0.0, 1.0");
    // The order covers a shader followed by none, none followed by a shader, one shader straight
    // after another, and a return to an earlier one. Each quad is 8 wide and is checked in its
    // middle, at x = 8 * i + 4.
    const zk::Shader* const shaders[] = {&paintBlue, nullptr, &paintGreen, &paintBlue};
    for (int i = 0; i < 4; ++i)
    {
        const std::vector<Vertex> quad = quadOver(static_cast<float>(i) * 8, 0, 8, 16, red);
        target.draw(quad.data(), quad.size(), zk::TriangleStrip, shaders[i]);
    }
    EXPECT_EQ(target.pixel(4, 8), blue);
    EXPECT_EQ(target.pixel(12, 8), red) << "drawn through the shader before it";
    EXPECT_EQ(target.pixel(20, 8), green);
    EXPECT_EQ(target.pixel(28, 8), blue);
}

// The quads themselves have no texture; only the shader's uniform names one. Comparing the
// textures of the two draws would therefore not show that they differ.
TEST_F(SentBefore, ATextureOfTheirShaderChanges)
{
    zk::Shader shader;
    ASSERT_TRUE(shader.loadFromSource("uniform sampler2D picture;\n"
                                      "void main() { gl_FragColor = texture2D(picture, vec2(0.5, 0.5)); }",
                                      zk::Shader::Fragment));
    zk::Texture other;
    ASSERT_TRUE(other.create(2, 2));
    const std::vector<Color> texels(4, green);
    other.update(&texels[0].r, 2, 2, 0, 0);
    const std::vector<Vertex> left = quadOver(0, 0, 16, 16, red);
    const std::vector<Vertex> right = quadOver(16, 0, 16, 16, red);
    shader.setUniform("picture", texture);
    target.draw(left.data(), left.size(), zk::TriangleStrip, &shader);
    shader.setUniform("picture", other);
    target.draw(right.data(), right.size(), zk::TriangleStrip, &shader);
    EXPECT_EQ(target.pixel(4, 8), red);
    EXPECT_EQ(target.pixel(20, 8), green);
}

TEST_F(SentBefore, TheViewChanges)
{
    drawSpriteAt(0);
    zk::View moved = target.getDefaultView();
    // Moving the view left by 16 shifts what it shows right by 16: the second sprite, again at x =
    // 0, covers pixels 16 to 24. If the first were sent with the new view, pixel (4, 8) would be
    // left as background.
    moved.move(-16, 0);
    target.setView(moved);
    drawSpriteAt(0);
    EXPECT_EQ(target.pixel(4, 8), red);
    EXPECT_EQ(target.pixel(20, 8), red);
    EXPECT_EQ(target.pixel(12, 8), background);
}

// A sprite sent only at the read would come out red on top of the blue.
TEST_F(SentBefore, TheTargetIsCleared)
{
    drawSpriteAt(0);
    target.clear(blue);
    EXPECT_EQ(target.pixel(4, 8), blue);
}

// In a window's own context, through a framebuffer of its own: the draws gathered for
// the window go to the window's framebuffer, not to the render texture's.
TEST(SentBeforeTheRenderTexture, InTheSameContextIsDrawnInto)
{
    zk::RenderWindow window(zk::VideoMode(32, 16), "zk gathered", zk::Style::None);
    window.clear(background);
    // The two quads cover opposite halves, so a draw that went to the wrong framebuffer would show
    // in a half that has to stay background. This one is still waiting when the render texture is
    // created and cleared.
    draw(window, quadOver(0, 0, 16, 16, red));
    zk::RenderTexture offscreen;
    ASSERT_TRUE(offscreen.create(32, 16));
    offscreen.clear(background);
    draw(offscreen, quadOver(16, 0, 16, 16, green));
    offscreen.display();
    const zk::Image drawnThere = offscreen.getTexture().copyToImage();
    EXPECT_EQ(drawnThere.getPixel(4, 8), background) << "the window's quad went into the render texture";
    EXPECT_EQ(drawnThere.getPixel(20, 8), green);
    const zk::Image shown = window.capture();
    EXPECT_EQ(shown.getPixel(4, 8), red);
    EXPECT_EQ(shown.getPixel(20, 8), background);
}

// Two joinable draws are waiting in the render texture when it is displayed; both must be in its
// texture afterwards, with no other read to send them.
TEST_F(SentBefore, ARenderTextureIsDisplayed)
{
    zk::RenderTexture offscreen;
    ASSERT_TRUE(offscreen.create(32, 16));
    offscreen.clear(background);
    draw(offscreen, quadOver(0, 0, 16, 16, green));
    draw(offscreen, quadOver(16, 0, 16, 16, blue));
    offscreen.display();
    const zk::Image drawn = offscreen.getTexture().copyToImage();
    EXPECT_EQ(drawn.getPixel(4, 8), green);
    EXPECT_EQ(drawn.getPixel(20, 8), blue);
}

TEST_F(SentBefore, AnotherTargetIsDrawnInto)
{
    TestTarget other(32, 16);
    // Left waiting while the other target is cleared and drawn into. The other target is read
    // first, so that reading this one cannot be what put the sprite in its place.
    drawSpriteAt(0);
    other.clear(background);
    draw(other, quadOver(0, 0, 32, 16, green));
    EXPECT_EQ(other.pixel(4, 8), green);
    EXPECT_EQ(target.pixel(4, 8), red);
    EXPECT_EQ(target.pixel(20, 8), background);
}
} // namespace
