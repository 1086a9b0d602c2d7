// The library against the platform's own limit, side by side in one run: the demo's
// frame, sprite throughput (one by one and batched), the OpenGL calls of a steady
// frame, and loading pictures into textures. Each figure is measured several times,
// alternating library and baseline, and printed as median (lowest-highest) with the
// ratio of the medians.
#include "Baseline.hpp"
#include "Scene.hpp"
#include "support/GlCallCounter.hpp"
#include "StbCodec.h"
#include "gl/GlFunctions.hpp"

#include <zk/RenderWindow.hpp>
#include <zk/Sprite.hpp>
#include <zk/Texture.hpp>
#include <zk/VertexArray.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace zk;
using zk::bench::BaselineContext;

// Runs of each figure, unless a benchmark asks for more: short measurements taken more
// often ride out the bursts of load on a shared machine better.
constexpr int defaultRuns = 7;

// ---- measuring ---------------------------------------------------------------------

double nowSeconds()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Stats
{
    double median;
    double low;
    double high;
    std::size_t runs;
};

Stats statsOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back(), values.size()};
}

// Runs each measurement `runs` times, library and baseline in turn, so that both see
// the same load on the machine.
std::pair<Stats, Stats> alternate(const std::function<double()>& library, const std::function<double()>& baseline,
                                  int runs = defaultRuns)
{
    std::vector<double> libraryValues;
    std::vector<double> baselineValues;
    library(); // warm-up of both: first touches of memory and driver state
    baseline();
    for (int i = 0; i < runs; ++i)
    {
        libraryValues.push_back(library());
        baselineValues.push_back(baseline());
    }
    return {statsOf(libraryValues), statsOf(baselineValues)};
}

std::string figure(const Stats& s, const char* format)
{
    char text[128];
    std::string f = std::string(format) + " (" + format + "-" + format + ")";
    // Three numbers fit; a longer text would be cut, and is still terminated.
    (void)std::snprintf(text, sizeof(text), f.c_str(), s.median, s.low, s.high);
    return text;
}

struct Row
{
    std::size_t runs;
    std::string name;
    std::string library;
    std::string baseline;
    double ratio;
    std::string goal;
    bool met;
};

std::vector<Row> rows;

void addRow(const std::string& name, const std::pair<Stats, Stats>& result, const char* unit, double ratio,
            const std::string& goal, bool met)
{
    const std::string format = std::string("%.3f");
    rows.push_back({result.first.runs, name + " [" + unit + "]", figure(result.first, format.c_str()),
                    figure(result.second, format.c_str()), ratio, goal, met});
}

void pumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// NOTE: the library keeps its own record of the context current on the thread and
// trusts it (activating the context it holds current costs nothing), so a baseline that
// makes its own context current with wglMakeCurrent must make the library's current
// again when it is done; else the library's next draws go into the baseline's context,
// with the baseline's array pointers (the same quad, 10,000 times, into one tile: twice
// as slow), and its state changes land there too. Every baseline measurement and
// construction runs inside one of these.
class KeepCurrentContext
{
public:
    KeepCurrentContext() : m_deviceContext(wglGetCurrentDC()), m_context(wglGetCurrentContext()) {}
    ~KeepCurrentContext() { wglMakeCurrent(m_deviceContext, m_context); }
    KeepCurrentContext(const KeepCurrentContext&) = delete;
    KeepCurrentContext& operator=(const KeepCurrentContext&) = delete;

private:
    HDC m_deviceContext;
    HGLRC m_context;
};

// ---- windows -----------------------------------------------------------------------

