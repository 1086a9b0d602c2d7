// A scene drawn into a render texture, then shown in the window through a shader: the
// whole frame tinted, inverted or blurred, as a post-process does it. The scene is a
// turning picture with a red bar in its top-left corner, which shows which way up the
// frame comes out. It writes one line on standard output for every event it reacts to:
//   E             switches to the next effect: tint, invert, blur, none
//   Space         pauses and resumes the animation
//   Escape or the close box ends the program
#include <zk/Clock.hpp>
#include <zk/Event.hpp>
#include <zk/RectangleShape.hpp>
#include <zk/RenderTexture.hpp>
#include <zk/RenderWindow.hpp>
#include <zk/Shader.hpp>
#include <zk/Sprite.hpp>
#include <zk/Texture.hpp>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace
{
const unsigned int width = 640;
const unsigned int height = 480;

// The vertex stage is the fixed-function one, which hands each fragment the frame's
// texture coordinates (gl_TexCoord[0]) and the sprite's colour (gl_Color).
const char tintSource[] = "uniform sampler2D frame;\n"
                          "uniform vec4 tint;\n"
                          "void main()\n"
                          "{\n"
                          "    gl_FragColor = texture2D(frame, gl_TexCoord[0].xy) * tint * gl_Color;\n"
                          "}\n";

const char invertSource[] = "uniform sampler2D frame;\n"
                            "void main()\n"
                            "{\n"
                            "    vec4 colour = texture2D(frame, gl_TexCoord[0].xy) * gl_Color;\n"
                            "    gl_FragColor = vec4(1.0 - colour.rgb, colour.a);\n"
                            "}\n";

// The mean of a 5 x 5 block around each pixel; `texel` is the size of one pixel in
// texture coordinates.
const char blurSource[] =
    "uniform sampler2D frame;\n"
    "uniform vec2 texel;\n"
    "void main()\n"
    "{\n"
    "    vec4 sum = vec4(0.0);\n"
    "    for (int x = -2; x <= 2; ++x)\n"
    "        for (int y = -2; y <= 2; ++y)\n"
    "            sum += texture2D(frame, gl_TexCoord[0].xy + vec2(float(x), float(y)) * texel);\n"
    "    gl_FragColor = sum / 25.0 * gl_Color;\n"
    "}\n";

struct Effect
{
    std::string name;
    std::unique_ptr<zk::Shader> shader; // null draws the frame as it is
};

// The effects whose programs the driver builds, and "none" last; the reason for any
// other is already on err().
std::vector<Effect> makeEffects()
{
    std::vector<Effect> effects;
    const auto add = [&effects](const char* name, const char* source) -> zk::Shader* {
        auto shader = std::make_unique<zk::Shader>();
        if (!zk::Shader::isAvailable() || !shader->loadFromSource(source, zk::Shader::Fragment))
            return nullptr;
        shader->setUniform("frame", zk::Shader::CurrentTexture);
        effects.push_back({name, std::move(shader)});
        return effects.back().shader.get();
    };
    if (zk::Shader* tint = add("tint", tintSource))
        tint->setUniform("tint", zk::Glsl::Vec4(0.5f, 1.f, 1.f, 1.f));
    add("invert", invertSource);
    if (zk::Shader* blur = add("blur", blurSource))
        blur->setUniform("texel", zk::Glsl::Vec2(1.f / width, 1.f / height));
    effects.push_back({"none", nullptr});
    return effects;
}

class PostProcessApp
{
public:
    PostProcessApp(const zk::Texture& picture, zk::RenderTexture& frame)
        : m_frame(frame), m_picture(picture), m_bar(zk::Vector2f(100, 40)), m_effects(makeEffects()),
          m_current(m_effects.size() - 1)
    {
        const zk::Vector2u size = picture.getSize();
        m_picture.setOrigin(zk::Vector2f(static_cast<float>(size.x) / 2, static_cast<float>(size.y) / 2));
        m_picture.setPosition(zk::Vector2f(width / 2.f, height / 2.f));
        m_bar.setPosition(zk::Vector2f(20, 20));
        m_bar.setFillColor(zk::Color(255, 0, 0, 255));
    }

    // False once the program should end.
    bool handle(const zk::Event& event)
    {
        if (event.type == zk::EventType::Closed)
        {
            std::cout << "closed" << std::endl;
            return false;
        }
        if (event.type != zk::EventType::KeyPressed)
            return true;
        switch (event.key.code)
        {
            case zk::Key::Escape: std::cout << "key pressed: Escape" << std::endl; return false;
            case zk::Key::Space:
                m_paused = !m_paused;
                std::cout << "key pressed: Space (" << (m_paused ? "paused" : "running") << ")" << std::endl;
                return true;
            case zk::Key::E:
                m_current = (m_current + 1) % m_effects.size();
                std::cout << "effect: " << m_effects[m_current].name << std::endl;
                return true;
            default: return true;
        }
    }

    void drawFrame(zk::RenderWindow& window)
    {
        const zk::Time elapsed = m_clock.restart();
        if (!m_paused)
            m_picture.rotate(elapsed.asSeconds() * 45.f);

        // The scene goes into the render texture ...
        m_frame.clear(zk::Color(30, 30, 60, 255));
        m_frame.draw(m_picture);
        m_frame.draw(m_bar);
        m_frame.display();

        // ... and the render texture's texture into the window, through the effect.
        window.clear();
        window.draw(zk::Sprite(m_frame.getTexture()), zk::RenderStates(m_effects[m_current].shader.get()));
        window.display();
    }

private:
    zk::RenderTexture& m_frame;
    zk::Sprite m_picture;
    zk::RectangleShape m_bar;
    std::vector<Effect> m_effects;
    std::size_t m_current;
    zk::Clock m_clock;
    bool m_paused = false;
};
} // namespace

int main()
{
    // The library has already written the reason to err() when one of these fails.
    zk::Texture picture;
    if (!picture.loadFromFile("resources/image1.jpg"))
        return 1;
    zk::RenderWindow window(zk::VideoMode(width, height), "zk post-process",
                            zk::Style::Titlebar | zk::Style::Close);
    if (!window.isOpen())
        return 1;
    window.setFrameTimeLimit(zk::milliseconds(16));
    zk::RenderTexture frame;
    if (!frame.create(width, height))
        return 1;

    PostProcessApp app(picture, frame);
    while (window.isOpen())
    {
        zk::Event event;
        while (window.pollEvent(event))
        {
            if (!app.handle(event))
                window.close();
        }
        if (window.isOpen())
            app.drawFrame(window);
    }
    return 0;
}
