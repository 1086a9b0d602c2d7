// 2, 3 and 4: the same field of sprites drawn by the library one by one and gathered,
// by the baseline in a loop and in one batch, and by the peer; vertex arrays of three
// sizes against the baseline's batch.
#include "Baseline.hpp"
#include "Benchmarks.hpp"
#include "Measuring.hpp"
#include "SpriteField.hpp"
#include "gl/GlFunctions.hpp"
#include "support/ChildProcess.hpp"

#include <zk/RenderWindow.hpp>
#include <zk/Sprite.hpp>
#include <zk/Texture.hpp>
#include <zk/Vertex.hpp>
#include <zk/VertexArray.hpp>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace zk::bench
{
namespace
{
using field::spriteCount;
using field::targetSize;

// The frames a figure of 10,000 sprites is measured over, and its runs.
constexpr int spriteFrames = 10;
constexpr int spriteRuns = 15;

// The library's side: one render window, one texture, a sprite per square and one
// array for all of them.
class LibrarySprites
{
public:
    explicit LibrarySprites(int size)
        : m_size(size), m_host(1, targetSize, targetSize), m_window(m_host.panel(0), ContextSettings()),
          m_array(Quads)
    {
        disableVsync(m_window);
        const std::vector<unsigned char> texels = field::checkerTexels(size);
        m_texture.create(static_cast<unsigned int>(size), static_cast<unsigned int>(size));
        m_texture.update(texels.data(), static_cast<unsigned int>(size), static_cast<unsigned int>(size), 0, 0);
        m_sprites.assign(spriteCount, Sprite(m_texture));
        m_arrayStates.texture = &m_texture;
    }

    int pixelFormat() const { return m_host.pixelFormat(0); }
    RenderWindow& window() { return m_window; }

    /// Each sprite drawn as a program draws it: the library gathers them.
    void drawGathered(int f) { drawSprites(f, false); }

    /// Each sprite sent to OpenGL on its own, as it is when it cannot join the one
    /// before (another texture, say): the drawing path of a single draw.
    void drawOneByOne(int f) { drawSprites(f, true); }

    /// `quads` squares in one vertex array, its vertices written every frame.
    void drawArray(int f, int quads)
    {
        m_window.clear(Color(0, 0, 0, 255));
        m_array.resize(static_cast<std::size_t>(quads) * 4);
        const float size = static_cast<float>(m_size);
        for (int i = 0; i < quads; ++i)
        {
            const field::Place at = field::place(i, f, m_size);
            Vertex* quad = &m_array[static_cast<std::size_t>(i) * 4];
            quad[0] = Vertex(Vector2f(at.x, at.y), Vector2f(0, 0));
            quad[1] = Vertex(Vector2f(at.x + size, at.y), Vector2f(size, 0));
            quad[2] = Vertex(Vector2f(at.x + size, at.y + size), Vector2f(size, size));
            quad[3] = Vertex(Vector2f(at.x, at.y + size), Vector2f(0, size));
        }
        m_window.draw(m_array, m_arrayStates);
    }

    /// What the sprites cost without being drawn: each moved and its transform made,
    /// as a draw makes it.
    void moveWithoutDrawing(int f)
    {
        m_window.clear(Color(0, 0, 0, 255));
        float placed = 0;
        for (int i = 0; i < spriteCount; ++i)
        {
            Sprite& sprite = m_sprites[static_cast<std::size_t>(i)];
            const field::Place at = field::place(i, f, m_size);
            sprite.setPosition(at.x, at.y);
            placed += sprite.getTransform().getMatrix()[12];
        }
        m_placed = placed;
    }

    /// Sends what was gathered and waits until OpenGL has drawn it.
    void finish()
    {
        m_window.flush();
        glFinish();
    }

private:
    void drawSprites(int f, bool oneByOne)
    {
        m_window.clear(Color(0, 0, 0, 255));
        for (int i = 0; i < spriteCount; ++i)
        {
            Sprite& sprite = m_sprites[static_cast<std::size_t>(i)];
            const field::Place at = field::place(i, f, m_size);
            sprite.setPosition(at.x, at.y);
            m_window.draw(sprite);
            if (oneByOne)
                m_window.flush();
        }
    }

    int m_size;
    PanelHost m_host;
    RenderWindow m_window;
    Texture m_texture;
    std::vector<Sprite> m_sprites;
    VertexArray m_array;
    RenderStates m_arrayStates;
    float m_placed = 0; // read, so that the transforms are made
};

// The baseline's side, on the pixel format the library's window gets, so that both draw
// into the same kind of buffer.
class BaselineSprites
{
public:
    BaselineSprites(int size, int pixelFormat)
        : m_size(static_cast<float>(size)), m_sizeInPixels(size), m_host(1, targetSize, targetSize),
          m_context(m_host.panel(0), targetSize, targetSize, pixelFormat)
    {
        const std::vector<unsigned char> texels = field::checkerTexels(size);
        uploadTexture(texels.data(), size, size);
    }

    bool valid() const { return m_context.valid(); }

    // The least a loop sends: one glDrawArrays per square, of positions and coordinates
    // from 0 to 1.
    void loopMinimal(int f)
    {
        m_context.makeCurrent();
        glClear(GL_COLOR_BUFFER_BIT);
        Corner corners[4] = {{0, 0, 0, 0}, {0, m_size, 0, 1}, {m_size, 0, 1, 0}, {m_size, m_size, 1, 1}};
        glVertexPointer(2, GL_FLOAT, sizeof(Corner), &corners[0].x);
        glTexCoordPointer(2, GL_FLOAT, sizeof(Corner), &corners[0].u);
        for (int i = 0; i < spriteCount; ++i)
        {
            const field::Place at = field::place(i, f, m_sizeInPixels);
            corners[0].x = corners[1].x = at.x;
            corners[2].x = corners[3].x = at.x + m_size;
            corners[0].y = corners[2].y = at.y;
            corners[1].y = corners[3].y = at.y + m_size;
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
    }

    // What the library's single draw sends: its vertex layout with coordinates in
    // pixels and the texture matrix that scales them; with or without a colour array.
    void loopInTheLibrarysFormat(int f, bool colorArray)
    {
        m_context.makeCurrent();
        glClear(GL_COLOR_BUFFER_BIT);
        const GLfloat pixels[16] = {1 / m_size, 0, 0, 0, 0, 1 / m_size, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        glMatrixMode(GL_TEXTURE);
        glLoadMatrixf(pixels);
        glMatrixMode(GL_MODELVIEW);
        Vertex corners[4] = {Vertex(Vector2f(0, 0), Vector2f(0, 0)),
                             Vertex(Vector2f(0, m_size), Vector2f(0, m_size)),
                             Vertex(Vector2f(m_size, 0), Vector2f(m_size, 0)),
                             Vertex(Vector2f(m_size, m_size), Vector2f(m_size, m_size))};
        glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &corners[0].position);
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &corners[0].texCoords);
        if (colorArray)
        {
            glEnableClientState(GL_COLOR_ARRAY);
            glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), &corners[0].color);
        }
        for (int i = 0; i < spriteCount; ++i)
        {
            const field::Place at = field::place(i, f, m_sizeInPixels);
            corners[0].position.x = corners[1].position.x = at.x;
            corners[2].position.x = corners[3].position.x = at.x + m_size;
            corners[0].position.y = corners[2].position.y = at.y;
            corners[1].position.y = corners[3].position.y = at.y + m_size;
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        glDisableClientState(GL_COLOR_ARRAY);
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
    }

    // The renderer's own best: every square in one array, one call.
    void batch(int f, int quads)
    {
        m_context.makeCurrent();
        glClear(GL_COLOR_BUFFER_BIT);
        m_allCorners.resize(static_cast<std::size_t>(quads) * 4);
        for (int i = 0; i < quads; ++i)
        {
            const field::Place at = field::place(i, f, m_sizeInPixels);
            Corner* quad = &m_allCorners[static_cast<std::size_t>(i) * 4];
            quad[0] = {at.x, at.y, 0, 0};
            quad[1] = {at.x + m_size, at.y, 1, 0};
            quad[2] = {at.x + m_size, at.y + m_size, 1, 1};
            quad[3] = {at.x, at.y + m_size, 0, 1};
        }
        glVertexPointer(2, GL_FLOAT, sizeof(Corner), &m_allCorners[0].x);
        glTexCoordPointer(2, GL_FLOAT, sizeof(Corner), &m_allCorners[0].u);
        glDrawArrays(GL_QUADS, 0, quads * 4);
    }

private:
    struct Corner
    {
        GLfloat x, y, u, v;
    };

    float m_size;
    int m_sizeInPixels;
    PanelHost m_host;
    BaselineContext m_context;
    std::vector<Corner> m_allCorners;
};

// Nanoseconds per item (sprite or quad) over some frames: clear, every item, and the
// wait until OpenGL has drawn them.
template <typename DrawAll, typename Finish>
double nanosecondsPerItem(int items, int frames, DrawAll drawAll, Finish finish)
{
    const double start = nowSeconds();
    for (int f = 0; f < frames; ++f)
    {
        pumpMessages();
        drawAll(f);
        finish();
    }
    return (nowSeconds() - start) * 1e9 / (static_cast<double>(frames) * items);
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

    LibrarySprites& library() { return m_library; }

    // Each measurement runs in the context of its own side, made current by that side.
    std::function<double()> library(void (LibrarySprites::*draw)(int))
    {
        return [this, draw] {
            return nanosecondsPerItem(
                spriteCount, spriteFrames, [this, draw](int f) { (m_library.*draw)(f); },
                [this] { m_library.finish(); });
        };
    }
    std::function<double()> libraryArray(int quads, int frames)
    {
        return [this, quads, frames] {
            return nanosecondsPerItem(
                quads, frames, [this, quads](int f) { m_library.drawArray(f, quads); },
                [this] { m_library.finish(); });
        };
    }
    // The library's own work: every call as usual but the draw itself, which does nothing.
    std::function<double()> withoutDraws(std::function<double()> measure)
    {
        return [measure] {
            const auto realDraw = priv::glDrawArrays;
            priv::glDrawArrays = &skippedDraw;
            const double result = measure();
            priv::glDrawArrays = realDraw;
            return result;
        };
    }
    template <typename Draw>
    std::function<double()> baseline(Draw draw, int items = spriteCount, int frames = spriteFrames)
    {
        return [this, draw, items, frames] {
            const KeepCurrentContext keep;
            return nanosecondsPerItem(
                items, frames, [this, draw](int f) { draw(*m_baseline, f); }, [] { glFinish(); });
        };
    }

    // The first frame drawn by `draw`, read back.
    std::vector<unsigned char> libraryFrame(void (LibrarySprites::*draw)(int))
    {
        (m_library.*draw)(0);
        return backBuffer(m_library.window());
    }
    std::vector<unsigned char> libraryArrayFrame()
    {
        m_library.drawArray(0, spriteCount);
        return backBuffer(m_library.window());
    }
    std::vector<unsigned char> baselineLoopFrame()
    {
        const KeepCurrentContext keep;
        m_baseline->loopMinimal(0);
        return backBuffer(targetSize, targetSize);
    }

private:
    LibrarySprites m_library;
    std::unique_ptr<BaselineSprites> m_baseline;
};

void runOneByOne(SpriteFigures& figures)
{
    const auto loopMinimal = figures.baseline([](BaselineSprites& b, int f) { b.loopMinimal(f); });
    const auto loopSameFormat =
        figures.baseline([](BaselineSprites& b, int f) { b.loopInTheLibrarysFormat(f, false); });
    const auto loopWithColors =
        figures.baseline([](BaselineSprites& b, int f) { b.loopInTheLibrarysFormat(f, true); });
    const auto oneByOne = figures.library(&LibrarySprites::drawOneByOne);

    const auto sameFormat = alternate(oneByOne, loopSameFormat, spriteRuns);
    addRow("2a. 10,000 sprites sent one by one, against a loop of their format", "ns/sprite", sameFormat,
           ratioOf(sameFormat), atMost(1.10));
    const auto minimal = alternate(oneByOne, loopMinimal, spriteRuns);
    addRow("2b. the same against the least a loop sends", "ns/sprite", minimal, ratioOf(minimal), shown());
    const auto formatCost = alternate(loopSameFormat, loopMinimal, spriteRuns);
    addRow("2c. reference: the loop of their format against the least", "ns/sprite", formatCost,
           ratioOf(formatCost), shown());
    const auto colorCost = alternate(loopWithColors, loopMinimal, spriteRuns);
    addRow("2d. reference: that loop with a colour array against the least", "ns/sprite", colorCost,
           ratioOf(colorCost), shown());
    const auto ownWork = alternate(figures.withoutDraws(oneByOne), loopSameFormat, spriteRuns);
    addRow("2e. 2a with the draws skipped: the library's own work", "ns/sprite", ownWork, ratioOf(ownWork),
           shown());
}

void runGathered(SpriteFigures& figures)
{
    const auto gathered = figures.library(&LibrarySprites::drawGathered);
    const auto inOneArray = figures.libraryArray(spriteCount, spriteFrames);
    const auto againstArray = alternate(gathered, inOneArray, spriteRuns);
    addRow("2f. 10,000 sprites gathered, against the same quads in one VertexArray", "ns/sprite", againstArray,
           ratioOf(againstArray), atMost(1.05));
    const auto loopMinimal = figures.baseline([](BaselineSprites& b, int f) { b.loopMinimal(f); });
    const auto againstLoop = alternate(gathered, loopMinimal, spriteRuns);
    addRow("2g. the same against the least a loop sends", "ns/sprite", againstLoop, ratioOf(againstLoop), shown());
    const auto batch = figures.baseline([](BaselineSprites& b, int f) { b.batch(f, spriteCount); });
    const auto floor = alternate(batch, loopMinimal, spriteRuns);
    addRow("2h. reference: the baseline's batch against its loop", "ns/sprite", floor, ratioOf(floor), shown());
    const auto ownWork = alternate(figures.withoutDraws(gathered), figures.withoutDraws(inOneArray), spriteRuns);
    addRow("2i. 2f with the draws skipped: the library's own work, both sides", "ns/sprite", ownWork,
           ratioOf(ownWork), shown());
    const auto objects = alternate(figures.library(&LibrarySprites::moveWithoutDrawing),
                                   figures.withoutDraws(inOneArray), spriteRuns);
    addRow("2j. of which the 10,000 Sprite objects moved, not drawn", "ns/sprite", objects, ratioOf(objects),
           shown());

    const std::vector<unsigned char> frame = figures.libraryFrame(&LibrarySprites::drawGathered);
    addCountRow("2k. pixels of the gathered frame unlike the sprites one by one", "pixels",
                differingPixels(frame, figures.libraryFrame(&LibrarySprites::drawOneByOne)), 0, atMost(0));
    addCountRow("2l. pixels of the gathered frame unlike the VertexArray's", "pixels",
                differingPixels(frame, figures.libraryArrayFrame()), 0, atMost(0));
    addCountRow("2m. pixels of the gathered frame unlike the baseline loop's", "pixels",
                differingPixels(frame, figures.baselineLoopFrame()), 0, atMost(0));
}

// 3. One array of each size against the baseline's one call; the ratio is of speeds.
void runVertexArrays(SpriteFigures& figures)
{
    struct Size
    {
        int quads;
        int frames;
        const char* name;
    };
    const Size sizes[] = {{1000, 40, "3a. a VertexArray of 1,000 quads against the baseline's batch"},
                          {10000, 10, "3b. a VertexArray of 10,000 quads against it"},
                          {100000, 2, "3c. a VertexArray of 100,000 quads against it"}};
    double perQuad[3][2] = {};
    for (int s = 0; s < 3; ++s)
    {
        const Size& size = sizes[s];
        const int quads = size.quads;
        const auto result = alternate(figures.libraryArray(quads, size.frames),
                                      figures.baseline([quads](BaselineSprites& b, int f) { b.batch(f, quads); },
                                                       quads, size.frames));
        addRow(size.name, "ns/quad", result, result.second.median / result.first.median, atLeast(0.95));
        perQuad[s][0] = result.first.median;
        perQuad[s][1] = result.second.median;
    }
    // Linear growth keeps the cost of a quad; the first size's includes the frame's own.
    addCountRow("3d. growth: the cost of a quad at 100,000 over that at 10,000", "ratio",
                perQuad[2][0] / perQuad[1][0], perQuad[2][1] / perQuad[1][1], atMost(1.10));
}

// 4. The peer draws the same field in a process of its own, a run at a time, and says
// what its renderer is, how long a sprite took and a hash of its first frame.
struct PeerRun
{
    bool ran = false;
    double nanosecondsPerSprite = 0;
    std::string renderer;
};

std::string lineAfter(const std::string& output, const std::string& key)
{
    const std::size_t at = output.find(key);
    if (at == std::string::npos)
        return "";
    const std::size_t start = at + key.size();
    return output.substr(start, output.find_first_of("\r\n", start) - start);
}

PeerRun runPeerOnce()
{
    PeerRun run;
    test::ChildProcess peer;
    DWORD exitCode = 1;
    if (!peer.start("zk-bench-sdl.exe", "", std::to_string(spriteFrames)) || !peer.waitForExit(60000, exitCode) ||
        exitCode != 0)
        return run;
    const std::string output = peer.standardOutput();
    run.renderer = lineAfter(output, "renderer: ");
    run.nanosecondsPerSprite = std::strtod(lineAfter(output, "ns/sprite: ").c_str(), nullptr);
    run.ran = run.nanosecondsPerSprite > 0;
    return run;
}

void runPeer(SpriteFigures& figures)
{
    if (!runPeerOnce().ran)
    {
        addMissingRow("4. SDL2's renderer", "zk-bench-sdl.exe not beside zk-bench.exe or failing");
        return;
    }
    std::string renderer;
    const auto peer = [&renderer] {
        const PeerRun run = runPeerOnce();
        renderer = run.renderer;
        return run.nanosecondsPerSprite;
    };
    const auto sprites = alternate(figures.library(&LibrarySprites::drawGathered), peer, spriteRuns);
    addRow("4a. 10,000 Sprite draws against SDL2's 10,000 SDL_RenderCopyF", "ns/sprite", sprites, ratioOf(sprites),
           atMost(1.0));
    const auto array = alternate(figures.libraryArray(spriteCount, spriteFrames), peer, spriteRuns);
    addRow("4b. the same quads in one VertexArray against SDL2", "ns/sprite", array, ratioOf(array), atMost(1.0));
    std::printf("SDL2's renderer: %s\n", renderer.c_str());
}
} // namespace

void runSprites()
{
    SpriteFigures figures(8);
    figures.library().window().setActive(true);
    std::printf("the library's and the baseline's renderer: %s\n", rendererOfCurrentContext().c_str());
    runOneByOne(figures);
    runGathered(figures);
    runVertexArrays(figures);
    runPeer(figures);
}
} // namespace zk::bench
