// 5: a frame of 1,000 characters of text against the same glyphs' quads in one vertex
// array, what a steady frame of unchanged text sends to the glyph texture, and the same
// frame drawn through a render texture against drawing it directly plus one quad over
// the whole window.
#include "Baseline.hpp"
#include "Benchmarks.hpp"
#include "Measuring.hpp"
#include "gl/GlConstants.hpp"
#include "gl/GlFunctions.hpp"
#include "support/GlCallCounter.hpp"

#include <zk/Font.hpp>
#include <zk/RenderTexture.hpp>
#include <zk/RenderWindow.hpp>
#include <zk/Sprite.hpp>
#include <zk/Text.hpp>
#include <zk/Texture.hpp>
#include <zk/VertexArray.hpp>

#include <GL/gl.h>

#include <memory>
#include <string>
#include <vector>

namespace zk::bench
{
namespace
{
// The window, the render texture, the clear quad and the hand-written context are all this many
// pixels square, so a sprite of either texture covers the window exactly.
constexpr unsigned int windowSize = 512;
constexpr int characters = 1000;
constexpr int perLine = 50;
constexpr unsigned int characterSize = 16;
// Each timed run averages this many frames, and each side of a comparison is given textRuns runs.
constexpr int textFrames = 20;
constexpr int textRuns = 15;

// 1,000 characters that all have ink, 50 to a line.
String thousandCharacters()
{
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::u32string text;
    // The result is 1,019 characters long: 1,000 glyphs and 19 line breaks, as the i > 0 test
    // keeps a break from the front. The alphabet has 62 characters, so index 62 starts again at
    // 'a'.
    for (int i = 0; i < characters; ++i)
    {
        if (i > 0 && i % perLine == 0)
            text += U'\n';
        text += static_cast<char32_t>(alphabet[static_cast<std::size_t>(i) % alphabet.size()]);
    }
    return String(text);
}

class TextScene
{
public:
    TextScene() : m_host(1, windowSize, windowSize), m_window(m_host.panel(0), ContextSettings()), m_array(Quads)
    {
        disableVsync(m_window);
        // The chain stops at the first failure, and the constructor then returns before the text,
        // the quads and the states are set. The draw methods may therefore be called only when
        // loaded() is true.
        m_loaded = m_font.loadFromFile("resources/DejaVuSans.ttf") && m_offscreen.create(windowSize, windowSize) &&
                   m_clearQuad.create(windowSize, windowSize);
        if (!m_loaded)
            return;
        // A quad over the whole window that changes none of its pixels, as the render
        // texture's does not: the same blending over the same pixels.
        const std::vector<Uint8> transparent(std::size_t{windowSize} * windowSize * 4, 0);
        m_clearQuad.update(transparent.data());
        m_text.setFont(m_font);
        m_text.setCharacterSize(characterSize);
        m_text.setString(thousandCharacters());
        m_text.setPosition(4, 4);
        // This reads the string and the character size set above, so it has to come after them.
        // Texture coordinates are kept in texels, and the states name the font's own texture for
        // this size.
        buildGlyphQuads();
        m_arrayStates.texture = &m_font.getTexture(characterSize);
    }

    bool loaded() const { return m_loaded; }
    int pixelFormat() const { return m_host.pixelFormat(0); }
    const VertexArray& glyphQuads() const { return m_array; }
    // A copy of the glyph texture as it is at the time of the call. The quads' coordinates refer
    // to this same texture, so it has to be taken after they are built.
    Image glyphs() const { return m_font.getTexture(characterSize).copyToImage(); }

    void drawText()
    {
        m_window.clear(Color(0, 0, 0, 255));
        m_window.draw(m_text);
    }

    void drawArray()
    {
        m_window.clear(Color(0, 0, 0, 255));
        m_window.draw(m_array, m_arrayStates);
    }

    /// The text frame, then one quad over the whole window.
    void drawTextAndQuad()
    {
        // Nothing is cleared between the two draws, so the quad is blended over the finished text.
        // That gives this frame the same extra window-sized quad that drawing through the render
        // texture costs.
        drawText();
        m_window.draw(Sprite(m_clearQuad));
    }

