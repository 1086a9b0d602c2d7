#include <zk/ActiveContext.hpp>
#include <zk/Drawable.hpp>
#include <zk/Lock.hpp>
#include <zk/Mutex.hpp>
#include <zk/RenderTarget.hpp>
#include <zk/Shader.hpp>
#include <zk/Texture.hpp>
#include <zk/ThreadLocal.hpp>
#include <zk/VertexBuffer.hpp>

#include "BlendModeGl.hpp"
#include "DrawBatch.hpp"
#include "GlSetup.hpp"
#include "PendingDraws.hpp"
#include "TargetRegistry.hpp"
#include "gl/GlConstants.hpp"

#include <cmath>
#include <set>

namespace zk
{
namespace
{
using namespace priv;

// The target that each thread draws for: the one the registry names for the context
// current there, kept here so that a draw into it needs no look-up. Only it can have
// draws gathered, and not sent, on that thread. Whatever changes the current context or
// the target first sends them and forgets it (leaveActiveTarget); so does a program that
// activates a window for OpenGL calls of its own. Never destroyed, like liveTargets:
// contexts that static objects own may still change at the end of the process.
ThreadLocal& activeTargets()
{
    static ThreadLocal& slot = *new ThreadLocal;
    return slot;
}

RenderTarget* activeTarget()
{
    return static_cast<RenderTarget*>(activeTargets().getValue());
}

// The thread draws for no target any more, if it drew for this one.
void forgetIfActive(const RenderTarget* target)
{
    if (activeTarget() == target)
        activeTargets().setValue(nullptr);
}

// Every target that exists: a thread's record of its target outlives a target that
// another thread destroyed, and must not be followed then.
class LiveTargets : NonCopyable
{
public:
    void add(const RenderTarget* target)
    {
        Lock lock(m_mutex);
        m_targets.insert(target);
    }

    void remove(const RenderTarget* target)
    {
        Lock lock(m_mutex);
        m_targets.erase(target);
    }

