#pragma once
// What a render target gathers of consecutive draws that need the same OpenGL state, so
// that they reach OpenGL as one draw: the state they share, and their vertices as the
// independent primitives OpenGL would have assembled from each draw on its own.

#include <zk/BlendMode.hpp>
#include <zk/Config.hpp>
#include <zk/PrimitiveType.hpp>
#include <zk/Transform.hpp>
#include <zk/Vertex.hpp>

#include <cstddef>
#include <vector>

namespace zk
{
class Shader;
}

namespace zk::priv
{
/// The independent primitives that draws of a type join into. A line strip joins
/// nothing: joined to another, its line would run on into the next one.
enum class JoinedKind
{
    None,
    Points,
    Lines,
    Triangles,
    Quads
};

/// What draws of `type` join into; None for a line strip or an unknown type.
JoinedKind joinedKindOf(PrimitiveType type);

/// Whether all `count` vertices (at least one) have the colour of the first.
bool haveOneColor(const Vertex* vertices, std::size_t count);

/// Appends the primitives that `count` vertices drawn as `type` make, each with its own
/// vertices in the order OpenGL takes them from the draw: a strip's or a fan's
/// triangles one by one, and every complete primitive of the other types (OpenGL leaves
/// out an incomplete last one, and so does this). With a transform, the positions go
/// through it. `type` must join something.
void appendPrimitives(std::vector<Vertex>& joined, const Vertex* vertices, std::size_t count, PrimitiveType type,
                      const Transform* transform);

/// The OpenGL state a draw is prepared with, which it must share with the gathered ones
/// to join them.
struct DrawKey
{
    Uint64 textureId = 0;                 ///< cache id of the texture; 0 for none
    bool textured = false;                ///< whether texture coordinates are sent
    BlendMode blendMode;                  ///< the blend mode applied
    JoinedKind kind = JoinedKind::None;   ///< what the draws join into
    const Transform* modelView = nullptr; ///< the model-view matrix loaded; null for the identity
    const Shader* shader = nullptr;       ///< the shader bound; null for none
};

/// The draws a render target has gathered and not yet sent: the first one as it came
/// (its vertices in the target's vertex cache, or copied here), and from the second on
/// every draw's primitives in one list.
class DrawBatch
{
public:
    /// The most vertices a draw may have to be gathered; larger ones are drawn at once,
    /// from the caller's memory.
    static constexpr std::size_t maxGatheredVertices = 1024;

    /// Begins with one draw of `vertices`, which stay in the target's vertex cache
    /// (`inCache`) or are copied here.
    void open(const DrawKey& key, PrimitiveType type, const Vertex* vertices, std::size_t count, bool inCache);
    /// Whether a draw of `count` vertices prepared with `key` may join.
    bool accepts(const DrawKey& key, std::size_t count) const;
    /// Adds a draw that `accepts` let in; `cache` holds the first draw's vertices when
    /// they were left in the vertex cache, and `transform` is applied to the new ones
    /// (null: none).
    void join(const Vertex* cache, const Vertex* vertices, std::size_t count, PrimitiveType type,
              const Transform* transform);
    /// Drops everything gathered.
    void close();

    bool isOpen() const { return m_open; }
    /// Whether the gathered draws send texture coordinates.
    bool isTextured() const { return m_textured; }
    /// The shader bound for them, or null.
    const Shader* shader() const { return m_shader; }
    /// Whether what is to be drawn is the first draw alone, still in the vertex cache.
    bool inVertexCache() const { return m_draws == 1 && m_firstInCache; }
    /// The vertices to draw, unless they are in the vertex cache.
    const Vertex* vertices() const { return m_vertices.data(); }
    /// How many vertices to draw.
    std::size_t count() const { return inVertexCache() ? m_firstCount : m_vertices.size(); }
    /// Whether every vertex gathered has the same colour: `color`.
    bool hasOneColor() const { return m_oneColor; }
    /// The first vertex's colour.
    const Color& color() const { return m_color; }
    /// What to draw them as.
    PrimitiveType type() const { return m_type; }

private:
    bool m_open = false;
    Uint64 m_textureId = 0;
    bool m_textured = false;
    BlendMode m_blendMode;
    JoinedKind m_kind = JoinedKind::None;
    bool m_identityModelView = true;
    Transform m_modelView;
    const Shader* m_shader = nullptr;
    PrimitiveType m_type = Points;
    std::size_t m_draws = 0;
    std::size_t m_firstCount = 0;
    bool m_firstInCache = false;
    bool m_oneColor = true;
    Color m_color;
    std::vector<Vertex> m_vertices;
    std::vector<Vertex> m_spare;
};
} // namespace zk::priv