    /// The text frame drawn into a render texture, displayed, and drawn on the window.
    void drawThroughRenderTexture()
    {
        // Both clears use the opaque black of drawText, so the finished window can be compared
        // with the direct frame pixel by pixel.
        m_offscreen.clear(Color(0, 0, 0, 255));
        m_offscreen.draw(m_text);
        m_offscreen.display();
        m_window.clear(Color(0, 0, 0, 255));
        m_window.draw(Sprite(m_offscreen.getTexture()));
    }

    /// What the last frame left in the window.
    std::vector<unsigned char> pixels()
    {
        // No method of this class displays the window, so the frame is still in the back buffer
        // once its drawing has finished.
        finish();
        return backBuffer(m_window);
    }

    void finish()
    {
        // The window's own pending work goes out first. glFinish can only wait for commands OpenGL
        // has already been given, and without the wait a timing would cover little more than
        // handing them over.
        m_window.flush();
        glFinish();
    }

private:
    // Each glyph's quad where the pen puts it, with its place in the font's texture.
    void buildGlyphQuads()
    {
        const String string = m_text.getString();
        float penX = 4;
        // The text's position is (4, 4), so the first baseline lies one character size below its
        // top, at y = 20.
        float baseline = 4 + static_cast<float>(characterSize);
        for (std::size_t i = 0; i < string.getSize(); ++i)
        {
            // With 50 characters to a line, index 50 is the first break. It gets no quad; the pen
            // returns to the left edge and the baseline moves down by the font's line spacing.
            if (string[i] == U'\n')
            {
                penX = 4;
                baseline += m_font.getLineSpacing(characterSize);
                continue;
            }
            const Glyph& glyph = m_font.getGlyph(string[i], characterSize, false);
            const FloatRect& b = glyph.bounds;
            const IntRect& t = glyph.textureRect;
            // The bounds are relative to the pen on the baseline. A glyph whose bounds.top is -12
            // starts at y = 8 on the first line.
            const float left = penX + b.left;
            const float top = baseline + b.top;
            const auto texel = [](int x, int y) { return Vector2f(static_cast<float>(x), static_cast<float>(y)); };
            // Four corners in order around the quad, as the Quads primitive needs: top left, top
            // right, bottom right, bottom left. The whole text makes 4,000 vertices.
            m_array.append(Vertex(Vector2f(left, top), texel(t.left, t.top)));
            m_array.append(Vertex(Vector2f(left + b.width, top), texel(t.left + t.width, t.top)));
            m_array.append(
                Vertex(Vector2f(left + b.width, top + b.height), texel(t.left + t.width, t.top + t.height)));
            m_array.append(Vertex(Vector2f(left, top + b.height), texel(t.left, t.top + t.height)));
            penX += glyph.advance;
        }
    }

