/*
 * Draws a rectangle of a texture as a strip of four vertices held by the sprite. setTextureRect()
 * works out positions and texture coordinates, setTexture() chooses the texture and may reset the
 * rectangle to its full size, and draw() submits the vertices under the sprite's transform. The
 * texture is kept as a pointer, so it must outlive the sprite's use of it.
 */
#include <zk/RenderTarget.hpp>
#include <zk/Sprite.hpp>
#include <zk/Texture.hpp>

#include <cstdlib>

namespace zk
{
Sprite::Sprite(const Texture& texture)
{
    setTexture(texture, true);
}

void Sprite::setTexture(const Texture& texture, bool resetRect)
{
    // Without a reset, the full size is taken only when no texture was set and the rectangle is
    // still the default.
    if (resetRect || (!m_texture && m_textureRect == IntRect()))
    {
        const Vector2u size = texture.getSize();
        setTextureRect(IntRect(0, 0, static_cast<int>(size.x), static_cast<int>(size.y)));
    }
    m_texture = &texture;
}

void Sprite::setColor(const Color& color)
{
    for (Vertex& vertex : m_vertices)
        vertex.color = color;
}

FloatRect Sprite::getLocalBounds() const
{
    return FloatRect(0, 0, static_cast<float>(std::abs(m_textureRect.width)),
                     static_cast<float>(std::abs(m_textureRect.height)));
}

FloatRect Sprite::getGlobalBounds() const
{
    return getTransform().transformRect(getLocalBounds());
}

void Sprite::setTextureRect(const IntRect& rect)
{
    if (rect == m_textureRect)
        return;
    m_textureRect = rect;

    const float width = static_cast<float>(std::abs(rect.width));
    const float height = static_cast<float>(std::abs(rect.height));
    // In strip order: triangles 0-1-2 and 1-2-3 share the diagonal.
    m_vertices[0].position = Vector2f(0, 0);
    m_vertices[1].position = Vector2f(0, height);
    m_vertices[2].position = Vector2f(width, 0);
    m_vertices[3].position = Vector2f(width, height);

    // Signed, so that a negative extent runs the coordinates backwards.
    const float left = static_cast<float>(rect.left);
    const float top = static_cast<float>(rect.top);
    // A left of 32 and a width of -32 give a right of 0, which mirrors the image, while the
    // positions use 32.
    const float right = left + static_cast<float>(rect.width);
    const float bottom = top + static_cast<float>(rect.height);
    m_vertices[0].texCoords = Vector2f(left, top);
    m_vertices[1].texCoords = Vector2f(left, bottom);
    m_vertices[2].texCoords = Vector2f(right, top);
    m_vertices[3].texCoords = Vector2f(right, bottom);
}

void Sprite::draw(RenderTarget& target, RenderStates states) const
{
    if (!m_texture)
        return;
    states.transform *= getTransform();
    states.texture = m_texture;
    target.draw(m_vertices, 4, TriangleStrip, states);
}
} // namespace zk
