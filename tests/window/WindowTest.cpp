// Window: a platform window with its own OpenGL context, on a created window and on a
// panel of a plain Win32 host, with real pixels read back.
#include "window/WindowTestHost.hpp"
#include "support/ErrCapture.hpp"

#include <zk/Clock.hpp>
#include <zk/Window.hpp>

#include <gtest/gtest.h>

#include <windows.h>

#include <GL/gl.h>

#include <memory>
#include <vector>

namespace
{
// Records, at each onCreate, whether the window's context could be made current.
class HookedWindow : public zk::Window
{
public:
    std::vector<bool> contextAtCreate;

protected:
    void onCreate() override { contextAtCreate.push_back(getSettings().versionMajor >= 2 && setActive(true)); }
};

// Clears the current context's back buffer and reads the pixel in the middle back.
unsigned int clearAndRead(float red, float green, float blue, const zk::Vector2u& size)
{
    glClearColor(red, green, blue, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(static_cast<GLint>(size.x / 2), static_cast<GLint>(size.y / 2), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixel);
    return (pixel[0] << 16) | (pixel[1] << 8) | pixel[2];
}

TEST(Window, ClosedWindowHasDefaultSettingsAndCannotBeActivated)
{
    zk::test::ErrCapture err;
    zk::Window window;
    EXPECT_FALSE(window.setActive(true));
    const zk::ContextSettings& settings = window.getSettings();
    EXPECT_EQ(settings.versionMajor, 1u);
    EXPECT_EQ(settings.versionMinor, 1u);
    EXPECT_EQ(settings.depthBits + settings.stencilBits + settings.aaLevel + settings.profileFlags, 0u);
    EXPECT_FALSE(settings.srgb);
    window.display();
    EXPECT_EQ(err.text(), "");
}

TEST(Window, CreatedWindowDrawsThroughItsOwnContext)
{
    zk::test::ErrCapture err;
    HookedWindow window;
    window.create(zk::VideoMode(160, 120), "zk window test", zk::Style::None);
    ASSERT_TRUE(window.isOpen());
    EXPECT_EQ(window.contextAtCreate, std::vector<bool>{true});
    ASSERT_TRUE(window.setActive(true));
    EXPECT_GE(window.getSettings().versionMajor, 2u);
    EXPECT_EQ(clearAndRead(1.f, 0.f, 0.f, window.getSize()), 0xFF0000u);
    window.display();
    EXPECT_EQ(err.text(), "");
}

TEST(Window, AttachedPanelGetsAContextAndOnCreateTwice)
{
    zk::test::TestHost host;
    zk::test::ErrCapture err;
    {
        HookedWindow window;
        window.create(zk::WindowHandle(host.panel()));
        // Once while only the platform window exists, once with the context.
        EXPECT_EQ(window.contextAtCreate, (std::vector<bool>{false, true}));
        EXPECT_EQ(window.getSize(), zk::Vector2u(zk::test::TestHost::panelWidth, zk::test::TestHost::panelHeight));
        ASSERT_TRUE(window.setActive(true));
        EXPECT_EQ(clearAndRead(0.f, 0.f, 1.f, window.getSize()), 0x0000FFu);
        window.display();
        window.close();
        EXPECT_FALSE(window.setActive(true));
    }
    EXPECT_TRUE(IsWindow(host.panel()));
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(host.panel(), GWLP_WNDPROC)),
              zk::test::TestHost::panelProcedure());
    EXPECT_EQ(err.text(), "");
}

// The host may destroy its panel while the library window on it still has a context:
// presenting and closing afterwards must not touch the dead window.
TEST(Window, APanelDestroyedByItsHostFirstCanStillBeClosed)
{
    auto host = std::make_unique<zk::test::TestHost>();
    const zk::test::ErrCapture quiet;
    zk::Window window;
    window.create(zk::WindowHandle(host->panel()));
    ASSERT_TRUE(window.setActive(true));
    host.reset();
    window.display();
    window.close();
    EXPECT_FALSE(window.isOpen());
    EXPECT_FALSE(window.setActive(true));
    // Whether the system still lets the dead window's context be made current is its
    // own affair: the lines written, if any, are not the point here.
}

TEST(Window, TwoWindowsOnOneThreadKeepTheirOwnPixels)
{
    zk::Window first;
    zk::Window second;
    first.create(zk::VideoMode(64, 64), "first", zk::Style::None);
    second.create(zk::VideoMode(64, 64), "second", zk::Style::None);
    ASSERT_TRUE(first.setActive(true));
    clearAndRead(0.f, 1.f, 0.f, first.getSize());
    ASSERT_TRUE(second.setActive(true));
    clearAndRead(1.f, 1.f, 0.f, second.getSize());
    ASSERT_TRUE(first.setActive(true));
    unsigned char pixel[4] = {};
    glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 255);
}

TEST(Window, FrameTimeLimitPacesDisplay)
{
    zk::Window window;
    window.create(zk::VideoMode(32, 32), "paced", zk::Style::None);
    window.setFrameTimeLimit(zk::milliseconds(40));
    // The first frame's budget started when the window was created; from the moment a
    // display returns, each frame takes the whole limit.
    window.display();
    const zk::Clock clock;
    window.display();
    window.display();
    // Sleeps are whole milliseconds and may wake a little early.
    EXPECT_GE(clock.getElapsedTime(), zk::milliseconds(75));
}

TEST(Window, RecreationStartsWithoutAFrameLimit)
{
    zk::Window window;
    window.create(zk::VideoMode(32, 32), "limit", zk::Style::None);
    window.setFrameTimeLimit(zk::seconds(10));
    window.create(zk::VideoMode(32, 32), "limit again", zk::Style::None);
    const zk::Clock clock;
    window.display();
    EXPECT_LT(clock.getElapsedTime(), zk::seconds(5));
}
} // namespace