    // Members are built in this order, and the window is made in the host's panel, so the host has
    // to stay ahead of it. On destruction the window goes first.
    PanelHost m_host;
    RenderWindow m_window;
    Font m_font;
    Text m_text;
    RenderTexture m_offscreen;
    Texture m_clearQuad;
    VertexArray m_array;
    RenderStates m_arrayStates;
    bool m_loaded = false;
};

// The same two frames by hand, in a context of its own: the glyphs' quads in one call
// from a copy of the font's texture, then a window-sized quad; directly, and through a
// framebuffer object of its own whose texture that quad draws. What drawing through a
// texture costs the renderer itself.
class BaselineText
{
public:
    // The pixel format is the scene's, so both sides draw to the same kind of window. The uploads
    // below make no context current themselves; they rely on m_context being current once it is
    // constructed.
    BaselineText(const Image& glyphs, const VertexArray& quads, int pixelFormat)
        : m_host(1, windowSize, windowSize), m_context(m_host.panel(0), windowSize, windowSize, pixelFormat)
    {
        const Vector2u atlas = glyphs.getSize();
        m_glyphs = uploadTexture(glyphs.getPixelData(), static_cast<int>(atlas.x), static_cast<int>(atlas.y));
        for (std::size_t i = 0; i < quads.getVertexCount(); ++i)
        {
            const Vertex& v = quads[i];
            // OpenGL wants coordinates from 0 to 1 where the quads hold texels: x = 64 in a
            // texture 256 wide becomes 0.25.
            m_glyphCorners.push_back({v.position.x, v.position.y, v.texCoords.x / static_cast<float>(atlas.x),
                                      v.texCoords.y / static_cast<float>(atlas.y)});
        }
        const std::vector<unsigned char> transparent(std::size_t{windowSize} * windowSize * 4, 0);
        m_clearQuad = uploadTexture(transparent.data(), windowSize, windowSize);
        // The upload gives the texture its storage, which the framebuffer needs before it can be
        // drawn to. The contents do not matter, since every pass into it starts with a clear.
        m_offscreen = uploadTexture(transparent.data(), windowSize, windowSize);
        priv::glGenFramebuffersEXT(1, &m_framebuffer);
        priv::glBindFramebufferEXT(priv::gl::FRAMEBUFFER, m_framebuffer);
        priv::glFramebufferTexture2DEXT(priv::gl::FRAMEBUFFER, priv::gl::COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                        m_offscreen, 0);
        // Back to the window's own framebuffer, which drawDirectly expects to find bound.
        priv::glBindFramebufferEXT(priv::gl::FRAMEBUFFER, 0);
    }

    void drawDirectly()
    {
        m_context.makeCurrent();
        drawGlyphs();
        drawWindowQuad(m_clearQuad);
        glFinish();
    }

    void drawThroughFramebuffer()
    {
        m_context.makeCurrent();
        priv::glBindFramebufferEXT(priv::gl::FRAMEBUFFER, m_framebuffer);
        drawGlyphs();
        // The window has to be bound again before the quad is drawn, or the quad would sample the
        // very texture being drawn into. The clear in drawGlyphs reached only the framebuffer
        // object, so the window needs its own.
        priv::glBindFramebufferEXT(priv::gl::FRAMEBUFFER, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        drawWindowQuad(m_offscreen);
        glFinish();
    }

private:
    struct Corner
    {
        GLfloat x, y, u, v;
    };

    // Clears and draws into whichever framebuffer is bound, which lets both frames share it. The
    // array pointers are set on every call because drawWindowQuad points them at its own corners.
    void drawGlyphs()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        glBindTexture(GL_TEXTURE_2D, m_glyphs);
        glVertexPointer(2, GL_FLOAT, sizeof(Corner), &m_glyphCorners[0].x);
        glTexCoordPointer(2, GL_FLOAT, sizeof(Corner), &m_glyphCorners[0].u);
        glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(m_glyphCorners.size()));
    }

    void drawWindowQuad(GLuint texture)
    {
        const auto size = static_cast<GLfloat>(windowSize);
        // In strip order: top left, bottom left, top right, bottom right. The array may be local
        // because glDrawArrays reads it before returning.
        const Corner corners[4] = {{0, 0, 0, 0}, {0, size, 0, 1}, {size, 0, 1, 0}, {size, size, 1, 1}};
        glBindTexture(GL_TEXTURE_2D, texture);
        glVertexPointer(2, GL_FLOAT, sizeof(Corner), &corners[0].x);
        glTexCoordPointer(2, GL_FLOAT, sizeof(Corner), &corners[0].u);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }

    PanelHost m_host;
    BaselineContext m_context;
    std::vector<Corner> m_glyphCorners;
    GLuint m_glyphs = 0;
    GLuint m_clearQuad = 0;
    GLuint m_offscreen = 0;
    priv::GLuint m_framebuffer = 0;
};

// Every frame is finished before the next begins, so the time includes its rendering. If 20 frames
// take 0.05 seconds, the result is 2.5 ms.
double millisecondsPerFrame(TextScene& scene, void (TextScene::*draw)())
{
    const double start = nowSeconds();
    for (int f = 0; f < textFrames; ++f)
    {
        pumpMessages();
        (scene.*draw)();
        scene.finish();
    }
    return (nowSeconds() - start) * 1e3 / textFrames;
}
} // namespace