// A top-level window with child panels side by side, laid out like the demo's.
class PanelHost
{
public:
    PanelHost(int panelCount, int width, int height)
    {
        static const bool registered = [] {
            WNDCLASSA windowClass{};
            windowClass.lpfnWndProc = &DefWindowProcA;
            windowClass.hInstance = GetModuleHandleA(nullptr);
            windowClass.lpszClassName = "zk bench host";
            return RegisterClassA(&windowClass) != 0;
        }();
        (void)registered;
        const int hostWidth = 20 + panelCount * (width + 20);
        m_host = CreateWindowExA(0, "zk bench host", "zk bench", WS_POPUP | WS_VISIBLE, 0, 0, hostWidth,
                                 height + 40, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        for (int i = 0; i < panelCount; ++i)
            m_panels.push_back(CreateWindowExA(0, "STATIC", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                                               20 + i * (width + 20), 20, width, height, m_host, nullptr,
                                               GetModuleHandleA(nullptr), nullptr));
        pumpMessages();
    }
    ~PanelHost() { DestroyWindow(m_host); }
    PanelHost(const PanelHost&) = delete;
    PanelHost& operator=(const PanelHost&) = delete;

    HWND panel(int index) const { return m_panels[static_cast<std::size_t>(index)]; }

private:
    HWND m_host;
    std::vector<HWND> m_panels;
};

// Vertical sync off on a library window's context, as the baseline has it on its own.
void disableVsync(RenderWindow& window)
{
    window.setActive(true);
    bench::disableVsync();
}

struct Picture
{
    std::vector<unsigned char> rgba;
    int width = 0;
    int height = 0;
};

Picture decode(const std::string& path)
{
    Picture picture;
    unsigned char* pixels = benchDecodeRgba(path.c_str(), &picture.width, &picture.height);
    if (pixels)
    {
        picture.rgba.assign(pixels, pixels + picture.width * picture.height * 4);
        benchFreePixels(pixels);
    }
    return picture;
}

// ---- 1. the demo's frame -----------------------------------------------------------

constexpr int panelWidth = 300;
constexpr int panelHeight = 400;
const char* const demoPictures[2] = {"resources/image1.jpg", "resources/image2.jpg"};

// The demo's own scene (demo/Scene.cpp) on panels the benchmark can reach.
class LibraryDemo
{
public:
    LibraryDemo() : m_host(2, panelWidth, panelHeight)
    {
        m_loaded = m_scene.setUp(m_host.panel(0), m_host.panel(1));
        if (!m_loaded)
            return;
        disableVsync(m_scene.window(0));
        disableVsync(m_scene.window(1));
    }
    ~LibraryDemo()
    {
        if (m_loaded)
        {
            m_scene.close();
            m_scene.destroy();
        }
    }
    LibraryDemo(const LibraryDemo&) = delete;
    LibraryDemo& operator=(const LibraryDemo&) = delete;

    bool loaded() const { return m_loaded; }

    void frame(float seconds) { m_scene.frame(seconds); }

    /// The same calls grouped by panel, so that the context changes only twice, as in
    /// the baseline: what the library costs apart from the demo's order of calls.
    void framePanelByPanel(float seconds)
    {
        m_scene.move(seconds);
        for (int panel = 0; panel < 2; ++panel)
        {
            RenderWindow& window = m_scene.window(panel);
            window.clear(demo::Scene::background);
            window.draw(m_scene.picture(panel), RenderStates::Default);
            window.display();
        }
    }

