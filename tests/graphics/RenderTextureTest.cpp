// Render textures on real contexts, their pixels read back: drawn into and drawn from
// render windows, in one context and in several, on another thread, each of the ways a
// driver may offer: framebuffer objects of the extension, of the core, or none (an
// offscreen context of the render texture's own, in a pixel buffer or a hidden window).
#include "graphics/DrawingSupport.hpp"
#include "FramebufferRegistry.hpp"
#include "GlSetup.hpp"
#include "gl/GlFunctions.hpp"
#include "gl/WglFunctions.hpp"

#include "support/ErrCapture.hpp"
#include "support/GlCallCounter.hpp"

#include <zk/ActiveContext.hpp>
#include <zk/ContextGuard.hpp>
#include <zk/Image.hpp>
#include <zk/RenderTexture.hpp>
#include <zk/RenderWindow.hpp>
#include <zk/Sprite.hpp>
#include <zk/Texture.hpp>

#include <gtest/gtest.h>

#include <windows.h>

#include <GL/gl.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using zk::Color;
using zk::test::expectPixels;
using zk::test::Probe;

const Color black(0, 0, 0, 255);
const Color red(255, 0, 0, 255);
const Color green(0, 255, 0, 255);
const Color blue(0, 0, 255, 255);
const Color white(255, 255, 255, 255);

// A render window on a hidden popup of the test's own: activated as any render window
// is, with its own framebuffer bound, and read back with capture() before display.
class Surface
{
public:
    Surface(int width, int height)
        : m_handle(CreateWindowExA(0, "STATIC", "zk render texture test", WS_POPUP, 0, 0, width, height, nullptr,
                                   nullptr, GetModuleHandleW(nullptr), nullptr)),
          m_window(std::make_unique<zk::RenderWindow>(zk::WindowHandle(m_handle)))
    {
    }
    ~Surface()
    {
        m_window.reset();
        DestroyWindow(m_handle);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    zk::RenderWindow& window() { return *m_window; }

    /// The id of the window's context, which is current afterwards.
    zk::Uint64 contextId()
    {
        m_window->setActive(true);
        return zk::ActiveContext::currentId();
    }

private:
    HWND m_handle;
    std::unique_ptr<zk::RenderWindow> m_window;
};

// Corners of a rectangle as a quad, in one colour.
std::vector<zk::Vertex> rectangle(float left, float top, float width, float height, Color colour)
{
    return {zk::Vertex({left, top}, colour), zk::Vertex({left + width, top}, colour),
            zk::Vertex({left + width, top + height}, colour), zk::Vertex({left, top + height}, colour)};
}

void drawRectangle(zk::RenderTarget& target, float left, float top, float width, float height, Color colour)
{
    const std::vector<zk::Vertex> quad = rectangle(left, top, width, height, colour);
    target.draw(quad.data(), quad.size(), zk::Quads);
}

// 2 x 2: red, green on top; blue, white below.
void fillCorners(zk::Texture& texture)
{
    const Color pixels[] = {red, green, blue, white};
    ASSERT_TRUE(texture.create(2, 2));
    texture.update(&pixels[0].r);
}

// Which family of framebuffer objects the driver seems to have, set for one test: the
// loader's flags say what the driver lists, and everything that asks reads them. Without
// framebuffers a render texture draws into a pixel buffer, or into a hidden window where
// the driver has no pixel buffers either.
enum class Path
{
    Extension,
    Core,
    PixelBuffer,
    HiddenWindow
};

std::string nameOf(Path path)
{
    switch (path)
    {
        case Path::Extension: return "Extension";
        case Path::Core: return "Core";
        case Path::PixelBuffer: return "PixelBuffer";
        default: return "HiddenWindow";
    }
}

class DriverFramebuffers
{
public:
    explicit DriverFramebuffers(Path path)
    {
        {
            // The flags are worth saving once they are loaded.
            zk::ContextGuard guard;
            zk::priv::ensureGlLoaded();
        }
        m_saved = {zk::priv::GLFLAG_EXT_framebuffer_object, zk::priv::GLFLAG_ARB_framebuffer_object,
                   zk::priv::GLFLAG_VERSION_3_0, zk::priv::WGLFLAG_ARB_pbuffer};
        zk::priv::GLFLAG_EXT_framebuffer_object = path == Path::Extension;
        zk::priv::GLFLAG_ARB_framebuffer_object = path == Path::Core;
        zk::priv::GLFLAG_VERSION_3_0 = path == Path::Core;
        zk::priv::WGLFLAG_ARB_pbuffer = path == Path::HiddenWindow ? 0 : m_saved[3];
    }
    ~DriverFramebuffers()
    {
        zk::priv::GLFLAG_EXT_framebuffer_object = m_saved[0];
        zk::priv::GLFLAG_ARB_framebuffer_object = m_saved[1];
        zk::priv::GLFLAG_VERSION_3_0 = m_saved[2];
        zk::priv::WGLFLAG_ARB_pbuffer = m_saved[3];
    }
    DriverFramebuffers(const DriverFramebuffers&) = delete;
    DriverFramebuffers& operator=(const DriverFramebuffers&) = delete;

private:
    std::vector<int> m_saved;
};

class EveryPath : public ::testing::TestWithParam<Path>
{
protected:
    EveryPath() : m_framebuffers(GetParam()) {}

