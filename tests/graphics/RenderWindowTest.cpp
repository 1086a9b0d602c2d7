// RenderWindow on a child panel of a plain Win32 window, as the demo uses it, and on a
// window of its own, as the examples use it.
#include "window/win32/SystemErrorText.hpp"

#include "support/ErrCapture.hpp"

#include <zk/RenderWindow.hpp>

#include <gtest/gtest.h>

#include <windows.h>

#include <GL/gl.h>

#include <memory>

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

// The context goes with the panel, while the panel still exists: nothing is drawn or
// presented on it afterwards, and nothing complains.
TEST(RenderWindow, OnAPanelThatItsHostDestroysIsClosedQuietly)
{
    auto host = std::make_unique<PanelHost>();
    zk::test::ErrCapture err;
    zk::RenderWindow window(zk::WindowHandle(host->panel()), zk::ContextSettings());
    window.clear(zk::Color(0, 0, 255, 255));
    window.display();
    host.reset();
    EXPECT_FALSE(window.isOpen());
    zk::Event event;
    ASSERT_TRUE(window.pollEvent(event));
    EXPECT_EQ(event.type, zk::EventType::Closed);
    EXPECT_FALSE(window.setActive(true));
    window.clear(zk::Color(0, 255, 0, 255));
    window.display();
    window.close();
    EXPECT_EQ(err.text(), "");
}

TEST(RenderWindow, OnAHandleThatIsNoWindowSaysSoOnceAndStaysClosed)
{
    zk::test::ErrCapture err;
    zk::RenderWindow window(zk::WindowHandle(nullptr), zk::ContextSettings());
    EXPECT_FALSE(window.isOpen());
    EXPECT_FALSE(window.setActive(true));
    window.clear();
    window.display();
    EXPECT_EQ(err.text(), "Failed to attach to a window: " +
                              zk::priv::systemErrorText(ERROR_INVALID_WINDOW_HANDLE).toAnsiString() + "\n");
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
} // namespace
