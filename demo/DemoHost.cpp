#include "DemoHost.hpp"

#include <zk/Clock.hpp>

namespace zk::demo
{
namespace
{
constexpr const char* hostClassName = "ZELK App";

// Written once when the button exists; read by the window procedure.
HWND quitButton = nullptr;

LRESULT CALLBACK hostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Any notification from the Quit button counts; a command from anything else (a
    // panel, a menu with lParam 0) does not.
    const bool quitPressed =
        message == WM_COMMAND && quitButton != nullptr && reinterpret_cast<HWND>(lParam) == quitButton;
    if (message == WM_CLOSE || quitPressed)
    {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void registerHostClass(HINSTANCE instance)
{
    WNDCLASSA windowClass{};
    windowClass.style = 0;
    windowClass.lpfnWndProc = &hostProcedure;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    windowClass.hIcon = nullptr;
    windowClass.hCursor = nullptr;
    // A system colour index plus one: COLOR_SCROLLBAR + 1.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(1));
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = hostClassName;
    RegisterClassA(&windowClass);
}

HWND createWindow(const char* className, const char* text, DWORD style, int x, int y, int width, int height,
                  HWND parent, HINSTANCE instance)
{
    return CreateWindowExA(0, className, text, style, x, y, width, height, parent, nullptr, instance, nullptr);
}

struct HostWindows
{
    HWND host;
    HWND left;
    HWND right;
};

HostWindows createHostWindows(HINSTANCE instance)
{
    HostWindows windows{};
    windows.host =
        createWindow(hostClassName, "ZELK Win32", WS_SYSMENU | WS_VISIBLE, 200, 200, 660, 520, nullptr, instance);
    quitButton = createWindow("BUTTON", "Quit", WS_CHILD | WS_VISIBLE, 560, 440, 80, 40, windows.host, instance);
    const DWORD panelStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    windows.left = createWindow("STATIC", nullptr, panelStyle, 20, 20, 300, 400, windows.host, instance);
    windows.right = createWindow("STATIC", nullptr, panelStyle, 340, 20, 300, 400, windows.host, instance);
    return windows;
}

// Dispatches every waiting message; between them, whenever the queue is empty, draws one
// frame. There is no frame-rate limit: presenting paces the loop.
void runMessageLoop(DemoScene& scene)
{
    const Clock clock;
    MSG message{};
    message.message = ~static_cast<UINT>(WM_QUIT);
    while (message.message != WM_QUIT)
    {
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        else
        {
            scene.frame(clock.getElapsedTime().asSeconds());
        }
    }
}
} // namespace

int runDemoHost(DemoScene& scene)
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    registerHostClass(instance);
    const HostWindows windows = createHostWindows(instance);

    if (!scene.setUp(windows.left, windows.right))
        return 1;

    runMessageLoop(scene);

    // The scene lets go of the panels before they are destroyed with their parent.
    scene.close();
    DestroyWindow(windows.host);
    UnregisterClassA(hostClassName, instance);
    scene.destroy();
    return 0;
}
} // namespace zk::demo
