// The two programs whose start-up the benchmarks compare, as one executable:
//   zk-bench-startup demo      the demo's own host and scene, ended after its first frame
//   zk-bench-startup baseline  the same windows, pictures and first frame by hand, with
//                              WGL, OpenGL 1.1 and stb_image
// Each prints "presented: N" when its first frame has been presented, N being the
// high-resolution counter, which every process of the machine shares, and then ends.
#include "Baseline.hpp"
#include "DemoHost.hpp"
#include "Scene.hpp"
#include "StbCodec.h"

#include <windows.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace
{
void reportPresented()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    std::printf("presented: %lld\n", static_cast<long long>(now.QuadPart));
    (void)std::fflush(stdout);
}

// The demo's scene, which ends the program once it has presented its first frame.
class FirstFrameOnly : public zk::demo::DemoScene
{
public:
    bool setUp(HWND leftPanel, HWND rightPanel) override { return m_scene.setUp(leftPanel, rightPanel); }
    void frame(float seconds) override
    {
        if (m_presented)
            return;
        m_scene.frame(seconds);
        reportPresented();
        m_presented = true;
        PostQuitMessage(0);
    }
    void close() override { m_scene.close(); }
    void destroy() override { m_scene.destroy(); }

private:
    zk::demo::Scene m_scene;
    bool m_presented = false;
};

// The demo's windows made as the demo's host makes them.
struct Windows
{
    HWND host;
    HWND panels[2];
};

Windows createWindows()
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(1));
    windowClass.lpszClassName = "zk bench start-up";
    RegisterClassA(&windowClass);
    Windows windows{};
    windows.host = CreateWindowExA(0, "zk bench start-up", "ZELK Win32", WS_SYSMENU | WS_VISIBLE, 200, 200, 660,
                                   520, nullptr, nullptr, instance, nullptr);
    CreateWindowExA(0, "BUTTON", "Quit", WS_CHILD | WS_VISIBLE, 560, 440, 80, 40, windows.host, nullptr, instance,
                    nullptr);
    for (int i = 0; i < 2; ++i)
        windows.panels[i] = CreateWindowExA(0, "STATIC", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                                            20 + 320 * i, 20, 300, 400, windows.host, nullptr, instance, nullptr);
    return windows;
}

// Each panel's context, its picture decoded and uploaded, and one quad of it drawn once
// the windows' first messages are handled, as the demo's loop draws when it finds its
// queue empty.
int runBaseline()
{
    const Windows windows = createWindows();
    const char* const pictures[2] = {"resources/image1.jpg", "resources/image2.jpg"};
    std::unique_ptr<zk::bench::BaselineContext> contexts[2];
    float sizes[2][2] = {};
    for (int i = 0; i < 2; ++i)
    {
        contexts[i] = std::make_unique<zk::bench::BaselineContext>(windows.panels[i], 300, 400);
        int width = 0;
        int height = 0;
        unsigned char* pixels = benchDecodeRgba(pictures[i], &width, &height);
        if (!pixels)
            return 1;
        zk::bench::uploadTexture(pixels, width, height);
        benchFreePixels(pixels);
        sizes[i][0] = static_cast<float>(width);
        sizes[i][1] = static_cast<float>(height);
    }
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
    for (int i = 0; i < 2; ++i)
    {
        contexts[i]->makeCurrent();
        const GLfloat corners[4][4] = {{0, 0, 0, 0},
                                       {0, sizes[i][1], 0, 1},
                                       {sizes[i][0], 0, 1, 0},
                                       {sizes[i][0], sizes[i][1], 1, 1}};
        glVertexPointer(2, GL_FLOAT, sizeof(corners[0]), &corners[0][0]);
        glTexCoordPointer(2, GL_FLOAT, sizeof(corners[0]), &corners[0][2]);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        contexts[i]->swapBuffers();
    }
    reportPresented();
    contexts[0].reset();
    contexts[1].reset();
    DestroyWindow(windows.host);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "demo") == 0)
    {
        FirstFrameOnly scene;
        return zk::demo::runDemoHost(scene);
    }
    if (argc > 1 && std::strcmp(argv[1], "baseline") == 0)
        return runBaseline();
    (void)std::fprintf(stderr, "usage: zk-bench-startup demo|baseline\n");
    return 2;
}