    bool usesFramebuffers() const { return GetParam() == Path::Extension || GetParam() == Path::Core; }

private:
    DriverFramebuffers m_framebuffers;
};

INSTANTIATE_TEST_SUITE_P(Drivers, EveryPath,
                         ::testing::Values(Path::Extension, Path::Core, Path::PixelBuffer, Path::HiddenWindow),
                         [](const auto& info) { return nameOf(info.param); });

// The corners texture ten times its size fills a 20 x 20 render texture.
void drawCorners(zk::RenderTexture& target)
{
    zk::Texture corners;
    fillCorners(corners);
    zk::Sprite sprite(corners);
    sprite.setScale({10, 10});
    target.clear(black);
    target.draw(sprite);
    target.display();
}

const std::vector<Probe> cornersProbes = {{0, 0, red}, {19, 0, green}, {0, 19, blue}, {19, 19, white}};

TEST_P(EveryPath, ASpriteDrawnIntoItAndItsTextureDrawnToAWindowAreRightSideUp)
{
    Surface surface(40, 30);
    zk::RenderTexture target;
    ASSERT_TRUE(target.create(20, 20));
    drawCorners(target);
    EXPECT_EQ(target.getTexture().getSize(), zk::Vector2u(20, 20));
    expectPixels(target.getTexture().copyToImage(), cornersProbes, 0, "the texture");

    zk::RenderWindow& window = surface.window();
    window.clear(black);
    zk::Sprite shown(target.getTexture());
    shown.setPosition({10, 5});
    window.draw(shown);
    expectPixels(window.capture(),
                 {{10, 5, red},
                  {29, 5, green},
                  {10, 24, blue},
                  {29, 24, white},
                  {9, 5, black},
                  {10, 4, black},
                  {30, 24, black},
                  {29, 25, black}},
                 0, "the window");
}

// With framebuffers a render texture draws in the context it finds, without a change of
// context; without, in its own.
TEST_P(EveryPath, DrawsInTheWindowsContextOnlyThroughFramebuffers)
{
    Surface surface(8, 8);
    const zk::Uint64 windowContext = surface.contextId();
    zk::RenderTexture target;
    ASSERT_TRUE(target.create(8, 8));
    EXPECT_EQ(zk::ActiveContext::currentId(), windowContext) << "the creation left another context current";
    zk::test::GlCallCounter counter;
    target.clear(red);
    target.display();
    if (usesFramebuffers())
        EXPECT_EQ(zk::ActiveContext::currentId(), windowContext);
    else
        EXPECT_NE(zk::ActiveContext::currentId(), windowContext);
    const bool core = GetParam() == Path::Core;
    EXPECT_EQ(counter.count("glBindFramebufferEXT") != 0, GetParam() == Path::Extension);
    EXPECT_EQ(counter.count("glBindFramebuffer") != 0, core);
    EXPECT_EQ(counter.count("glGenFramebuffers") + counter.count("glGenFramebuffersEXT"),
              usesFramebuffers() ? 1u : 0u);
}

// A render texture drawn into in one window's context and then in another's: each has
// framebuffers of its own there, and both see the same texture.
TEST_P(EveryPath, DrawnIntoFromTwoWindowsContextsShowsBothDrawingsInBoth)
{
    Surface left(30, 20);
    Surface right(30, 20);
    zk::RenderTexture target;
    ASSERT_TRUE(target.create(20, 10));
    const std::size_t framebuffers = zk::priv::FramebufferRegistry::instance().size();

    left.window().setActive(true);
    target.clear(red);
    drawRectangle(target, 0, 0, 10, 10, green);
    target.display();
    right.window().setActive(true);
    drawRectangle(target, 10, 0, 10, 10, blue);
    target.display();
    EXPECT_EQ(zk::priv::FramebufferRegistry::instance().size(), framebuffers + (usesFramebuffers() ? 2 : 0));

    const std::vector<Probe> probes = {{5, 5, green}, {14, 5, blue}, {25, 5, black}};
    expectPixels(target.getTexture().copyToImage(), {{0, 0, green}, {19, 9, blue}}, 0, "the texture");
    for (Surface* surface : {&left, &right})
    {
        surface->window().clear(black);
        surface->window().draw(zk::Sprite(target.getTexture()));
        expectPixels(surface->window().capture(), probes, 0,
                     surface == &left ? "the left window" : "the right window");
    }
}

// The rules that make sharing a context safe: a window that draws after a render
// texture in its context binds its own framebuffer again, and a render texture's
// texture drawn into a window is not left bound where it may be drawn into next.
TEST_P(EveryPath, AWindowDrawingAfterItInTheSameContextDrawsIntoTheWindow)
{
    Surface surface(30, 20);
    zk::RenderWindow& window = surface.window();
    zk::RenderTexture target;
    ASSERT_TRUE(target.create(20, 10));
    zk::Texture corners;
    fillCorners(corners);
    zk::Sprite cornersSprite(corners);

    window.clear(blue);
    window.draw(cornersSprite);
    target.clear(red);
    target.display();
    // The same texture as before: a clear elsewhere in the context unbinds, so the
    // window must bind it again.
    window.draw(cornersSprite);
    drawRectangle(window, 20, 10, 5, 5, white);
    expectPixels(window.capture(), {{0, 0, red}, {1, 1, white}, {22, 12, white}, {28, 18, blue}}, 0, "the window");
    expectPixels(target.getTexture().copyToImage(), {{0, 0, red}, {12, 2, red}, {19, 9, red}}, 0,
                 "the render texture");

    window.draw(zk::Sprite(target.getTexture()));
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    if (usesFramebuffers())
    {
        EXPECT_EQ(bound, 0) << "a texture attached to a framebuffer stays bound";
    }
    drawRectangle(target, 0, 0, 20, 10, green);
    target.display();
    expectPixels(target.getTexture().copyToImage(), {{0, 0, green}, {19, 9, green}}, 0, "the render texture");
}

// Drawn into on a thread that has no context of its own, and drawn from this one.
TEST_P(EveryPath, DrawnIntoOnAThreadWithoutAContextIsDrawnFromAnother)
{
    Surface surface(20, 10);
    zk::RenderTexture target;
    ASSERT_TRUE(target.create(20, 10));
    zk::Uint64 threadContext = 0;
    bool released = false;
    std::thread painter([&] {
        target.clear(red);
        drawRectangle(target, 10, 0, 10, 10, green);
        target.display();
        threadContext = zk::ActiveContext::currentId();
        // One thread at a time: the render texture's context is let go of.
        target.setActive(false);
        released = zk::ActiveContext::currentId() == 0;
    });
    painter.join();
    EXPECT_NE(threadContext, 0u);
    EXPECT_NE(threadContext, surface.contextId());
    EXPECT_TRUE(released) << "the thread still has the render texture's context";

    zk::RenderWindow& window = surface.window();
    window.clear(black);
    window.draw(zk::Sprite(target.getTexture()));
    expectPixels(window.capture(), {{0, 0, red}, {9, 9, red}, {10, 0, green}, {19, 9, green}}, 0, "the window");

    drawRectangle(target, 0, 0, 10, 10, blue);
    target.display();
    window.clear(black);
    window.draw(zk::Sprite(target.getTexture()));
    expectPixels(window.capture(), {{0, 0, blue}, {10, 0, green}}, 0, "the window after drawing here");
}

TEST_P(EveryPath, HasTheDepthAndStencilBuffersAskedFor)
{
    zk::RenderTexture target;
    ASSERT_TRUE(target.create(16, 16, zk::ContextSettings(24, 8)));
    ASSERT_TRUE(target.setActive(true));
    GLint depth = 0;
    GLint stencil = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    EXPECT_GE(depth, 24);
    EXPECT_GE(stencil, 8);

    zk::RenderTexture plain;
    ASSERT_TRUE(plain.create(16, 16));
    ASSERT_TRUE(plain.setActive(true));
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    if (usesFramebuffers())
    {
        EXPECT_EQ(depth, 0);
    }
}

// Columns of black and white, one pixel each, drawn at an eighth of their size without
// smoothing: level 0 gives one of the two, the mipmap their average.
TEST_P(EveryPath, AMipmapIsMadeFromWhatWasDisplayedAndDroppedByTheNextDisplay)
{
    Surface surface(8, 8);
    zk::RenderTexture target;
    ASSERT_TRUE(target.create(64, 64));
    target.clear(black);
    for (int x = 1; x < 64; x += 2)
        drawRectangle(target, static_cast<float>(x), 0, 1, 64, white);
    target.display();
    zk::test::ErrCapture err;
    const bool made = target.generateMipmap();
    EXPECT_EQ(made, usesFramebuffers());
    if (!made)
    {
        EXPECT_EQ(err.text(), "Failed to generate a mipmap: the driver has no framebuffer objects\n");
        return;
    }

    zk::Sprite small(target.getTexture());
    small.setScale({0.125f, 0.125f});
    zk::RenderWindow& window = surface.window();
    window.clear(black);
    window.draw(small);
    const Color averaged = window.capture().getPixel(4, 4);
    EXPECT_NEAR(averaged.r, 128, 8);

    target.display();
    window.clear(black);
    window.draw(small);
    const Color sampled = window.capture().getPixel(4, 4);
    EXPECT_TRUE(sampled.r < 40 || sampled.r > 215)
        << "the mipmap of other contents was used: " << ::testing::PrintToString(sampled);
}

TEST_P(EveryPath, ThatCannotBeMadeDrawsNothingAndSaysWhy)
{
    zk::test::ErrCapture err;
    zk::RenderTexture target;
    EXPECT_FALSE(target.setActive(true));
    EXPECT_FALSE(target.create(0, 5));
    EXPECT_EQ(err.text(), "Failed to create texture, invalid size (0x5)\n");
    EXPECT_FALSE(target.setActive(true));
    target.clear(red);
    drawRectangle(target, 0, 0, 4, 4, white);
    target.display();
    EXPECT_EQ(target.getSize(), zk::Vector2u(0, 0));

    ASSERT_TRUE(target.create(4, 4));
    target.clear(red);
    target.display();
    EXPECT_EQ(target.getTexture().copyToImage().getPixel(3, 3), red);
}

class WithFramebuffers : public ::testing::TestWithParam<Path>
{
protected:
    WithFramebuffers() : m_framebuffers(GetParam()) {}

private:
    DriverFramebuffers m_framebuffers;
};

INSTANTIATE_TEST_SUITE_P(Drivers, WithFramebuffers, ::testing::Values(Path::Extension, Path::Core),
                         [](const auto& info) { return nameOf(info.param); });

// The pixels that a diagonal edge crosses: blends of both sides when multisampled (and
// resolved on display), one side or the other when not.
TEST_P(WithFramebuffers, MultisamplingSmoothsEdgesOnceDisplayed)
{
    for (unsigned int samples : {0u, 4u})
    {
        zk::RenderTexture target;
        ASSERT_TRUE(target.create(32, 32, zk::ContextSettings(0, 0, samples)));
        target.clear(black);
        const zk::Vertex triangle[] = {{{0, 0}, white}, {{32, 0}, white}, {{0, 32}, white}};
        target.draw(triangle, 3, zk::Triangles);
        target.display();
        const zk::Image image = target.getTexture().copyToImage();
        int blended = 0;
        for (unsigned int x = 0; x < 32; ++x)
        {
            const zk::Uint8 value = image.getPixel(x, 31 - x).r;
            blended += value > 10 && value < 245 ? 1 : 0;
        }
        if (samples)
            EXPECT_GT(blended, 16) << "with " << samples << " samples";
        else
            EXPECT_EQ(blended, 0);
        EXPECT_EQ(image.getPixel(2, 2), white);
        EXPECT_EQ(image.getPixel(29, 29), black);
    }
}

// Drawn linear, kept sRGB-encoded, read back linear again by a draw of the texture.
TEST_P(WithFramebuffers, WithSrgbEncodesWhatIsDrawnAndDecodesItWhenDrawn)
{
    Surface surface(8, 8);
    zk::RenderTexture target;
    ASSERT_TRUE(target.create(8, 8, zk::ContextSettings(0, 0, 0, 1, 1, zk::ContextSettings::None, true)));
    if (!target.getTexture().isSrgb())
        GTEST_SKIP() << "the driver has no sRGB textures";
    EXPECT_TRUE(target.isSrgb());
    const Color grey(128, 128, 128, 255);
    target.clear(black);
    drawRectangle(target, 0, 0, 8, 8, grey);
    target.display();
    EXPECT_NEAR(target.getTexture().copyToImage().getPixel(4, 4).r, 188, 2);
    surface.window().clear(black);
    surface.window().draw(zk::Sprite(target.getTexture()));
    EXPECT_NEAR(surface.window().capture().getPixel(4, 4).r, 128, 2);

    zk::RenderTexture plain;
    ASSERT_TRUE(plain.create(8, 8));
    EXPECT_FALSE(plain.isSrgb());
}

// Framebuffers can only be deleted in their own context: those of other contexts wait
// for it, and go with it.
TEST_P(WithFramebuffers, FramebuffersOfOtherContextsAreDeletedThereOrGoWithTheirContext)
{
    zk::priv::FramebufferRegistry& registry = zk::priv::FramebufferRegistry::instance();
    const std::size_t before = registry.size();
    const std::string deletions = GetParam() == Path::Core ? "glDeleteFramebuffers" : "glDeleteFramebuffersEXT";
    Surface here(8, 8);
    std::optional<Surface> there(std::in_place, 8, 8);
    auto target = std::make_unique<zk::RenderTexture>();
    ASSERT_TRUE(target->create(8, 8));
    here.window().setActive(true);
    target->clear(red);
    there->window().setActive(true);
    target->clear(green);
    EXPECT_EQ(registry.size(), before + 2);

    here.window().setActive(true);
    {
        zk::test::GlCallCounter counter;
        target.reset();
        EXPECT_EQ(counter.count(deletions), 1u) << "only those of the context current here";
    }
    EXPECT_EQ(registry.size(), before + 1);

    zk::RenderTexture next;
    ASSERT_TRUE(next.create(8, 8));
    there->window().setActive(true);
    {
        zk::test::GlCallCounter counter;
        next.clear(blue);
        EXPECT_EQ(counter.count(deletions), 1u) << "what the first left in the other context";
    }
    EXPECT_EQ(registry.size(), before + 1) << "the second's own";
    there.reset();
    EXPECT_EQ(registry.size(), before);
}
} // namespace
