#pragma once

#include <zk/Color.hpp>
#include <zk/Config.hpp>
#include <zk/NonCopyable.hpp>
#include <zk/PrimitiveType.hpp>
#include <zk/Rect.hpp>
#include <zk/RenderStatistics.hpp>
#include <zk/RenderStates.hpp>
#include <zk/Vector2.hpp>
#include <zk/Vertex.hpp>
#include <zk/View.hpp>

#include <cstddef>
#include <memory>

namespace zk
{
class Drawable;

namespace priv
{
class DrawBatch;
}

/// What a render target last established in the OpenGL state of its context. Each
/// `change...` helper compares with the recorded value and answers whether the state
/// must be sent; when so it records the new value. Nothing here is trusted while
/// `enabled` is false.
struct ZK_GRAPHICS_API DrawStateCache
{
    /// Whether `mode` must be sent; records it.
    bool changeBlendMode(const BlendMode& mode);
    /// Whether the texture with this cache id (0 for none) must be bound; records it.
    /// `alwaysRebind` for a texture whose contents change behind its id.
    bool changeTexture(Uint64 textureId, bool alwaysRebind);
    /// Whether the texture-coordinate array must be switched; records the new state.
    bool changeTexCoordArray(bool on);
    /// Whether the view must be sent again.
    bool changeView();
    /// Whether the colour array must be switched; records the new state.
    bool changeColorArray(bool on);
    /// Whether `color` must be sent as the colour of every vertex; records it.
    bool changeConstantColor(const Color& color);

    bool enabled = false;            ///< the recorded values match the context
    bool glStateReady = false;       ///< the drawing state was established in this context
    bool viewDirty = false;          ///< the view changed since it was last sent
    BlendMode lastBlendMode;         ///< the blend mode last sent
    Uint64 lastTextureId = 0;        ///< cache id of the texture last bound; 0 for none
    bool texCoordArrayOn = false;    ///< the texture-coordinate array is on
    bool usedVertexCache = false;    ///< the last draw read vertexCache
    Vertex vertexCache[4];           ///< a small draw's vertices, already transformed
    bool colorArrayOn = false;       ///< the colour array is on
    bool constantColorKnown = false; ///< OpenGL's current colour is constantColor
    Color constantColor;             ///< the colour sent for draws whose vertices all have it
};

/// Base of everything the 2D layer draws into. Draws become OpenGL 1.1 fixed-function
/// calls on client arrays; each target caches the state it last set and trusts the
/// cache only while it is the last target made current in the calling thread's context.
class ZK_GRAPHICS_API RenderTarget : NonCopyable
{
public:
    /// Targets are used through references to this base.
    virtual ~RenderTarget();

    /// Fills the whole target, whatever the view; nothing happens when the target
    /// cannot be made current.
    void clear(const Color& color = Color(0, 0, 0, 255));

    /// Lets the drawable draw itself into this target with `states`.
    void draw(const Drawable& drawable, const RenderStates& states = RenderStates::Default);
    /// Draws `vertexCount` vertices as `type`; null or no vertices, or a target that cannot
    /// be made current, draw nothing. Consecutive draws with the same texture, blend
    /// mode, shader and view are gathered and reach OpenGL as one draw (see flush).
    void draw(const Vertex* vertices, std::size_t vertexCount, PrimitiveType type,
              const RenderStates& states = RenderStates::Default);

    /// Sends the draws gathered so far to OpenGL now. They are also sent before
    /// anything that could see them missing or come after them: a draw that needs other
    /// state, clear, display, capture and any other read of the pixels, a change of the
    /// current context, and setActive. A program that makes OpenGL calls of its own
    /// between draws activates the target first (or calls this), so that the draws before
    /// its calls land before them.
    void flush();

    /// The view for the following draws; the target keeps a copy.
    void setView(const View& view);
    /// The view the following draws use.
    const View& getView() const { return m_view; }
    /// The view that shows the target's pixels one to one, (0, 0) at the top left.
    const View& getDefaultView() const { return m_defaultView; }

    /// The pixels of this target that the view's viewport covers.
    IntRect getViewport(const View& view) const;

    /// The point of the drawing plane shown at the pixel's top-left corner (a mouse
    /// position, say) through the current view.
    Vector2f mapPixelToCoords(const Vector2i& point) const;
    /// The same through `view`.
    Vector2f mapPixelToCoords(const Vector2i& point, const View& view) const;
    /// The pixel that shows the point of the drawing plane, through the current view.
    Vector2i mapCoordsToPixel(const Vector2f& point) const;
    /// The same through `view`.
    Vector2i mapCoordsToPixel(const Vector2f& point, const View& view) const;

    /// Width and height in pixels.
    virtual Vector2u getSize() const = 0;
    /// Whether the target expects sRGB-encoded output.
    virtual bool isSrgb() const;

    /// Makes the target current for drawing on the calling thread, or not. Derived
    /// targets make their context current first and then call this, which only keeps
    /// the record of which target each context last drew for. False when the target
    /// cannot be made current.
    virtual bool setActive(bool active = true);

    /// Establishes the OpenGL state the drawing relies on; done before the first draw in
    /// each context anyway.
    void resetGlState();

    /// The OpenGL calls this target has made so far, by kind.
    const RenderStatistics& getStatistics() const { return m_statistics; }

protected:
    /// For derived classes, which call initializeTarget once they are created.
    RenderTarget();

    /// Sizes the views to the target and takes a new identity; for the derived class's
    /// creation.
    void initializeTarget();

    /// For the derived class whose size has changed: the default view is sized to the
    /// target again, and the current view is applied again unchanged, as 2D libraries
    /// do. Its viewport, a fraction of the target, covers the same share of the new
    /// size, so what it shows stretches with the target unless the program gives the
    /// view the new size (on the Resized event, say).
    void resizeViews();

    /// Makes the target current for drawing unless the calling thread's context already
    /// has it current, with the entry points loaded: where every operation that draws
    /// into the target begins. False when it cannot be made current.
    bool activate();

private:
    bool gather(const Vertex* vertices, std::size_t vertexCount, PrimitiveType type, const RenderStates& states);
    void drawNow(const Vertex* vertices, std::size_t vertexCount, PrimitiveType type, const RenderStates& states);
    void sendDraw(const Vertex* base, std::size_t vertexCount, PrimitiveType type, bool useVertexCache,
                  bool texArray, bool oneColor);
    void sizeDefaultView();
    void fillVertexCache(const Vertex* vertices, std::size_t vertexCount, const Transform& transform);
    void prepareDraw(bool useVertexCache, const RenderStates& states);
    void finishDraw(const RenderStates& states);
    void setClientArrays(const Vertex* base, bool useVertexCache, bool texArray);
    void setColorState(bool oneColor, const Color& color);
    void setArrayPointers(const Vertex* base, bool texArray);
    void applyView();
    void applyTransform(const Transform& transform);
    void applyTexture(const Texture* texture);
    void applyBlend(const BlendMode& mode);

    View m_defaultView;
    View m_view;
    DrawStateCache m_cache;
    Uint64 m_targetId = 0;
    RenderStatistics m_statistics;
    std::unique_ptr<priv::DrawBatch> m_batch;
};
} // namespace zk