    RenderStatistics statistics()
    {
        RenderStatistics sum = m_scene.window(0).getStatistics();
        const RenderStatistics& right = m_scene.window(1).getStatistics();
        sum.glStateResets += right.glStateResets;
        sum.viewApplies += right.viewApplies;
        sum.blendModeApplies += right.blendModeApplies;
        sum.textureBinds += right.textureBinds;
        sum.modelViewLoads += right.modelViewLoads;
        sum.arrayPointerSets += right.arrayPointerSets;
        sum.texCoordArraySwitches += right.texCoordArraySwitches;
        sum.drawCalls += right.drawCalls;
        return sum;
    }

private:
    PanelHost m_host;
    demo::Scene m_scene;
    bool m_loaded = false;
};

struct TexturedCorner
{
    GLfloat x, y, u, v;
};

// The same two pictures by hand: per panel, make its context current, clear, one strip
// of four corners computed on the CPU, swap.
class BaselineDemo
{
public:
    BaselineDemo() : m_host(2, panelWidth, panelHeight)
    {
        for (int i = 0; i < 2; ++i)
        {
            m_contexts[i] = std::make_unique<BaselineContext>(m_host.panel(i), panelWidth, panelHeight);
            const Picture picture = decode(demoPictures[i]);
            m_sizes[i] = {static_cast<float>(picture.width), static_cast<float>(picture.height)};
            m_textures[i] = bench::uploadTexture(picture.rgba.data(), picture.width, picture.height);
            glVertexPointer(2, GL_FLOAT, sizeof(TexturedCorner), &m_corners[i][0].x);
            glTexCoordPointer(2, GL_FLOAT, sizeof(TexturedCorner), &m_corners[i][0].u);
            const GLfloat uv[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
            for (int c = 0; c < 4; ++c)
            {
                m_corners[i][c].u = uv[c][0];
                m_corners[i][c].v = uv[c][1];
            }
        }
    }

    void frame(float seconds)
    {
        placeCorners(seconds);
        for (int i = 0; i < 2; ++i)
        {
            m_contexts[i]->makeCurrent();
            glClear(GL_COLOR_BUFFER_BIT);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            m_contexts[i]->swapBuffers();
        }
    }

    /// The same frame in the demo's order, with its six changes of the current context:
    /// what that order costs when nothing else is in the way.
    void frameInDemoOrder(float seconds)
    {
        placeCorners(seconds);
        for (int i = 0; i < 2; ++i)
        {
            m_contexts[i]->makeCurrent();
            glClear(GL_COLOR_BUFFER_BIT);
        }
        for (int i = 0; i < 2; ++i)
        {
            m_contexts[i]->makeCurrent();
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        for (int i = 0; i < 2; ++i)
        {
            m_contexts[i]->makeCurrent();
            m_contexts[i]->swapBuffers();
        }
    }

    /// The OpenGL calls of one frame above, outside the context switches and swaps.
    static constexpr int glCallsPerFrame = 2 * 2;

private:
    void placeCorners(float seconds)
    {
        // Left: turned about its centre, which sits where the centre of the panel's
        // top-left picture-sized area is.
        const float angle = seconds * 100.f * 3.14159265f / 180.f;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const Vector2f half(m_sizes[0].x * 0.5f, m_sizes[0].y * 0.5f);
        for (int i = 0; i < 4; ++i)
        {
            const float x = (i >= 2 ? m_sizes[0].x : 0.f) - half.x;
            const float y = (i % 2 == 1 ? m_sizes[0].y : 0.f) - half.y;
            m_corners[0][i].x = c * x - s * y + half.x;
            m_corners[0][i].y = s * x + c * y + half.y;
        }
        const float slide = static_cast<float>(std::cos(static_cast<double>(seconds))) * 100.f;
        for (int i = 0; i < 4; ++i)
        {
            m_corners[1][i].x = (i >= 2 ? m_sizes[1].x : 0.f) + slide;
            m_corners[1][i].y = i % 2 == 1 ? m_sizes[1].y : 0.f;
        }
    }

    PanelHost m_host;
    std::unique_ptr<BaselineContext> m_contexts[2];
    GLuint m_textures[2] = {};
    Vector2f m_sizes[2];
    TexturedCorner m_corners[2][4] = {};
};

template <typename Demo>
double framesPerSecond(Demo& demo, int frames)
{
    const double start = nowSeconds();
    for (int i = 0; i < frames; ++i)
    {
        pumpMessages();
        demo.frame(static_cast<float>(i) * 0.01f);
    }
    return frames / (nowSeconds() - start);
}

bool runDemoFrame()
{
    LibraryDemo library;
    std::unique_ptr<BaselineDemo> made;
    {
        const KeepCurrentContext keep;
        made = std::make_unique<BaselineDemo>();
    }
    BaselineDemo& baseline = *made;
    if (!library.loaded())
    {
        std::printf("demo pictures not found beside the benchmark (resources/)\n");
        return false;
    }
    constexpr int frames = 100;
    constexpr int runs = 21;
    const auto baselineFrames = [&](auto& demo) {
        const KeepCurrentContext keep;
        return framesPerSecond(demo, frames);
    };
    const auto result =
        alternate([&] { return framesPerSecond(library, frames); }, [&] { return baselineFrames(baseline); }, runs);
    const double ratio = result.first.median / result.second.median;
    addRow("1a. demo frame, vsync off", result, "frames/s", ratio, ">= 0.95", ratio >= 0.95);

    struct PanelByPanel
    {
        LibraryDemo& demo;
        void frame(float seconds) { demo.framePanelByPanel(seconds); }
    } panelByPanel{library};
    const auto grouped = alternate([&] { return framesPerSecond(panelByPanel, frames); },
                                   [&] { return baselineFrames(baseline); }, runs);
    const double groupedRatio = grouped.first.median / grouped.second.median;
    addRow("1b. same frame, calls grouped by panel", grouped, "frames/s", groupedRatio, ">= 0.95",
           groupedRatio >= 0.95);

    struct BaselineInDemoOrder
    {
        BaselineDemo& demo;
        void frame(float seconds) { demo.frameInDemoOrder(seconds); }
    } inDemoOrder{baseline};
    const auto order =
        alternate([&] { return baselineFrames(inDemoOrder); }, [&] { return baselineFrames(baseline); }, runs);
    addRow("1c. reference: baseline in the demo's order vs baseline", order, "frames/s",
           order.first.median / order.second.median, "-", true);
    const auto sameOrder = alternate([&] { return framesPerSecond(library, frames); },
                                     [&] { return baselineFrames(inDemoOrder); }, runs);
    const double sameOrderRatio = sameOrder.first.median / sameOrder.second.median;
    addRow("1d. 1a against the baseline in the demo's order", sameOrder, "frames/s", sameOrderRatio, ">= 0.95",
           sameOrderRatio >= 0.95);

    // 3. The OpenGL calls of the steady frame, counted on the library's entry points.
    test::GlCallCounter counter;
    const RenderStatistics before = library.statistics();
    constexpr int countedFrames = 100;
    for (int i = 0; i < countedFrames; ++i)
        library.frame(static_cast<float>(i) * 0.01f);
    const RenderStatistics after = library.statistics();
    std::printf("\n3. OpenGL calls per steady demo frame (library, both panels; %d frames counted)\n",
                countedFrames);
    for (const auto& [name, count] : counter.calls())
        std::printf("   %-24s %6.2f\n", name.c_str(), static_cast<double>(count) / countedFrames);
    std::printf("   %-24s %6.2f   (baseline: %d, glClear and glDrawArrays per panel)\n", "total",
                static_cast<double>(counter.total()) / countedFrames, BaselineDemo::glCallsPerFrame);
    const auto perFrame = [&](Uint64 a, Uint64 b) { return static_cast<double>(b - a) / countedFrames; };
    std::printf("   render statistics per frame: resets %.2f, views %.2f, blend modes %.2f, texture binds %.2f,\n"
                "   model-view loads %.2f, array pointers %.2f, tex-coord switches %.2f, draws %.2f\n",
                perFrame(before.glStateResets, after.glStateResets),
                perFrame(before.viewApplies, after.viewApplies),
                perFrame(before.blendModeApplies, after.blendModeApplies),
                perFrame(before.textureBinds, after.textureBinds),
                perFrame(before.modelViewLoads, after.modelViewLoads),
                perFrame(before.arrayPointerSets, after.arrayPointerSets),
                perFrame(before.texCoordArraySwitches, after.texCoordArraySwitches),
                perFrame(before.drawCalls, after.drawCalls));
    return true;
}

// ---- 2. sprite throughput ------------------------------------------------------------

constexpr int spriteCount = 10000;
constexpr int spriteTargetSize = 512;

// Where sprite i of side `size` stands in frame f: spread over the target, moving every
// frame.
Vector2f spritePosition(int i, int f, int size)
{
    const int span = spriteTargetSize - size;
    return Vector2f(static_cast<float>((i * 37 + f * 3) % span), static_cast<float>((i * 91 + f * 5) % span));
}

std::vector<unsigned char> checkerTexels(int size)
{
    std::vector<unsigned char> texels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const unsigned char level = (x + y) % 2 ? 255 : 96;
            texels.insert(texels.end(), {level, 128, static_cast<unsigned char>(255 - level), 255});
        }
    return texels;
}

// The library's side: one render window, one texture, a sprite per quad or one array.
class LibrarySprites
{
public:
    explicit LibrarySprites(int size)
        : m_size(size), m_host(1, spriteTargetSize, spriteTargetSize), m_window(m_host.panel(0), ContextSettings()),
          m_batch(Quads, spriteCount * 4)
    {
        disableVsync(m_window);
        const std::vector<unsigned char> texels = checkerTexels(size);
        m_texture.create(static_cast<unsigned int>(size), static_cast<unsigned int>(size));
        m_texture.update(texels.data(), static_cast<unsigned int>(size), static_cast<unsigned int>(size), 0, 0);
        m_sprites.assign(spriteCount, Sprite(m_texture));
        m_batchStates.texture = &m_texture;
    }

