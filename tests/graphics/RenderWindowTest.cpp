// RenderWindow on a child panel of a plain Win32 window, as the demo uses it, and on a
// window of its own, as the examples use it.
#include "support/ErrCapture.hpp"

#include <zk/RenderWindow.hpp>

#include <gtest/gtest.h>

#include <windows.h>

#include <GL/gl.h>

#include <memory>
#include <string>

namespace
{
// A host window with one 300x400 static panel, made with the Win32 API alone.
class PanelHost
{
public:
    PanelHost()
        : m_frame(CreateWindowExA(0, "STATIC", "zk render window test", WS_POPUP | WS_VISIBLE, 0, 0, 340, 440,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr)),
          m_panel(CreateWindowExA(0, "STATIC", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 20, 20, 300, 400,
                                  m_frame, nullptr, GetModuleHandleA(nullptr), nullptr)),
          m_panelProcedure(GetWindowLongPtrA(m_panel, GWLP_WNDPROC))
    {
    }
    ~PanelHost() { DestroyWindow(m_frame); }
    PanelHost(const PanelHost&) = delete;
    PanelHost& operator=(const PanelHost&) = delete;

    HWND panel() const { return m_panel; }
    LONG_PTR panelProcedure() const { return m_panelProcedure; }

private:
    HWND m_frame;
    HWND m_panel;
    LONG_PTR m_panelProcedure;
};

zk::Color centrePixel()
{
    unsigned char rgba[4] = {};
    glReadPixels(150, 200, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return zk::Color(rgba[0], rgba[1], rgba[2], rgba[3]);
}

TEST(RenderWindow, OnAPanelHasTheDefaultViewOfThePanel)
{
    PanelHost host;
    zk::test::ErrCapture err;
    zk::RenderWindow window(zk::WindowHandle(host.panel()), zk::ContextSettings());
    EXPECT_EQ(window.getSize(), zk::Vector2u(300, 400));
    EXPECT_EQ(window.getView().getCenter(), zk::Vector2f(150.f, 200.f));
    EXPECT_EQ(window.getView().getSize(), zk::Vector2f(300.f, 400.f));
    EXPECT_EQ(window.getViewport(window.getView()), zk::IntRect(0, 0, 300, 400));
    EXPECT_FALSE(window.isSrgb());
    EXPECT_EQ(err.text(), "");
}

TEST(RenderWindow, ClearsItsOwnSurfaceAndComesBackAfterDeactivation)
{
    PanelHost host;
    zk::RenderWindow window(zk::WindowHandle(host.panel()), zk::ContextSettings());
    window.clear(zk::Color(0, 0, 255, 255));
    EXPECT_EQ(centrePixel(), zk::Color(0, 0, 255, 255));
    EXPECT_TRUE(window.setActive(false));
    // The next clear finds the window not current and activates it again.
    window.clear(zk::Color(0, 255, 0, 255));
    EXPECT_EQ(centrePixel(), zk::Color(0, 255, 0, 255));
    window.display();
}

TEST(RenderWindow, DeletedThroughItsRenderTargetGivesThePanelBack)
{
    PanelHost host;
    std::unique_ptr<zk::RenderTarget> target =
        std::make_unique<zk::RenderWindow>(zk::WindowHandle(host.panel()), zk::ContextSettings());
    EXPECT_NE(GetWindowLongPtrA(host.panel(), GWLP_WNDPROC), host.panelProcedure());
    target.reset();
    EXPECT_EQ(GetWindowLongPtrA(host.panel(), GWLP_WNDPROC), host.panelProcedure());
}

TEST(RenderWindow, OfItsOwnDrawsOnAWindowOfTheModesSizeAndDestroysItAtClose)
{
    zk::test::ErrCapture err;
    zk::RenderWindow window(zk::VideoMode(300, 400), "zk own render window",
                            zk::Style::Titlebar | zk::Style::Close);
    ASSERT_TRUE(window.isOpen());
    const HWND handle = window.getSystemHandle();
    char name[64] = {};
    GetClassNameA(handle, name, sizeof(name));
    EXPECT_STREQ(name, "ZELK_Window");
    char title[64] = {};
    GetWindowTextA(handle, title, sizeof(title));
    EXPECT_STREQ(title, "zk own render window");
    EXPECT_EQ(window.getSize(), zk::Vector2u(300, 400));
    EXPECT_EQ(window.getView().getCenter(), zk::Vector2f(150.f, 200.f));

    window.clear(zk::Color(255, 0, 0, 255));
    EXPECT_EQ(centrePixel(), zk::Color(255, 0, 0, 255));
    window.display();
    window.close();
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(err.text(), "");
}
// The drawing layer needs the compatibility profile; with a core one a draw fails
// without a word from OpenGL but an error code, so the render window says it, once.
TEST(RenderWindow, WithACoreProfileSaysOnceThatItCannotDraw)
{
    const zk::ContextSettings core(0, 0, 0, 3, 3, zk::ContextSettings::Core);
    const std::string warning =
        "Warning: A render window got a core-profile OpenGL context, in which nothing can be "
        "drawn (drawing needs the compatibility profile)\n";
    zk::test::ErrCapture err;
    zk::RenderWindow first(zk::VideoMode(64, 64), "zk core render window", zk::Style::None, core);
    ASSERT_TRUE(first.getSettings().profileFlags & zk::ContextSettings::Core);
    zk::RenderWindow second(zk::VideoMode(64, 64), "zk core render window", zk::Style::None, core);
    const std::string text = err.text();
    const std::size_t at = text.find(warning);
    EXPECT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.find(warning, at + 1), std::string::npos) << "said more than once";

    zk::test::ErrCapture quiet;
    zk::RenderWindow compatible(zk::VideoMode(64, 64), "zk render window", zk::Style::None);
    EXPECT_EQ(quiet.text(), "");
}
} // namespace
