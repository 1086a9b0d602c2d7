#pragma once

#include "DemoScene.hpp"

#include <zk/Color.hpp>
#include <zk/RenderWindow.hpp>
#include <zk/Sprite.hpp>
#include <zk/Texture.hpp>

#include <optional>

namespace zk::demo
{
/// The two pictures: each panel becomes a render window; the left picture turns about
/// its centre, the right one slides from side to side.
class Scene : public DemoScene
{
public:
    bool setUp(HWND leftPanel, HWND rightPanel) override;
    /// Moves the pictures, clears both panels, draws both pictures and presents both.
    void frame(float seconds) override;
    void close() override;
    void destroy() override;

    /// What frame() is made of, for a program that measures the scene (bench/): the
    /// colour the panels are cleared with, the pictures moved to where they are
    /// `seconds` into the run, and each panel's window (0 left, 1 right) and picture.
    static const Color background;
    void move(float seconds);
    RenderWindow& window(int panel);
    const Sprite& picture(int panel) const;

private:
    bool loadTextures();

    // Declared in construction order; destroy() takes them down in reverse.
    std::optional<RenderWindow> m_leftWindow;
    std::optional<RenderWindow> m_rightWindow;
    std::optional<Texture> m_firstTexture;
    std::optional<Texture> m_secondTexture;
    std::optional<Sprite> m_firstSprite;
    std::optional<Sprite> m_secondSprite;
};
} // namespace zk::demo
