/*
 * Shows two pictures in two child panels, each wrapped in its own render window. Setting up builds
 * windows, then textures, then sprites, since each sprite is made from a loaded texture. Every
 * frame derives both poses from the time passed in rather than from the previous frame, so any
 * moment can be drawn directly. Frames, closing and the accessors dereference the optionals, so
 * they need a successful setup first.
 */
#include "Scene.hpp"

#include <zk/RenderStates.hpp>

#include <cmath>

namespace zk::demo
{
bool Scene::setUp(HWND leftPanel, HWND rightPanel)
{
    m_leftWindow.emplace(leftPanel, ContextSettings());
    m_rightWindow.emplace(rightPanel, ContextSettings());
    if (!loadTextures())
    {
        // Leaves every optional empty again, the windows included.
        destroy();
        return false;
    }

    m_firstSprite.emplace(*m_firstTexture);
    m_secondSprite.emplace(*m_secondTexture);

    // Turn about the picture's centre, with its top-left corner starting at the panel's.
    const Vector2u size = m_firstTexture->getSize();
    m_firstSprite->setOrigin(Vector2f(static_cast<float>(size.x) * 0.5f, static_cast<float>(size.y) * 0.5f));
    // A 200 x 100 picture gets origin and position (100, 50), which puts its corner at (0, 0).
    m_firstSprite->setPosition(m_firstSprite->getOrigin());
    return true;
}

bool Scene::loadTextures()
{
    m_firstTexture.emplace();
    m_secondTexture.emplace();
    // The second file is opened only when the first loaded.
    return m_firstTexture->loadFromFile("resources/image1.jpg", IntRect()) &&
           m_secondTexture->loadFromFile("resources/image2.jpg", IntRect());
}

const Color Scene::background(0, 0, 0, 255);

void Scene::frame(float seconds)
{
    move(seconds);
    m_leftWindow->clear(background);
    m_rightWindow->clear(background);
    m_leftWindow->draw(*m_firstSprite, RenderStates::Default);
    m_rightWindow->draw(*m_secondSprite, RenderStates::Default);
    m_leftWindow->display();
    m_rightWindow->display();
}

void Scene::move(float seconds)
{
    // At 100 degrees a second, a full turn takes 3.6 seconds.
    m_firstSprite->setRotation(seconds * 100.f);
    // x starts at 100, reaches -100 after about 3.14 seconds and then returns.
    m_secondSprite->setPosition(static_cast<float>(std::cos(static_cast<double>(seconds))) * 100.f, 0.f);
}

RenderWindow& Scene::window(int panel)
{
    return panel == 0 ? *m_leftWindow : *m_rightWindow;
}

const Sprite& Scene::picture(int panel) const
{
    return panel == 0 ? *m_firstSprite : *m_secondSprite;
}

void Scene::close()
{
    m_leftWindow->close();
    m_rightWindow->close();
}

void Scene::destroy()
{
    // Sprites go before the textures they draw with. Resetting an empty optional does nothing, so
    // this also works after a partial setup.
    m_secondSprite.reset();
    m_firstSprite.reset();
    m_secondTexture.reset();
    m_firstTexture.reset();
    m_rightWindow.reset();
    m_leftWindow.reset();
}
} // namespace zk::demo