    int pixelFormat() const
    {
        const HDC deviceContext = GetDC(m_host.panel(0));
        const int format = GetPixelFormat(deviceContext);
        ReleaseDC(m_host.panel(0), deviceContext);
        return format;
    }

    void drawEach(int f)
    {
        m_window.clear(Color(0, 0, 0, 255));
        for (int i = 0; i < spriteCount; ++i)
        {
            Sprite& sprite = m_sprites[static_cast<std::size_t>(i)];
            sprite.setPosition(spritePosition(i, f, m_size));
            m_window.draw(sprite);
        }
    }

    void drawBatch(int f)
    {
        m_window.clear(Color(0, 0, 0, 255));
        const float size = static_cast<float>(m_size);
        for (int i = 0; i < spriteCount; ++i)
        {
            const Vector2f at = spritePosition(i, f, m_size);
            Vertex* quad = &m_batch[static_cast<std::size_t>(i) * 4];
            quad[0] = Vertex(at, Vector2f(0, 0));
            quad[1] = Vertex(Vector2f(at.x + size, at.y), Vector2f(size, 0));
            quad[2] = Vertex(Vector2f(at.x + size, at.y + size), Vector2f(size, size));
            quad[3] = Vertex(Vector2f(at.x, at.y + size), Vector2f(0, size));
        }
        m_window.draw(m_batch, m_batchStates);
    }

private:
    int m_size;
    PanelHost m_host;
    RenderWindow m_window;
    Texture m_texture;
    std::vector<Sprite> m_sprites;
    VertexArray m_batch;
    RenderStates m_batchStates;
};

// The baseline's side, on the pixel format the library's window gets, so that both draw
// into the same kind of buffer.
class BaselineSprites
{
public:
    BaselineSprites(int size, int pixelFormat)
        : m_size(static_cast<float>(size)), m_sizeInPixels(size), m_host(1, spriteTargetSize, spriteTargetSize),
          m_context(m_host.panel(0), spriteTargetSize, spriteTargetSize, pixelFormat),
          m_allCorners(static_cast<std::size_t>(spriteCount) * 4)
    {
        const std::vector<unsigned char> texels = checkerTexels(size);
        bench::uploadTexture(texels.data(), size, size);
        m_corners[0] = {0, 0, 0, 0};
        m_corners[1] = {0, m_size, 0, 1};
        m_corners[2] = {m_size, 0, 1, 0};
        m_corners[3] = {m_size, m_size, 1, 1};
    }

