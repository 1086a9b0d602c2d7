// 5: a frame of 1,000 characters of text against the same glyphs' quads in one vertex
// array, and what a steady frame of unchanged text sends to the glyph texture.
#include "Benchmarks.hpp"
#include "Measuring.hpp"
#include "support/GlCallCounter.hpp"

#include <zk/Font.hpp>
#include <zk/RenderWindow.hpp>
#include <zk/Text.hpp>
#include <zk/VertexArray.hpp>

#include <GL/gl.h>

#include <string>

namespace zk::bench
{
namespace
{
constexpr int characters = 1000;
constexpr int perLine = 50;
constexpr unsigned int characterSize = 16;
constexpr int textFrames = 20;
constexpr int textRuns = 15;

// 1,000 characters that all have ink, 50 to a line.
String thousandCharacters()
{
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::u32string text;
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
    TextScene() : m_host(1, 512, 512), m_window(m_host.panel(0), ContextSettings()), m_array(Quads)
    {
        disableVsync(m_window);
        m_loaded = m_font.loadFromFile("resources/DejaVuSans.ttf");
        if (!m_loaded)
            return;
        m_text.setFont(m_font);
        m_text.setCharacterSize(characterSize);
        m_text.setString(thousandCharacters());
        m_text.setPosition(4, 4);
        buildGlyphQuads();
        m_arrayStates.texture = &m_font.getTexture(characterSize);
    }

    bool loaded() const { return m_loaded; }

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

    void finish()
    {
        m_window.flush();
        glFinish();
    }

private:
    // Each glyph's quad where the pen puts it, with its place in the font's texture.
    void buildGlyphQuads()
    {
        const String string = m_text.getString();
        float penX = 4;
        float baseline = 4 + static_cast<float>(characterSize);
        for (std::size_t i = 0; i < string.getSize(); ++i)
        {
            if (string[i] == U'\n')
            {
                penX = 4;
                baseline += m_font.getLineSpacing(characterSize);
                continue;
            }
            const Glyph& glyph = m_font.getGlyph(string[i], characterSize, false);
            const FloatRect& b = glyph.bounds;
            const IntRect& t = glyph.textureRect;
            const float left = penX + b.left;
            const float top = baseline + b.top;
            const auto texel = [](int x, int y) { return Vector2f(static_cast<float>(x), static_cast<float>(y)); };
            m_array.append(Vertex(Vector2f(left, top), texel(t.left, t.top)));
            m_array.append(Vertex(Vector2f(left + b.width, top), texel(t.left + t.width, t.top)));
            m_array.append(
                Vertex(Vector2f(left + b.width, top + b.height), texel(t.left + t.width, t.top + t.height)));
            m_array.append(Vertex(Vector2f(left, top + b.height), texel(t.left, t.top + t.height)));
            penX += glyph.advance;
        }
    }

    PanelHost m_host;
    RenderWindow m_window;
    Font m_font;
    Text m_text;
    VertexArray m_array;
    RenderStates m_arrayStates;
    bool m_loaded = false;
};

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
           result.first.median / result.second.median, atMost(1.2));

    // The glyphs are in the texture already: a steady frame sends it no pixel.
    test::GlCallCounter counter;
    constexpr int countedFrames = 10;
    for (int f = 0; f < countedFrames; ++f)
    {
        scene.drawText();
        scene.finish();
    }
    const double uploads =
        static_cast<double>(counter.count("glTexSubImage2D") + counter.count("glTexImage2D")) / countedFrames;
    addCountRow("5b. texture uploads in a steady frame of unchanged text", "calls", uploads, 0, atMost(0));
    addMissingRow("5c. a frame through a render texture", "waits for RenderTexture");
}
} // namespace zk::bench