void runText()
{
    TextScene scene;
    if (!scene.loaded())
    {
        addMissingRow("5. text", "resources/DejaVuSans.ttf not beside zk-bench.exe");
        return;
    }
    const auto result = alternate([&] { return millisecondsPerFrame(scene, &TextScene::drawText); },
                                  [&] { return millisecondsPerFrame(scene, &TextScene::drawArray); }, textRuns);
    addRow("5a. 1,000 characters of Text, against their quads in one VertexArray", "ms/frame", result,
           ratioOf(result), atMost(1.2));

    // The glyphs are in the texture already: a steady frame sends it no pixel.
    test::GlCallCounter counter;
    // The counter starts after the runs of 5a, which have drawn every glyph already. A single
    // upload in ten frames would give 0.1, enough to exceed the limit of 0.
    constexpr int countedFrames = 10;
    for (int f = 0; f < countedFrames; ++f)
    {
        scene.drawText();
        scene.finish();
    }
    const double uploads =
        static_cast<double>(counter.count("glTexSubImage2D") + counter.count("glTexImage2D")) / countedFrames;
    addCountRow("5b. texture uploads in a steady frame of unchanged text", "calls", uploads, 0, atMost(0));

    const auto through =
        alternate([&] { return millisecondsPerFrame(scene, &TextScene::drawThroughRenderTexture); },
                  [&] { return millisecondsPerFrame(scene, &TextScene::drawTextAndQuad); }, textRuns);
    addRow("5c. that text through a RenderTexture, against it drawn directly plus one window-sized quad",
           "ms/frame", through, ratioOf(through), atMost(1.1));
    scene.drawTextAndQuad();
    // The direct frame is copied out before the next draw, which replaces it in the same back
    // buffer.
    const std::vector<unsigned char> direct = scene.pixels();
    scene.drawThroughRenderTexture();
    addCountRow("5d. pixels of the frame through the RenderTexture unlike the direct one", "pixels",
                differingPixels(direct, scene.pixels()), 0, atMost(0));

    // Held by pointer so that it can be made inside the guard's block and still outlive it. It
    // keeps its own copies of the glyph texture and the quads.
    std::unique_ptr<BaselineText> made;
    {
        const KeepCurrentContext keep;
        made = std::make_unique<BaselineText>(scene.glyphs(), scene.glyphQuads(), scene.pixelFormat());
    }
    BaselineText& baseline = *made;
    // The counterpart of millisecondsPerFrame, with no finish call because both baseline draws end
    // in glFinish. They also make their own context current, hence the guard: these runs alternate
    // with the scene's in 5f. The guard is set up before the clock starts.
    const auto byHand = [&](void (BaselineText::*draw)()) {
        const KeepCurrentContext keep;
        const double start = nowSeconds();
        for (int f = 0; f < textFrames; ++f)
        {
            pumpMessages();
            (baseline.*draw)();
        }
        return (nowSeconds() - start) * 1e3 / textFrames;
    };
    const auto renderer = alternate([&] { return byHand(&BaselineText::drawThroughFramebuffer); },
                                    [&] { return byHand(&BaselineText::drawDirectly); }, textRuns);
    addRow("5e. reference: 5c by hand, through a framebuffer object against directly", "ms/frame", renderer,
           ratioOf(renderer), shown());
    const auto libraryAgainstHand =
        alternate([&] { return millisecondsPerFrame(scene, &TextScene::drawThroughRenderTexture); },
                  [&] { return byHand(&BaselineText::drawThroughFramebuffer); }, textRuns);
    addRow("5f. 5c's RenderTexture frame against the same by hand", "ms/frame", libraryAgainstHand,
           ratioOf(libraryAgainstHand), shown());
}
} // namespace zk::bench
