#pragma once

#include <zk/Color.hpp>
#include <zk/Config.hpp>
#include <zk/Drawable.hpp>
#include <zk/Rect.hpp>
#include <zk/Transformable.hpp>
#include <zk/Vector2.hpp>
#include <zk/Vertex.hpp>

#include <cstddef>
#include <vector>

namespace zk
{
class Texture;

/// Base of the convex shapes: a polygon of any number of points, filled with a colour
/// (and a texture, if given), and an outline of constant thickness around it, outward
/// for a positive thickness. A derived shape says what its points are and calls update()
/// whenever they change. The texture is borrowed: it must outlive every draw.
class ZK_GRAPHICS_API Shape : public Drawable, public Transformable
{
public:
    /// The texture drawn inside the shape, stretched from its texture rectangle over the
    /// shape's bounds; null draws the fill colour alone. The rectangle becomes the whole
    /// texture when `resetRect` is true or when none was set before.
    void setTexture(const Texture* texture, bool resetRect = false);
    /// The texture drawn inside, or null.
    const Texture* getTexture() const { return m_texture; }

    /// The part of the texture shown, in its pixels.
    void setTextureRect(const IntRect& rect);
    /// The part of the texture shown.
    const IntRect& getTextureRect() const { return m_textureRect; }

    /// The colour inside (white by default); it tints the texture.
    void setFillColor(const Color& color);
    /// The colour inside.
    const Color& getFillColor() const { return m_fillColor; }

    /// The colour of the outline (white by default).
    void setOutlineColor(const Color& color);
    /// The colour of the outline.
    const Color& getOutlineColor() const { return m_outlineColor; }

    /// The outline's width in pixels, outward when positive, inward when negative; 0
    /// (the default) draws none. At corners sharper than about 29 degrees the outline
    /// is cut square across instead of running out to a point.
    void setOutlineThickness(float thickness);
    /// The outline's width.
    float getOutlineThickness() const { return m_outlineThickness; }

    /// How many points the shape has.
    virtual std::size_t getPointCount() const = 0;
    /// The point at `index` (below getPointCount()), in the shape's own coordinates.
    virtual Vector2f getPoint(std::size_t index) const = 0;

    /// The box around the shape and its outline, before its transform.
    FloatRect getLocalBounds() const { return m_bounds; }
    /// The local bounds through the transform: the box around them as drawn.
    FloatRect getGlobalBounds() const;

protected:
    /// A shape without points yet.
    Shape() = default;

    /// Builds the vertices again from getPointCount() and getPoint(); to be called by the
    /// derived shape whenever its points change.
    void update();

    /// Draws the fill with the texture, then the outline untextured.
    void draw(RenderTarget& target, RenderStates states) const override;

private:
    void updateTexCoords();
    void updateOutline();

    const Texture* m_texture = nullptr;
    IntRect m_textureRect;
    Color m_fillColor{255, 255, 255, 255};
    Color m_outlineColor{255, 255, 255, 255};
    float m_outlineThickness = 0;
    std::vector<Vertex> m_vertices;        // a fan from the points' middle
    std::vector<Vertex> m_outlineVertices; // a strip of inner and outer edges
    FloatRect m_insideBounds;
    FloatRect m_bounds;
};
} // namespace zk