    bool contains(const RenderTarget* target)
    {
        Lock lock(m_mutex);
        return m_targets.count(target) != 0;
    }

private:
    Mutex m_mutex;
    std::set<const RenderTarget*> m_targets;
};

LiveTargets& liveTargets()
{
    static LiveTargets& targets = *new LiveTargets;
    return targets;
}

GLenum primitiveMode(PrimitiveType type)
{
    // Indexed by the value of PrimitiveType, so the order must match that enum.
    static const GLenum modes[] = {gl::POINTS,         gl::LINES,        gl::LINE_STRIP, gl::TRIANGLES,
                                   gl::TRIANGLE_STRIP, gl::TRIANGLE_FAN, gl::QUADS};
    // An unknown type draws points rather than reading past the table.
    const auto index = static_cast<unsigned int>(type);
    return index < sizeof(modes) / sizeof(modes[0]) ? modes[index] : gl::POINTS;
}

constexpr GLsizei vertexStride = sizeof(Vertex);

const char* bytesOf(const Vertex* vertices)
{
    return reinterpret_cast<const char*>(vertices);
}
} // namespace

void priv::flushPendingDraws()
{
    RenderTarget* target = activeTarget();
    if (!target)
        return;
    if (liveTargets().contains(target))
        target->flush();
    else
        activeTargets().setValue(nullptr);
}

void priv::leaveActiveTarget()
{
    flushPendingDraws();
    activeTargets().setValue(nullptr);
}

// True means that the caller must issue the OpenGL call. The new value is recorded here, and a
// cache that is not enabled answers true whatever it holds.
bool DrawStateCache::changeBlendMode(const BlendMode& mode)
{
    if (enabled && mode == lastBlendMode)
        return false;
    lastBlendMode = mode;
    return true;
}

bool DrawStateCache::changeTexture(Uint64 textureId, bool alwaysRebind)
{
    if (enabled && !alwaysRebind && textureId == lastTextureId)
        return false;
    lastTextureId = textureId;
    return true;
}

bool DrawStateCache::changeTexCoordArray(bool on)
{
    if (enabled && on == texCoordArrayOn)
        return false;
    texCoordArrayOn = on;
    return true;
}

// Unlike the other checks this one records nothing; applyView clears viewDirty once the view is
// set.
bool DrawStateCache::changeView()
{
    return !enabled || viewDirty;
}

bool DrawStateCache::changeColorArray(bool on)
{
    if (enabled && on == colorArrayOn)
        return false;
    colorArrayOn = on;
    return true;
}

bool DrawStateCache::changeConstantColor(const Color& color)
{
    if (enabled && constantColorKnown && color == constantColor)
        return false;
    constantColor = color;
    constantColorKnown = true;
    return true;
}

RenderTarget::RenderTarget() : m_batch(std::make_unique<priv::DrawBatch>())
{
    liveTargets().add(this);
}

RenderTarget::~RenderTarget()
{
    // What it gathered goes with it.
    liveTargets().remove(this);
    forgetIfActive(this);
}

bool RenderTarget::isSrgb() const
{
    return false;
}

void RenderTarget::initializeTarget()
{
    sizeDefaultView();
    m_cache.glStateReady = false;
    m_view = m_defaultView;
    m_targetId = TargetRegistry::instance().takeId();
    // Under its new identity the registry names it nowhere yet.
    forgetIfActive(this);
}

void RenderTarget::resizeViews()
{
    sizeDefaultView();
    setView(m_view);
}

void RenderTarget::sizeDefaultView()
{
    const Vector2u size = getSize();
    m_defaultView.reset(FloatRect(0, 0, static_cast<float>(size.x), static_cast<float>(size.y)));
}

bool RenderTarget::setActive(bool active)
{
    // A program that activates a target for OpenGL calls of its own draws after what
    // the draws before gathered.
    priv::flushPendingDraws();
    const Uint64 context = ActiveContext::currentId();
    if (!active)
    {
        // A target that was not current leaves the context that is current alone.
        TargetRegistry::instance().forgetIfNamed(context, m_targetId);
        m_cache.enabled = false;
        forgetIfActive(this);
        return true;
    }
    // A target that moves between contexts (a render texture) finds the state of the
    // one it comes to, not of the one it drew in last.
    const TargetRegistry::Activation activation = TargetRegistry::instance().makeActive(context, m_targetId);
    if (activation.changed)
    {
        m_cache.enabled = false;
        m_cache.glStateReady = activation.stateReady;
    }
    activeTargets().setValue(this);
    return true;
}

bool RenderTarget::activate()
{
    // The thread's own record: nothing has changed its context or target since.
    if (activeTarget() == this)
        return true;
    if (TargetRegistry::instance().isCurrent(ActiveContext::currentId(), m_targetId))
    {
        // What another target of this context gathered goes out first.
        priv::flushPendingDraws();
        activeTargets().setValue(this);
    }
    else if (!setActive(true))
    {
        return false;
    }
    // Any call below may be the first OpenGL work of the process (a derived target that
    // needs no OpenGL to become current, before any texture exists): the entry points
    // must be there first.
    ensureGlLoaded();
    return true;
}

void RenderTarget::setView(const View& view)
{
    m_view = view;
    m_cache.viewDirty = true;
}

IntRect RenderTarget::getViewport(const View& view) const
{
    // Each edge is rounded on its own: a left of 0.5 on a target 801 pixels wide gives 400.5 +
    // 0.5, so 401.
    const float width = static_cast<float>(getSize().x);
    const float height = static_cast<float>(getSize().y);
    const FloatRect& rect = view.getViewport();
    // Adding a half and truncating toward zero is the rounding viewports are defined
    // with: the nearest pixel for the fractions of a target they are made of (0 to 1).
    // lround would differ only for negative edges, and move those by a pixel.
    // NOLINTBEGIN(bugprone-incorrect-roundings)
    return IntRect(static_cast<int>(width * rect.left + 0.5f), static_cast<int>(height * rect.top + 0.5f),
                   static_cast<int>(width * rect.width + 0.5f), static_cast<int>(height * rect.height + 0.5f));
    // NOLINTEND(bugprone-incorrect-roundings)
}

Vector2f RenderTarget::mapPixelToCoords(const Vector2i& point) const
{
    return mapPixelToCoords(point, m_view);
}

// Through the viewport to OpenGL's clip square ([-1, 1], y up), and back through the
// view's projection.
Vector2f RenderTarget::mapPixelToCoords(const Vector2i& point, const View& view) const
{
    const IntRect viewport = getViewport(view);
    // From 0 at the viewport's top-left corner to 1 at its bottom-right one.
    const float x = static_cast<float>(point.x - viewport.left) / static_cast<float>(viewport.width);
    const float y = static_cast<float>(point.y - viewport.top) / static_cast<float>(viewport.height);
    return view.getInverseTransform().transformPoint(Vector2f(2 * x - 1, 1 - 2 * y));
}

Vector2i RenderTarget::mapCoordsToPixel(const Vector2f& point) const
{
    return mapCoordsToPixel(point, m_view);
}

Vector2i RenderTarget::mapCoordsToPixel(const Vector2f& point, const View& view) const
{
    const Vector2f clip = view.getTransform().transformPoint(point);
    const IntRect viewport = getViewport(view);
    const float x = (clip.x + 1) / 2 * static_cast<float>(viewport.width);
    const float y = (1 - clip.y) / 2 * static_cast<float>(viewport.height);
    // The pixel that holds the point: rounded down, also left of and above the target.
    return Vector2i(static_cast<int>(std::floor(x)) + viewport.left,
                    static_cast<int>(std::floor(y)) + viewport.top);
}

void RenderTarget::clear(const Color& color)
{
    if (!activate())
        return;
    flush();
    applyTexture(nullptr);
    glClearColor(color.r / 255.f, color.g / 255.f, color.b / 255.f, color.a / 255.f);
    glClear(gl::COLOR_BUFFER_BIT);
}

void RenderTarget::draw(const Drawable& drawable, const RenderStates& states)
{
    drawable.draw(*this, states);
}

void RenderTarget::draw(const Vertex* vertices, std::size_t vertexCount, PrimitiveType type,
                        const RenderStates& states)
{
    if (!vertices || vertexCount == 0)
        return;
    if (!activate())
        return;
    if (gather(vertices, vertexCount, type, states))
        return;
    flush();
    drawNow(vertices, vertexCount, type, states);
}

void RenderTarget::flush()
{
    // Gathered only while the target is the one its thread draws for, and sent before
    // it stops being that: anything else is another thread's, or no one's any more.
    if (!m_batch->isOpen() || activeTarget() != this)
        return;
    sendDraw(m_batch->inVertexCache() ? m_cache.vertexCache : m_batch->vertices(), m_batch->count(),
             m_batch->type(), m_batch->inVertexCache(), m_batch->isTextured(), m_batch->hasOneColor());
    // As after a draw of its own: bound for the draws, and for them only.
    if (m_batch->shader())
        Shader::bind(nullptr);
    m_batch->close();
}

// Joins the draw to the gathered ones, or begins a new gathering with it once those are
// sent, its state prepared as for a draw of its own. False for a draw that must be drawn
// at once: a large one, a line strip, or one with a texture that is drawn into (its
// contents change behind its identifier, so the drawing binds it for every draw).
bool RenderTarget::gather(const Vertex* vertices, std::size_t vertexCount, PrimitiveType type,
                          const RenderStates& states)
{
    const priv::JoinedKind kind = priv::joinedKindOf(type);
    const bool fboTexture = states.texture && states.texture->isFboAttachment();
    if (kind == priv::JoinedKind::None || fboTexture || vertexCount > priv::DrawBatch::maxGatheredVertices)
        return false;

    // A sprite's quad is transformed here, as a draw of its own would be; a larger draw
    // keeps its transform as the model-view matrix and joins only draws with the same.
    const bool useVertexCache = vertexCount <= 4;
    priv::DrawKey key;
    key.textureId = states.texture ? states.texture->getCacheId() : 0;
    key.textured = states.texture || states.shader;
    key.blendMode = states.blendMode;
    key.kind = kind;
    key.shader = states.shader;
    key.modelView = useVertexCache || states.transform == Transform::Identity ? nullptr : &states.transform;
    if (!m_cache.viewDirty && m_batch->accepts(key, vertexCount))
    {
        m_batch->join(m_cache.vertexCache, vertices, vertexCount, type,
                      useVertexCache ? &states.transform : nullptr);
        return true;
    }

    flush();
    if (useVertexCache)
        fillVertexCache(vertices, vertexCount, states.transform);
    prepareDraw(useVertexCache, states);
    m_batch->open(key, type, vertices, vertexCount, useVertexCache);
    return true;
}

void RenderTarget::drawNow(const Vertex* vertices, std::size_t vertexCount, PrimitiveType type,
                           const RenderStates& states)
{
    // A sprite's quad is transformed here, so that runs of them share the identity
    // model-view matrix and the array pointers on the cache.
    const bool useVertexCache = vertexCount <= 4;
    if (useVertexCache)
        fillVertexCache(vertices, vertexCount, states.transform);
    prepareDraw(useVertexCache, states);
    const Vertex* base = useVertexCache ? m_cache.vertexCache : vertices;
    sendDraw(base, vertexCount, type, useVertexCache, states.texture || states.shader,
             priv::haveOneColor(base, vertexCount));
    finishDraw(states);
}

void RenderTarget::fillVertexCache(const Vertex* vertices, std::size_t vertexCount, const Transform& transform)
{
    for (std::size_t i = 0; i < vertexCount; ++i)
    {
        m_cache.vertexCache[i] = vertices[i];
        m_cache.vertexCache[i].position = transform.transformPoint(vertices[i].position);
    }
}

// Everything but the arrays is in place: they are set, and the vertices drawn.
void RenderTarget::sendDraw(const Vertex* base, std::size_t vertexCount, PrimitiveType type, bool useVertexCache,
                            bool texArray, bool oneColor)
{
    setColorState(oneColor, base[0].color);
    setClientArrays(base, useVertexCache, texArray);
    ++m_statistics.drawCalls;
    glDrawArrays(primitiveMode(type), 0, static_cast<GLsizei>(vertexCount));
    // OpenGL's current colour is undefined after a draw from a colour array.
    if (m_cache.colorArrayOn)
        m_cache.constantColorKnown = false;

    m_cache.usedVertexCache = useVertexCache;
    m_cache.enabled = true;
    m_cache.texCoordArrayOn = texArray;
}

// After prepareDraw, so `enabled` already says whether the recorded arrays are trusted.
void RenderTarget::setClientArrays(const Vertex* base, bool useVertexCache, bool texArray)
{
    const bool texArrayWasOn = m_cache.texCoordArrayOn;
    const bool trusted = m_cache.enabled;
    if (m_cache.changeTexCoordArray(texArray))
    {
        ++m_statistics.texCoordArraySwitches;
        if (texArray)
            glEnableClientState(gl::TEXTURE_COORD_ARRAY);
        else
            glDisableClientState(gl::TEXTURE_COORD_ARRAY);
    }

    if (!trusted || !useVertexCache || !m_cache.usedVertexCache)
    {
        setArrayPointers(base, texArray);
    }
    else if (texArray && !texArrayWasOn)
    {
        // The other pointers still point into the cache from the previous draw.
        ++m_statistics.arrayPointerSets;
        glTexCoordPointer(2, gl::FLOAT, vertexStride, bytesOf(base) + 12);
    }
}

// Vertices that all have one colour send it once instead of a colour array: OpenGL
// reads four bytes less for each of them, and draws the same pixels.
void RenderTarget::setColorState(bool oneColor, const Color& color)
{
    if (m_cache.changeColorArray(!oneColor))
    {
        if (oneColor)
            glDisableClientState(gl::COLOR_ARRAY);
        else
            glEnableClientState(gl::COLOR_ARRAY);
    }
    if (oneColor && m_cache.changeConstantColor(color))
        glColor4ub(color.r, color.g, color.b, color.a);
}

void RenderTarget::setArrayPointers(const Vertex* base, bool texArray)
{
    ++m_statistics.arrayPointerSets;
    glVertexPointer(2, gl::FLOAT, vertexStride, bytesOf(base));
    glColorPointer(4, gl::UNSIGNED_BYTE, vertexStride, bytesOf(base) + 8);
    if (texArray)
        glTexCoordPointer(2, gl::FLOAT, vertexStride, bytesOf(base) + 12);
}

void RenderTarget::prepareDraw(bool useVertexCache, const RenderStates& states)
{
    if (!m_cache.enabled)
    {
        if (isSrgb())
            glEnable(gl::FRAMEBUFFER_SRGB);
        else
            glDisable(gl::FRAMEBUFFER_SRGB);
    }
    if (!m_cache.glStateReady)
        resetGlState();

    if (!useVertexCache)
    {
        applyTransform(states.transform);
    }
    else if (!m_cache.enabled || !m_cache.usedVertexCache)
    {
        // The cached vertices are transformed already.
        ++m_statistics.modelViewLoads;
        glLoadIdentity();
    }

    if (m_cache.changeView())
        applyView();
    if (m_cache.changeBlendMode(states.blendMode))
        applyBlend(states.blendMode);

    const bool fboTexture = states.texture && states.texture->isFboAttachment();
    const Uint64 textureId = states.texture ? states.texture->getCacheId() : 0;
    if (m_cache.changeTexture(textureId, fboTexture))
        applyTexture(states.texture);

    if (states.shader)
        Shader::bind(states.shader);
}

void RenderTarget::finishDraw(const RenderStates& states)
{
    if (states.shader)
        Shader::bind(nullptr);
    // Its contents may change before the next draw without a new id.
    if (states.texture && states.texture->isFboAttachment())
        applyTexture(nullptr);
}

void RenderTarget::applyView()
{
    ++m_statistics.viewApplies;
    const IntRect viewport = getViewport(m_view);
    const int bottom = static_cast<int>(getSize().y) - viewport.top - viewport.height;
    glViewport(viewport.left, bottom, viewport.width, viewport.height);
    glMatrixMode(gl::PROJECTION);
    glLoadMatrixf(m_view.getTransform().getMatrix());
    glMatrixMode(gl::MODELVIEW);
    m_cache.viewDirty = false;
}

void RenderTarget::applyTransform(const Transform& transform)
{
    ++m_statistics.modelViewLoads;
    if (transform == Transform::Identity)
        glLoadIdentity();
    else
        glLoadMatrixf(transform.getMatrix());
}

void RenderTarget::applyTexture(const Texture* texture)
{
    ++m_statistics.textureBinds;
    Texture::bind(texture, Texture::Pixels);
    m_cache.lastTextureId = texture ? texture->getCacheId() : 0;
}

void RenderTarget::applyBlend(const BlendMode& mode)
{
    ++m_statistics.blendModeApplies;
    applyBlendMode(mode);
    m_cache.lastBlendMode = mode;
}

void RenderTarget::resetGlState()
{
    const bool shaders = Shader::isAvailable();
    const bool vertexBuffers = VertexBuffer::isAvailable();
    if (!activate())
        return;
    flush();
    ++m_statistics.glStateResets;

    if (GLFLAG_ARB_multitexture)
    {
        glClientActiveTextureARB(gl::TEXTURE0);
        glActiveTextureARB(gl::TEXTURE0);
    }
    glDisable(gl::CULL_FACE);
    glDisable(gl::LIGHTING);
    glDisable(gl::DEPTH_TEST);
    glDisable(gl::ALPHA_TEST);
    glEnable(gl::TEXTURE_2D);
    glEnable(gl::BLEND);
    glMatrixMode(gl::MODELVIEW);
    glLoadIdentity();
    glEnableClientState(gl::VERTEX_ARRAY);
    glEnableClientState(gl::COLOR_ARRAY);
    glEnableClientState(gl::TEXTURE_COORD_ARRAY);
    m_cache.glStateReady = true;
    TargetRegistry::instance().markStateReady(ActiveContext::currentId());

    applyBlend(BlendAlpha);
    applyTexture(nullptr);
    if (shaders)
        Shader::bind(nullptr);
    if (vertexBuffers)
        VertexBuffer::bind(nullptr);

    m_cache.texCoordArrayOn = true;
    m_cache.colorArrayOn = true;
    m_cache.constantColorKnown = false;
    m_cache.usedVertexCache = false;
    m_cache.viewDirty = true;
    m_cache.enabled = true;
}
} // namespace zk