    bool valid() const { return m_context.valid(); }

    // One glDrawArrays per quad.
    void drawEach(int f)
    {
        m_context.makeCurrent();
        glClear(GL_COLOR_BUFFER_BIT);
        glVertexPointer(2, GL_FLOAT, sizeof(TexturedCorner), &m_corners[0].x);
        glTexCoordPointer(2, GL_FLOAT, sizeof(TexturedCorner), &m_corners[0].u);
        for (int i = 0; i < spriteCount; ++i)
        {
            const Vector2f at = spritePosition(i, f, m_sizeInPixels);
            m_corners[0].x = m_corners[1].x = at.x;
            m_corners[2].x = m_corners[3].x = at.x + m_size;
            m_corners[0].y = m_corners[2].y = at.y;
            m_corners[1].y = m_corners[3].y = at.y + m_size;
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
    }

    // The floor of batched drawing: every corner in one array, one call.
    void drawBatch(int f)
    {
        m_context.makeCurrent();
        glClear(GL_COLOR_BUFFER_BIT);
        for (int i = 0; i < spriteCount; ++i)
        {
            const Vector2f at = spritePosition(i, f, m_sizeInPixels);
            TexturedCorner* quad = &m_allCorners[static_cast<std::size_t>(i) * 4];
            quad[0] = {at.x, at.y, 0, 0};
            quad[1] = {at.x + m_size, at.y, 1, 0};
            quad[2] = {at.x + m_size, at.y + m_size, 1, 1};
            quad[3] = {at.x, at.y + m_size, 0, 1};
        }
        glVertexPointer(2, GL_FLOAT, sizeof(TexturedCorner), &m_allCorners[0].x);
        glTexCoordPointer(2, GL_FLOAT, sizeof(TexturedCorner), &m_allCorners[0].u);
        glDrawArrays(GL_QUADS, 0, spriteCount * 4);
    }

private:
    float m_size;
    int m_sizeInPixels;
    PanelHost m_host;
    BaselineContext m_context;
    TexturedCorner m_corners[4] = {};
    std::vector<TexturedCorner> m_allCorners;
};

// Nanoseconds per sprite over some frames: clear, every sprite, and the wait until
// OpenGL has drawn them.
template <typename DrawAll>
double nanosecondsPerSprite(DrawAll drawAll, int frames)
{
    const double start = nowSeconds();
    for (int f = 0; f < frames; ++f)
    {
        pumpMessages();
        drawAll(f);
        glFinish();
    }
    return (nowSeconds() - start) * 1e9 / (static_cast<double>(frames) * spriteCount);
}

void ZK_APIENTRY skippedDraw(priv::GLenum, priv::GLint, priv::GLsizei) {}

// Sprites of one size on both sides, measured in turn.
class SpriteFigures
{
public:
    explicit SpriteFigures(int size) : m_library(size)
    {
        const KeepCurrentContext keep;
        m_baseline = std::make_unique<BaselineSprites>(size, m_library.pixelFormat());
    }

