#include <zk/RenderTarget.hpp>
#include <zk/Shape.hpp>
#include <zk/Texture.hpp>

#include "VertexBounds.hpp"

#include <algorithm>
#include <cmath>

namespace zk
{
namespace
{
// How far a corner may run out, in outline thicknesses, before it is cut square
// across: SVG's default, which cuts corners sharper than about 29 degrees.
constexpr float miterLimit = 4;

float dot(const Vector2f& a, const Vector2f& b)
{
    return a.x * b.x + a.y * b.y;
}

// The unit normal of the edge from `from` to `to` that points away from `inside`; (0, 0)
// for an edge of no length.
Vector2f outwardNormal(const Vector2f& from, const Vector2f& to, const Vector2f& inside)
{
    Vector2f normal(from.y - to.y, to.x - from.x);
    const float length = std::sqrt(dot(normal, normal));
    if (length == 0)
        return Vector2f();
    normal /= length;
    return dot(normal, from - inside) < 0 ? -normal : normal;
}

// The box around the vertices from `first` on.
FloatRect boundsOf(const std::vector<Vertex>& vertices, std::size_t first)
{
    const Vertex* end = vertices.data() + vertices.size();
    return vertices.size() <= first ? FloatRect() : priv::boundsOf(vertices.data() + first, end);
}

FloatRect unite(const FloatRect& a, const FloatRect& b)
{
    const float left = std::min(a.left, b.left);
    const float top = std::min(a.top, b.top);
    const float right = std::max(a.left + a.width, b.left + b.width);
    const float bottom = std::max(a.top + a.height, b.top + b.height);
    return FloatRect(left, top, right - left, bottom - top);
}
} // namespace

void Shape::setTexture(const Texture* texture, bool resetRect)
{
    if (texture && (resetRect || (!m_texture && m_textureRect == IntRect())))
    {
        const Vector2u size = texture->getSize();
        setTextureRect(IntRect(0, 0, static_cast<int>(size.x), static_cast<int>(size.y)));
    }
    m_texture = texture;
}

void Shape::setTextureRect(const IntRect& rect)
{
    m_textureRect = rect;
    updateTexCoords();
}

void Shape::setFillColor(const Color& color)
{
    m_fillColor = color;
    for (Vertex& vertex : m_vertices)
        vertex.color = color;
}

void Shape::setOutlineColor(const Color& color)
{
    m_outlineColor = color;
    for (Vertex& vertex : m_outlineVertices)
        vertex.color = color;
}

void Shape::setOutlineThickness(float thickness)
{
    m_outlineThickness = thickness;
    updateOutline();
}

FloatRect Shape::getGlobalBounds() const
{
    return getTransform().transformRect(getLocalBounds());
}

void Shape::update()
{
    const std::size_t count = getPointCount();
    if (count < 3)
    {
        m_vertices.clear();
        m_outlineVertices.clear();
        m_insideBounds = FloatRect();
        m_bounds = FloatRect();
        return;
    }
    // A fan from the points' mean, which lies inside every convex polygon (the middle
    // of its bounds need not), round the points and back to the first.
    m_vertices.assign(count + 2, Vertex(Vector2f(), m_fillColor));
    Vector2f mean;
    for (std::size_t i = 0; i < count; ++i)
    {
        m_vertices[i + 1].position = getPoint(i);
        mean += m_vertices[i + 1].position;
    }
    m_vertices[0].position = mean / static_cast<float>(count);
    m_vertices[count + 1].position = m_vertices[1].position;
    m_insideBounds = boundsOf(m_vertices, 1);
    updateTexCoords();
    updateOutline();
}

void Shape::updateTexCoords()
{
    const FloatRect& inside = m_insideBounds;
    for (Vertex& vertex : m_vertices)
    {
        const float u = inside.width > 0 ? (vertex.position.x - inside.left) / inside.width : 0;
        const float v = inside.height > 0 ? (vertex.position.y - inside.top) / inside.height : 0;
        vertex.texCoords =
            Vector2f(static_cast<float>(m_textureRect.left) + static_cast<float>(m_textureRect.width) * u,
                     static_cast<float>(m_textureRect.top) + static_cast<float>(m_textureRect.height) * v);
    }
}

// A strip of (point, point moved out) pairs round the shape. Each edge is moved out by
// the thickness along its normal; at a corner the two moved edges meet at the miter
// point, or, where that runs out too far, are joined by a cut across (two pairs).
void Shape::updateOutline()
{
    m_outlineVertices.clear();
    const std::size_t count = m_vertices.size() < 3 ? 0 : m_vertices.size() - 2;
    if (m_outlineThickness == 0 || count < 3)
    {
        m_bounds = m_insideBounds;
        return;
    }
    const Vector2f inside = m_vertices[0].position;
    const auto point = [&](std::size_t i) { return m_vertices[1 + (i + count) % count].position; };
    const float smallestMiterCosine = 2 / (miterLimit * miterLimit) - 1;
    for (std::size_t i = 0; i < count; ++i)
    {
        const Vector2f p = point(i);
        const Vector2f before = outwardNormal(point(i + count - 1), p, inside);
        const Vector2f after = outwardNormal(p, point(i + 1), inside);
        const float cosine = dot(before, after);
        if (cosine >= smallestMiterCosine)
        {
            // (before + after) / (1 + cosine) reaches both moved edges.
            const Vector2f miter = (before + after) / (1 + cosine);
            m_outlineVertices.emplace_back(p, m_outlineColor);
            m_outlineVertices.emplace_back(p + miter * m_outlineThickness, m_outlineColor);
        }
        else
        {
            m_outlineVertices.emplace_back(p, m_outlineColor);
            m_outlineVertices.emplace_back(p + before * m_outlineThickness, m_outlineColor);
            m_outlineVertices.emplace_back(p, m_outlineColor);
            m_outlineVertices.emplace_back(p + after * m_outlineThickness, m_outlineColor);
        }
    }
    // Closed with the first pair again.
    m_outlineVertices.push_back(m_outlineVertices[0]);
    m_outlineVertices.push_back(m_outlineVertices[1]);
    m_bounds = unite(m_insideBounds, boundsOf(m_outlineVertices, 0));
}

void Shape::draw(RenderTarget& target, RenderStates states) const
{
    states.transform *= getTransform();
    states.texture = m_texture;
    target.draw(m_vertices.data(), m_vertices.size(), TriangleFan, states);
    if (m_outlineThickness == 0)
        return;
    states.texture = nullptr;
    target.draw(m_outlineVertices.data(), m_outlineVertices.size(), TriangleStrip, states);
}
} // namespace zk
