// RenderWindow on a child panel of a plain Win32 window, as the demo uses it, and on a
// window of its own, as the examples use it.
#include "win32/SystemErrorText.hpp"

#include "support/ClientArea.hpp"
#include "support/ErrCapture.hpp"
#include "support/WindowKinds.hpp"

#include <zk/RenderWindow.hpp>

#include <gtest/gtest.h>

#include <windows.h>

#include <GL/gl.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using zk::test::Kind;

// A host window with one 300x400 static panel, made with the Win32 API alone; the frame
// leaves the panel room to grow.
class PanelHost
{
public:
    PanelHost()
        : m_frame(CreateWindowExA(0, "STATIC", "zk render window test", WS_POPUP | WS_VISIBLE, 0, 0, 700, 600,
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
    // The procedure recorded at construction, not the current one; comparing the two shows whether
    // a render window has hooked the panel.
    LONG_PTR panelProcedure() const { return m_panelProcedure; }

private:
    HWND m_frame;
    HWND m_panel;
    LONG_PTR m_panelProcedure;
};

// Reads from whichever context is current, so the window under test must be active. Call it before
// display(), because a buffer swap may leave the back buffer undefined.
zk::Color centrePixel()
{
    unsigned char rgba[4] = {};
    glReadPixels(150, 200, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return zk::Color(rgba[0], rgba[1], rgba[2], rgba[3]);
}

TEST(RenderWindow, OnAPanelHasTheDefaultViewOfThePanel)
{
    PanelHost host;
    // Created before the window, so that messages written during its construction are caught too.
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
    // Shows that the panel was really hooked; otherwise the last check would also pass for a
    // window that never touched it.
    EXPECT_NE(GetWindowLongPtrA(host.panel(), GWLP_WNDPROC), host.panelProcedure());
    // The object is deleted through a base pointer, so the window's own cleanup runs only if
    // RenderTarget's destructor is virtual.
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

zk::Vector2u clientSize(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return zk::Vector2u(static_cast<unsigned int>(client.right), static_cast<unsigned int>(client.bottom));
}

// As a host does it: the outer size of a top-level window, a child panel moved in place.
void resize(Kind kind, HWND window, zk::Vector2u size)
{
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);
    if (kind == Kind::Attached)
        MoveWindow(window, 20, 20, width, height, TRUE);
    else
        zk::test::setClientSize(window, width, height);
}

// What a host's loop does between a resize and the next frame.
void runHostLoop()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

zk::Color pixelAt(int x, int y)
{
    unsigned char rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return zk::Color(rgba[0], rgba[1], rgba[2], rgba[3]);
}

// A quad over the whole of the view, in red on black, sent to OpenGL: the tests read
// the pixels with OpenGL calls of their own.
void fillView(zk::RenderWindow& window, const zk::View& view)
{
    const zk::Vector2f half = view.getSize() / 2.f;
    const zk::Vector2f centre = view.getCenter();
    const zk::Color red(255, 0, 0, 255);
    const zk::Vertex quad[4] = {{centre - half, red},
                                {zk::Vector2f(centre.x + half.x, centre.y - half.y), red},
                                {centre + half, red},
                                {zk::Vector2f(centre.x - half.x, centre.y + half.y), red}};
    window.clear(zk::Color(0, 0, 0, 255));
    window.draw(quad, 4, zk::Quads);
    window.flush();
}

class ResizedRenderWindow : public ::testing::TestWithParam<Kind>
{
};

// The program's own view stays as it set it, its viewport covering the whole of each new
// size; the default view follows the size; drawing and the GL viewport cover the whole
// client area bigger and smaller.
TEST_P(ResizedRenderWindow, DrawsOverTheWholeClientAreaAtEverySize)
{
    const Kind kind = GetParam();
    PanelHost host;
    zk::test::ErrCapture err;
    std::unique_ptr<zk::RenderWindow> window =
        kind == Kind::Attached ? std::make_unique<zk::RenderWindow>(zk::WindowHandle(host.panel()))
                               : std::make_unique<zk::RenderWindow>(zk::VideoMode(300, 400), "zk resized",
                                                                    zk::Style::Titlebar | zk::Style::Resize);
    const HWND handle = window->getSystemHandle();
    zk::View programView = window->getView();
    programView.setRotation(0.f);
    window->setView(programView);

    const zk::Vector2u sizes[] = {zk::Vector2u(500, 450), zk::Vector2u(200, 150)};
    for (const zk::Vector2u& size : sizes)
    {
        resize(kind, handle, size);
        runHostLoop();
        // NOTE: under Wine the surface takes a new size at the next presentation, so the
        // first frame after a resize is drawn at the old one, as on some drivers.
        fillView(*window, window->getView());
        window->display();
        ASSERT_EQ(clientSize(handle), size);
        EXPECT_EQ(window->getSize(), size);
        EXPECT_EQ(window->getDefaultView().getSize(), zk::Vector2f(size));
        EXPECT_EQ(window->getView().getCenter(), programView.getCenter());
        EXPECT_EQ(window->getView().getSize(), programView.getSize());

        fillView(*window, window->getView());
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[0], 0);
        EXPECT_EQ(viewport[1], 0);
        EXPECT_EQ(viewport[2], static_cast<GLint>(size.x));
        EXPECT_EQ(viewport[3], static_cast<GLint>(size.y));
        const int right = static_cast<int>(size.x) - 1;
        const int top = static_cast<int>(size.y) - 1;
        const zk::Color red(255, 0, 0, 255);
        EXPECT_EQ(pixelAt(0, 0), red) << size.x << "x" << size.y;
        EXPECT_EQ(pixelAt(right, 0), red) << size.x << "x" << size.y;
        EXPECT_EQ(pixelAt(0, top), red) << size.x << "x" << size.y;
        EXPECT_EQ(pixelAt(right, top), red) << size.x << "x" << size.y;
        window->display();
    }
    zk::Event event;
    std::vector<zk::Vector2u> reported;
    while (window->pollEvent(event))
    {
        if (event.type == zk::EventType::Resized)
            reported.push_back(zk::Vector2u(event.size.width, event.size.height));
    }
    EXPECT_EQ(reported.back(), sizes[1]);
    EXPECT_EQ(err.text(), "");
}

// A minimised window has an empty client area; drawing goes on at the size it had.
TEST(RenderWindow, OfItsOwnDrawsOnWhileMinimisedAndFillsItsAreaWhenRestored)
{
    zk::test::ErrCapture err;
    zk::RenderWindow window(zk::VideoMode(300, 400), "zk minimised", zk::Style::Titlebar | zk::Style::Close);
    const HWND handle = window.getSystemHandle();
    ShowWindow(handle, SW_MINIMIZE);
    runHostLoop();
    EXPECT_EQ(window.getSize(), zk::Vector2u(300, 400));
    EXPECT_EQ(window.getDefaultView().getSize(), zk::Vector2f(300.f, 400.f));
    fillView(window, window.getView());
    window.display();
    ShowWindow(handle, SW_RESTORE);
    runHostLoop();
    fillView(window, window.getView());
    window.display();
    fillView(window, window.getView());
    const zk::Color red(255, 0, 0, 255);
    EXPECT_EQ(pixelAt(0, 0), red);
    EXPECT_EQ(pixelAt(299, 399), red);
    window.display();
    EXPECT_EQ(err.text(), "");
}

INSTANTIATE_TEST_SUITE_P(Windows, ResizedRenderWindow, ::testing::Values(Kind::Created, Kind::Attached),
                         [](const auto& info) { return zk::test::nameOf(info.param); });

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
