// 1 and 7: the demo's own scene on two panels against a hand-written frame that draws
// the same pictures, and the OpenGL calls of the library's steady frame.
#include "Baseline.hpp"
#include "Benchmarks.hpp"
#include "Measuring.hpp"
#include "Scene.hpp"
#include "StbCodec.h"
#include "support/GlCallCounter.hpp"

#include <zk/RenderStatistics.hpp>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace zk::bench
{
namespace
{
// Both sides build their panels from these two sizes, so each clears and presents the same number
// of pixels and the figures stay comparable.
constexpr int panelWidth = 300;
constexpr int panelHeight = 400;
// The index is the panel: placeCorners turns the picture at 0 and slides the one at 1.
const char* const demoPictures[2] = {"resources/image1.jpg", "resources/image2.jpg"};

struct Picture
{
    std::vector<unsigned char> rgba;
    int width = 0;
    int height = 0;
};

// Copies the decoded pixels into a vector and gives the codec's buffer back at once, so no caller
// has to free anything. When decoding yields no pixels, the vector stays empty.
Picture decode(const std::string& path)
{
    Picture picture;
    unsigned char* pixels = benchDecodeRgba(path.c_str(), &picture.width, &picture.height);
    if (pixels)
    {
        // Four bytes a pixel, without padding between rows: a 300x400 picture gives 480,000 bytes.
        picture.rgba.assign(pixels, pixels + picture.width * picture.height * 4);
        benchFreePixels(pixels);
    }
    return picture;
}

// The demo's own scene (demo/Scene.cpp) on panels the benchmark can reach.
class LibraryDemo
{
public:
    LibraryDemo() : m_host(2, panelWidth, panelHeight)
    {
        // The result is kept because a constructor cannot return it. After a failed set-up the
        // windows are not touched here, and the destructor leaves the scene alone too.
        m_loaded = m_scene.setUp(m_host.panel(0), m_host.panel(1));
        if (!m_loaded)
            return;
        // With vertical sync on, presenting would wait for the screen and the frame rate would
        // measure the monitor. The setting belongs to a window's context, so each panel needs its
        // own call.
        disableVsync(m_scene.window(0));
        disableVsync(m_scene.window(1));
    }
    ~LibraryDemo()
    {
        if (m_loaded)
        {
            // This body runs before the members are destroyed, so the panels still exist while the
            // scene closes on them.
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
        // The scene moves once for both panels, before either is drawn, so both show the same
        // moment.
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
        // Starts from a copy of the left window's counters and adds the right one's to it. These
        // are running totals; countCalls subtracts two readings to get the work in between.
        RenderStatistics sum = m_scene.window(0).getStatistics();
        const RenderStatistics& right = m_scene.window(1).getStatistics();
        // These eight counters are the ones countCalls prints. One without its line here would
        // report the left panel alone.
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
    // Declared before the scene, so the panels are made first and destroyed last.
    PanelHost m_host;
    demo::Scene m_scene;
    bool m_loaded = false;
};

// Position and texture coordinate lie interleaved, so both array pointers use the size of this
// struct as stride and differ only in where they start.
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
            // The upload and the array pointers below go to whichever context is current. Nothing
            // here calls makeCurrent, so they rely on the new context being current once it is
            // constructed.
            m_contexts[i] = std::make_unique<BaselineContext>(m_host.panel(i), panelWidth, panelHeight);
            const Picture picture = decode(demoPictures[i]);
            m_sizes[i] = {static_cast<float>(picture.width), static_cast<float>(picture.height)};
            uploadTexture(picture.rgba.data(), picture.width, picture.height);
            // OpenGL keeps the address and reads the corners at each draw, so setting it once per
            // context is enough and a frame only rewrites m_corners. The object must therefore
            // stay in place; its PanelHost member can be neither copied nor moved, which ensures
            // that.
            glVertexPointer(2, GL_FLOAT, sizeof(TexturedCorner), &m_corners[i][0].x);
            glTexCoordPointer(2, GL_FLOAT, sizeof(TexturedCorner), &m_corners[i][0].u);
            // Strip order: top left, bottom left, top right, bottom right. placeCorners follows
            // the same order, with indices from 2 on at the right and odd ones at the bottom.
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
        // The corners must be written before the draws, which read them straight from memory.
        placeCorners(seconds);
        for (int i = 0; i < 2; ++i)
        {
            m_contexts[i]->makeCurrent();
            glClear(GL_COLOR_BUFFER_BIT);
            // Texture binding and array pointers belong to the context, so the same call draws the
            // other picture once the other context is current.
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
        // The angle grows by 100 degrees a second. At 0.9 seconds it is 90 degrees, so c is 0 and
        // s is 1: the top-left corner of a 200x100 picture, (-100, -50) from the centre, lands at
        // (150, -50). With y pointing down, that is a clockwise turn.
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
        // Swings between 100 and -100 pixels; at 0 seconds the cosine is 1, so the picture starts
        // 100 pixels to the right.
        const float slide = static_cast<float>(std::cos(static_cast<double>(seconds))) * 100.f;
        for (int i = 0; i < 4; ++i)
        {
            m_corners[1][i].x = (i >= 2 ? m_sizes[1].x : 0.f) + slide;
            m_corners[1][i].y = i % 2 == 1 ? m_sizes[1].y : 0.f;
        }
    }

    // The contexts are declared after the host and so destroyed before it, while their windows
    // still exist.
    PanelHost m_host;
    std::unique_ptr<BaselineContext> m_contexts[2];
    Vector2f m_sizes[2];
    TexturedCorner m_corners[2][4] = {};
};

// Time advances by a fixed 0.01 seconds a frame, not by the clock, so every run draws the same
// positions however fast it is. 100 frames in 0.05 seconds give 2000.
template <typename Demo>
double framesPerSecond(Demo& demo, int frames)
{
    const double start = nowSeconds();
    for (int i = 0; i < frames; ++i)
    {
        // Pumped inside the timed loop for either side, so its cost weighs on both alike.
        pumpMessages();
        demo.frame(static_cast<float>(i) * 0.01f);
    }
    return frames / (nowSeconds() - start);
}

// 7. The OpenGL calls of the steady frame, counted on the library's entry points.
void countCalls(LibraryDemo& library)
{
    test::GlCallCounter counter;
    // The totals already hold the frames of the measurements before, so only the difference
    // between the two readings counts.
    const RenderStatistics before = library.statistics();
    constexpr int countedFrames = 100;
    for (int i = 0; i < countedFrames; ++i)
        library.frame(static_cast<float>(i) * 0.01f);
    const RenderStatistics after = library.statistics();
    std::printf("\n7. OpenGL calls per steady demo frame (library, both panels; %d frames counted)\n",
                countedFrames);
    // Averages over the counted frames: 200 calls show as 2.00, and a fraction means a call that
    // not every frame makes equally often.
    for (const auto& [name, count] : counter.calls())
        std::printf("   %-24s %6.2f\n", name.c_str(), static_cast<double>(count) / countedFrames);
    const double total = static_cast<double>(counter.total()) / countedFrames;
    std::printf("   %-24s %6.2f   (baseline: %d, glClear and glDrawArrays per panel)\n", "total", total,
                BaselineDemo::glCallsPerFrame);
    // The earlier reading comes first. The values are unsigned, so swapped arguments would wrap
    // round to a huge number.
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
    // The goal is held against the library's count itself, not against its quotient by the
    // baseline's.
    addCountRow("7. OpenGL calls of a steady demo frame, both panels", "calls", total,
                BaselineDemo::glCallsPerFrame, atMost(26));
}
} // namespace

// Measures the same scene in two orders of calls and counts the OpenGL calls last, when the timed
// runs have long left set-up behind. On false, main ends with 1 before any table is printed.
bool runDemoFrame()
{
    LibraryDemo library;
    std::unique_ptr<BaselineDemo> made;
    {
        const KeepCurrentContext keep;
        // Made on the heap so that it outlives the block, while the library's context is current
        // again as soon as the block ends.
        made = std::make_unique<BaselineDemo>();
    }
    BaselineDemo& baseline = *made;
    if (!library.loaded())
    {
        std::printf("demo pictures not found beside the benchmark (resources/)\n");
        return false;
    }
    constexpr int frames = 100;
    // An odd number, so the median is a true middle run: the 11th of 21 in order.
    constexpr int runs = 21;
    // The rate is computed before keep is destroyed, so switching back to the library's context is
    // not part of the timed stretch.
    const auto baselineFrames = [&](auto& demo) {
        const KeepCurrentContext keep;
        return framesPerSecond(demo, frames);
    };
    // framesPerSecond calls frame(), so this adapter puts the other order of calls behind that
    // name. It only refers to the baseline, which must outlive it.
    struct BaselineInDemoOrder
    {
        BaselineDemo& demo;
        void frame(float seconds) { demo.frameInDemoOrder(seconds); }
    } inDemoOrder{baseline};
    const auto sameOrder = alternate([&] { return framesPerSecond(library, frames); },
                                     [&] { return baselineFrames(inDemoOrder); }, runs);
    // More frames a second is better, hence a lower limit: 1900 against 2000 gives 0.95.
    addRow("1a. demo frame in the demo's order, against the baseline in it", "frames/s", sameOrder,
           ratioOf(sameOrder), atLeast(0.95));

    struct PanelByPanel
    {
        LibraryDemo& demo;
        void frame(float seconds) { demo.framePanelByPanel(seconds); }
    } panelByPanel{library};
    const auto grouped = alternate([&] { return framesPerSecond(panelByPanel, frames); },
                                   [&] { return baselineFrames(baseline); }, runs);
    addRow("1b. the same frame, calls grouped by panel, on both sides", "frames/s", grouped, ratioOf(grouped),
           shown());

    // Both sides are the baseline here, so a ratio below 1 is what the additional context changes
    // cost by themselves.
    const auto order =
        alternate([&] { return baselineFrames(inDemoOrder); }, [&] { return baselineFrames(baseline); }, runs);
    addRow("1c. reference: the baseline in the demo's order against grouped", "frames/s", order, ratioOf(order),
           shown());

    countCalls(library);
    return true;
}
} // namespace zk::bench
