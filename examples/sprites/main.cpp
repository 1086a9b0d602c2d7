// A window of the library's own with a few sprites that sway and spin, a line of text
// that counts them, and a frame around the sprite under the mouse. It reacts to the
// mouse and the keyboard and writes one line on standard output for every event it
// reacts to:
//   left click    adds a sprite where the mouse is (beyond 20, the oldest goes)
//   right click   removes the newest sprite
//   mouse wheel   spins the sprites faster or slower
//   Space         pauses and resumes the animation
//   resizing      shows more or less of the scene, at the same scale
//   Escape or the close box ends the program
// Moving the mouse only changes which sprite is framed; that is drawn, not written.
#include <zk/Clock.hpp>
#include <zk/Event.hpp>
#include <zk/Font.hpp>
#include <zk/RectangleShape.hpp>
#include <zk/RenderWindow.hpp>
#include <zk/Sprite.hpp>
#include <zk/Text.hpp>
#include <zk/Texture.hpp>

#include <cmath>
#include <cstddef>
#include <iostream>
#include <string>
#include <vector>

namespace
{
const std::size_t maxSprites = 20;

// A sprite that sways about the place where it was put, starting from there.
struct Mover
{
    zk::Sprite sprite;
    zk::Vector2f home;
    float born; // animation seconds when it was put there
};

Mover makeMover(const zk::Texture& texture, float x, float y, float now)
{
    Mover mover{zk::Sprite(texture), zk::Vector2f(x, y), now};
    mover.sprite.setOrigin(zk::Vector2f(texture.getSize()) / 2.f);
    mover.sprite.setScale(0.5f, 0.5f);
    mover.sprite.setPosition(mover.home);
    return mover;
}

void animate(std::vector<Mover>& movers, float seconds, float spinSpeed)
{
    for (std::size_t i = 0; i < movers.size(); ++i)
    {
        Mover& mover = movers[i];
        const float age = seconds - mover.born;
        // Every other sprite turns the other way.
        const float direction = i % 2 == 0 ? 1.f : -1.f;
        mover.sprite.setPosition(mover.home.x + 40.f * std::sin(age), mover.home.y);
        mover.sprite.setRotation(direction * spinSpeed * age);
    }
}

const char* buttonName(zk::MouseButton button)
{
    switch (button)
    {
        case zk::MouseButton::Left: return "Left";
        case zk::MouseButton::Right: return "Right";
        case zk::MouseButton::Middle: return "Middle";
        default: return "Extra";
    }
}

class SpritesApp
{
public:
    SpritesApp(const zk::Texture& texture, const zk::Font& font) : m_texture(texture), m_label("", font, 20)
    {
        m_label.setPosition(12, 8);
        m_label.setOutlineThickness(1.5f);
        m_frame.setFillColor(zk::Color::Transparent);
        m_frame.setOutlineColor(zk::Color(255, 220, 0));
        m_frame.setOutlineThickness(3);
        // Put there at different times, so that they do not move in step.
        for (int i = 0; i < 3; ++i)
        {
            const float x = 160.f + 160.f * static_cast<float>(i);
            m_movers.push_back(makeMover(m_texture, x, 240.f, -static_cast<float>(i)));
        }
    }

    // False once the program should end.
    bool handle(const zk::Event& event, zk::RenderWindow& window)
    {
        switch (event.type)
        {
            case zk::EventType::Closed: std::cout << "closed" << std::endl; return false;
            case zk::EventType::Resized: handleResize(event.size, window); return true;
            case zk::EventType::KeyPressed: return handleKey(event.key.code);
            case zk::EventType::MouseButtonPressed: handleClick(event.mouseButton); return true;
            case zk::EventType::MouseMoved:
                m_mouse = zk::Vector2i(event.mouseMove.x, event.mouseMove.y);
                return true;
            case zk::EventType::MouseWheelScrolled:
                if (event.mouseWheelScroll.wheel == zk::MouseWheel::VerticalWheel)
                {
                    m_spinSpeed += 30.f * event.mouseWheelScroll.delta;
                    std::cout << "mouse wheel scrolled: spin " << m_spinSpeed << " degrees/s" << std::endl;
                }
                return true;
            default: return true;
        }
    }

