#pragma once

#include <zk/Color.hpp>
#include <zk/Config.hpp>
#include <zk/NonCopyable.hpp>
#include <zk/PrimitiveType.hpp>
#include <zk/Rect.hpp>
#include <zk/RenderStates.hpp>
#include <zk/Vector2.hpp>
#include <zk/Vertex.hpp>
#include <zk/View.hpp>

#include <cstddef>

namespace zk
{
class Drawable;

/// What a render target last established in the OpenGL state of its context. Each
/// `change...` helper compares with the recorded value and answers whether the state
/// must be sent; when so it records the new value and counts one call, so tests can
/// see exactly what reached OpenGL. Nothing here is trusted while `enabled` is false.
struct ZK_GRAPHICS_API DrawStateCache
{
    /// OpenGL state calls made, by kind.
    struct Counters
    {
        Uint64 glStateResets = 0;
        Uint64 viewApplies = 0;
        Uint64 blendModeApplies = 0;
        Uint64 textureBinds = 0;
        Uint64 modelViewLoads = 0;
        Uint64 arrayPointerSets = 0;
        Uint64 texCoordArraySwitches = 0;
        Uint64 drawCalls = 0;
    };

    bool changeBlendMode(const BlendMode& mode);
    /// `alwaysRebind` for a texture whose contents change behind its id.
    bool changeTexture(Uint64 textureId, bool alwaysRebind);
    bool changeTexCoordArray(bool on);
    bool changeView();

    bool enabled = false;
    bool glStateReady = false;
    bool viewDirty = false;
    BlendMode lastBlendMode;
    Uint64 lastTextureId = 0;
    bool texCoordArrayOn = false;
    bool usedVertexCache = false;
    Vertex vertexCache[4];
    Counters counters;
};

/// Base of everything the 2D layer draws into. Draws become OpenGL 1.1 fixed-function
/// calls on client arrays; each target caches the state it last set and trusts the
/// cache only while it is the last target made current in the calling thread's context.
class ZK_GRAPHICS_API RenderTarget : NonCopyable
{
public:
    virtual ~RenderTarget();

    /// Fills the whole target, whatever the view.
    void clear(const Color& color = Color(0, 0, 0, 255));

    void draw(const Drawable& drawable, const RenderStates& states = RenderStates::Default);
    void draw(const Vertex* vertices, std::size_t vertexCount, PrimitiveType type,
              const RenderStates& states = RenderStates::Default);

    void setView(const View& view);
    const View& getView() const { return m_view; }
    const View& getDefaultView() const { return m_defaultView; }

    /// The pixels of this target that the view's viewport covers.
    IntRect getViewport(const View& view) const;

    virtual Vector2u getSize() const = 0;
    /// Whether the target expects sRGB-encoded output.
    virtual bool isSrgb() const;

    /// Makes the target current for drawing on the calling thread, or not. Derived
    /// targets make their context current first and then call this, which only keeps
    /// the record of which target each context last drew for.
    virtual bool setActive(bool active = true);

    /// Establishes the OpenGL state the drawing relies on; done before the first draw in
    /// each context anyway.
    void resetGlState();

protected:
    RenderTarget() = default;

    /// Sizes the views to the target and takes a new identity; for the derived class's
    /// creation.
    void initializeTarget();

    const DrawStateCache& getStateCache() const { return m_cache; }

private:
    bool activate();
    void prepareDraw(bool useVertexCache, const RenderStates& states);
    void finishDraw(const RenderStates& states);
    void setClientArrays(const Vertex* base, bool useVertexCache, bool texArray);
    void setArrayPointers(const Vertex* base, bool texArray);
    void applyView();
    void applyTransform(const Transform& transform);
    void applyTexture(const Texture* texture);
    void applyBlend(const BlendMode& mode);

    View m_defaultView;
    View m_view;
    DrawStateCache m_cache;
    Uint64 m_targetId = 0;
};
} // namespace zk