    // Each measurement runs in the context of its own side, made current by that side.
    std::function<double()> libraryEach()
    {
        return [this] { return nanosecondsPerSprite([this](int f) { m_library.drawEach(f); }, frames); };
    }
    std::function<double()> libraryBatch()
    {
        return [this] { return nanosecondsPerSprite([this](int f) { m_library.drawBatch(f); }, frames); };
    }
    // The library's own work: every call as usual but the draw itself, which does nothing.
    std::function<double()> libraryWithoutDraws()
    {
        return [this] {
            const auto realDraw = priv::glDrawArrays;
            priv::glDrawArrays = &skippedDraw;
            const double result = nanosecondsPerSprite([this](int f) { m_library.drawEach(f); }, frames);
            priv::glDrawArrays = realDraw;
            return result;
        };
    }
    std::function<double()> baselineEach()
    {
        return [this] {
            const KeepCurrentContext keep;
            return nanosecondsPerSprite([this](int f) { m_baseline->drawEach(f); }, frames);
        };
    }
    std::function<double()> baselineBatch()
    {
        return [this] {
            const KeepCurrentContext keep;
            return nanosecondsPerSprite([this](int f) { m_baseline->drawBatch(f); }, frames);
        };
    }

private:
    static constexpr int frames = 10;
    LibrarySprites m_library;
    std::unique_ptr<BaselineSprites> m_baseline;
};

void runSprites()
{
    constexpr int spriteRuns = 15;
    {
        SpriteFigures figures(8);
        const auto sprite = alternate(figures.libraryEach(), figures.baselineEach(), spriteRuns);
        const double spriteRatio = sprite.first.median / sprite.second.median;
        addRow("2a. 10,000 8x8 sprites, one draw each", sprite, "ns/sprite", spriteRatio, "<= 1.15",
               spriteRatio <= 1.15);

        const auto batched = alternate(figures.libraryBatch(), figures.baselineEach(), spriteRuns);
        const double speedUp = batched.second.median / batched.first.median;
        addRow("2b. 10,000 8x8 sprites in one VertexArray", batched, "ns/sprite", speedUp, ">= 5 x", speedUp >= 5);

        // For reference: the same batch by hand against the one-call-per-quad loop.
        const auto floor = alternate(figures.baselineBatch(), figures.baselineEach(), spriteRuns);
        const double floorSpeedUp = floor.second.median / floor.first.median;
        addRow("2c. reference: baseline batch vs baseline loop", floor, "ns/sprite", floorSpeedUp, "-", true);

        // What the library itself spends per sprite, against 2a's whole loop.
        const auto ownWork = alternate(figures.libraryWithoutDraws(), figures.baselineEach(), spriteRuns);
        addRow("2d. 2a without the draw call: the library's own work", ownWork, "ns/sprite",
               ownWork.first.median / ownWork.second.median, "-", true);
    }

    // With one pixel a sprite, what is left is the cost of the calls, not of the pixels.
    SpriteFigures tiny(1);
    const auto tinyBatched = alternate(tiny.libraryBatch(), tiny.baselineEach(), spriteRuns);
    const double tinySpeedUp = tinyBatched.second.median / tinyBatched.first.median;
    addRow("2e. 1x1 sprites: VertexArray vs baseline loop", tinyBatched, "ns/sprite", tinySpeedUp, ">= 5 x",
           tinySpeedUp >= 5);
    const auto tinyFloor = alternate(tiny.baselineBatch(), tiny.baselineEach(), spriteRuns);
    const double tinyFloorSpeedUp = tinyFloor.second.median / tinyFloor.first.median;
    addRow("2f. reference: 1x1, baseline batch vs loop", tinyFloor, "ns/sprite", tinyFloorSpeedUp, "-", true);
}

// ---- 4. loading ------------------------------------------------------------------------

constexpr int loadedSize = 2048;

// A picture with smooth areas and fine detail, so that neither format finds it trivial.
std::vector<unsigned char> generatedPicture()
{
    std::vector<unsigned char> rgb(static_cast<std::size_t>(loadedSize) * loadedSize * 3);
    unsigned int noise = 12345;
    for (int y = 0; y < loadedSize; ++y)
        for (int x = 0; x < loadedSize; ++x)
        {
            noise = noise * 1103515245u + 12345u;
            unsigned char* p = &rgb[(static_cast<std::size_t>(y) * loadedSize + x) * 3];
            p[0] = static_cast<unsigned char>(x / 8 + ((noise >> 16) & 15));
            p[1] = static_cast<unsigned char>(y / 8);
            p[2] = static_cast<unsigned char>(((x ^ y) & 64) ? 200 : 40);
        }
    return rgb;
}

std::string temporaryFolder()
{
    char base[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, base);
    std::string folder = std::string(base) + "zk-bench-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

void runLoading()
{
    const std::string folder = temporaryFolder();
    const std::vector<unsigned char> rgb = generatedPicture();
    const std::string files[2] = {folder + "\\picture.jpg", folder + "\\picture.png"};
    if (!benchWriteJpeg(files[0].c_str(), loadedSize, loadedSize, rgb.data()) ||
        !benchWritePng(files[1].c_str(), loadedSize, loadedSize, rgb.data()))
    {
        std::printf("could not write the pictures into %s\n", folder.c_str());
        return;
    }

    PanelHost host(1, 64, 64);
    RenderWindow window(host.panel(0), ContextSettings());
    window.setActive(true);

    const char* const names[2] = {"4a. 2048x2048 JPEG file to texture", "4b. 2048x2048 PNG file to texture"};
    for (int i = 0; i < 2; ++i)
    {
        const std::string& file = files[i];
        const auto result = alternate(
            [&] {
                const double start = nowSeconds();
                {
                    Texture texture;
                    texture.loadFromFile(file);
                    glFinish();
                }
                return (nowSeconds() - start) * 1e3;
            },
            [&] {
                const double start = nowSeconds();
                int width = 0;
                int height = 0;
                unsigned char* pixels = benchDecodeRgba(file.c_str(), &width, &height);
                GLuint name = bench::uploadTexture(pixels, width, height);
                benchFreePixels(pixels);
                glFinish();
                glDeleteTextures(1, &name);
                return (nowSeconds() - start) * 1e3;
            },
            15);
        const double ratio = result.first.median / result.second.median;
        addRow(names[i], result, "ms", ratio, "<= 1.05", ratio <= 1.05);
    }
    DeleteFileA(files[0].c_str());
    DeleteFileA(files[1].c_str());
    RemoveDirectoryA(folder.c_str());
}

void printTable()
{
    std::printf("\nmedian (lowest-highest) of each side's runs, library and baseline in turn; ratio of the "
                "medians\n\n");
    std::printf("| %-60s | %-4s | %-28s | %-28s | %-7s | %-8s | %s |\n", "benchmark", "runs", "zk", "baseline",
                "ratio", "goal", "met");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", std::string(62, '-').c_str(), std::string(6, '-').c_str(),
                std::string(30, '-').c_str(), std::string(30, '-').c_str(), std::string(9, '-').c_str(),
                std::string(10, '-').c_str(), std::string(5, '-').c_str());
    for (const Row& row : rows)
        std::printf("| %-60s | %4u | %-28s | %-28s | %-7.3f | %-8s | %-3s |\n", row.name.c_str(),
                    static_cast<unsigned int>(row.runs), row.library.c_str(), row.baseline.c_str(), row.ratio,
                    row.goal.c_str(), row.met ? "yes" : "no");
}
} // namespace

// With no argument every benchmark runs; else only those named ("demo", "sprites",
// "loading"), which is quicker while working on one of them.
int main(int argc, char** argv)
{
    const auto wanted = [&](const char* name) {
        if (argc < 2)
            return true;
        for (int i = 1; i < argc; ++i)
            if (std::string(argv[i]) == name)
                return true;
        return false;
    };
    if (wanted("demo") && !runDemoFrame())
        return 1;
    if (wanted("sprites"))
        runSprites();
    if (wanted("loading"))
        runLoading();
    printTable();
    return 0;
}
