#pragma once

#include <zk/Color.hpp>
#include <zk/Config.hpp>
#include <zk/Drawable.hpp>
#include <zk/Rect.hpp>
#include <zk/Transformable.hpp>
#include <zk/Vertex.hpp>

namespace zk
{
class Texture;

/// A rectangle of a texture drawn as a quad that can be moved, turned and scaled. The
/// texture is borrowed: it must outlive every draw of the sprite.
class ZK_GRAPHICS_API Sprite : public Drawable, public Transformable
{
public:
    /// No texture yet: draws nothing until setTexture.
    Sprite() = default;
    /// Shows the whole texture.
    explicit Sprite(const Texture& texture);

    /// The texture to draw. The texture rectangle becomes the whole texture when
    /// `resetRect` is true or when none was set before; else it stays.
    void setTexture(const Texture& texture, bool resetRect = false);
    /// The texture, or null.
    const Texture* getTexture() const { return m_texture; }

    /// The part of the texture shown, in its pixels; a negative width or height mirrors
    /// the image along that axis.
    void setTextureRect(const IntRect& rect);
    /// The part of the texture shown.
    const IntRect& getTextureRect() const { return m_textureRect; }

    /// Multiplies the texture's colours (white, the default, keeps them; alpha fades).
    void setColor(const Color& color);
    /// The colour the texture is multiplied by.
    const Color& getColor() const { return m_vertices[0].color; }

    /// The quad before the sprite's transform: (0, 0) and the texture rectangle's size.
    FloatRect getLocalBounds() const;
    /// The local bounds through the transform: the box around the quad as drawn.
    FloatRect getGlobalBounds() const;

    /// The four corners as a triangle strip: top-left, bottom-left, top-right,
    /// bottom-right, before the sprite's transform.
    const Vertex* getVertices() const { return m_vertices; }

protected:
    /// Draws the quad with the sprite's transform and texture.
    void draw(RenderTarget& target, RenderStates states) const override;

private:
    Vertex m_vertices[4];
    const Texture* m_texture = nullptr;
    IntRect m_textureRect;
};
} // namespace zk