    void drawFrame(zk::RenderWindow& window)
    {
        const zk::Time elapsed = m_frameClock.restart();
        if (!m_paused)
            m_seconds += elapsed.asSeconds();
        animate(m_movers, m_seconds, m_spinSpeed);
        const Mover* selected = moverAt(window.mapPixelToCoords(m_mouse));
        m_label.setString(std::to_string(m_movers.size()) + (m_movers.size() == 1 ? " sprite" : " sprites"));

        window.clear(zk::Color(30, 30, 60));
        for (const Mover& mover : m_movers)
            window.draw(mover.sprite);
        if (selected)
        {
            const zk::FloatRect bounds = selected->sprite.getGlobalBounds();
            m_frame.setPosition(bounds.left, bounds.top);
            m_frame.setSize(zk::Vector2f(bounds.width, bounds.height));
            window.draw(m_frame);
        }
        window.draw(m_label);
        window.display();
    }

private:
    // The sprite drawn last (on top) of those whose box holds the point, if any.
    const Mover* moverAt(const zk::Vector2f& point) const
    {
        for (auto mover = m_movers.rbegin(); mover != m_movers.rend(); ++mover)
        {
            if (mover->sprite.getGlobalBounds().contains(point))
                return &*mover;
        }
        return nullptr;
    }

    bool handleKey(zk::Key key)
    {
        if (key == zk::Key::Escape)
        {
            std::cout << "key pressed: Escape" << std::endl;
            return false;
        }
        if (key == zk::Key::Space)
        {
            m_paused = !m_paused;
            std::cout << "key pressed: Space (" << (m_paused ? "paused" : "running") << ")" << std::endl;
        }
        return true;
    }

    // The view takes the window's new size, so one unit stays one pixel: the sprites
    // keep their proportions, and a click's position is still where a sprite goes.
    static void handleResize(const zk::SizeEvent& size, zk::RenderWindow& window)
    {
        zk::View view = window.getView();
        view.reset(zk::FloatRect(0, 0, static_cast<float>(size.width), static_cast<float>(size.height)));
        window.setView(view);
        std::cout << "resized: " << size.width << "x" << size.height << std::endl;
    }

    void handleClick(const zk::MouseButtonEvent& click)
    {
        std::cout << "mouse button pressed: " << buttonName(click.button) << " at " << click.x << "," << click.y
                  << std::endl;
        if (click.button == zk::MouseButton::Left)
        {
            if (m_movers.size() == maxSprites)
                m_movers.erase(m_movers.begin());
            m_movers.push_back(
                makeMover(m_texture, static_cast<float>(click.x), static_cast<float>(click.y), m_seconds));
        }
        else if (click.button == zk::MouseButton::Right && !m_movers.empty())
        {
            m_movers.pop_back();
        }
    }

    const zk::Texture& m_texture;
    std::vector<Mover> m_movers;
    zk::Text m_label;
    zk::RectangleShape m_frame;
    zk::Vector2i m_mouse{-1, -1}; // outside the window until the mouse moves in
    zk::Clock m_frameClock;
    float m_seconds = 0;
    float m_spinSpeed = 90;
    bool m_paused = false;
};
} // namespace

int main()
{
    // The library has already written the reason to err() when this fails.
    zk::Texture texture;
    zk::Font font;
    if (!texture.loadFromFile("resources/image1.jpg") || !font.loadFromFile("resources/DejaVuSans.ttf"))
        return 1;

    zk::RenderWindow window(zk::VideoMode(640, 480), "zk sprites",
                            zk::Style::Titlebar | zk::Style::Resize | zk::Style::Close);
    if (!window.isOpen())
        return 1;
    // About 60 frames a second, without spinning a core.
    window.setFrameTimeLimit(zk::milliseconds(16));

    SpritesApp app(texture, font);
    while (window.isOpen())
    {
        zk::Event event;
        while (window.pollEvent(event))
        {
            if (!app.handle(event, window))
                window.close();
        }
        if (window.isOpen())
            app.drawFrame(window);
    }
    return 0;
}
