#include <zk/ActiveContext.hpp>
#include <zk/Drawable.hpp>
#include <zk/RenderTarget.hpp>
#include <zk/Shader.hpp>
#include <zk/Texture.hpp>
#include <zk/VertexBuffer.hpp>

#include "BlendModeGl.hpp"
#include "gl/GlConstants.hpp"
#include "GlSetup.hpp"
#include "TargetRegistry.hpp"

#include <cmath>

namespace zk
{
namespace
{
using namespace priv;

GLenum primitiveMode(PrimitiveType type)
{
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

bool DrawStateCache::changeView()
{
    return !enabled || viewDirty;
}

RenderTarget::~RenderTarget() = default;

bool RenderTarget::isSrgb() const
{
    return false;
}

void RenderTarget::initializeTarget()
{
    const Vector2u size = getSize();
    m_defaultView.reset(FloatRect(0, 0, static_cast<float>(size.x), static_cast<float>(size.y)));
    m_cache.glStateReady = false;
    m_view = m_defaultView;
    m_targetId = TargetRegistry::instance().takeId();
}

void RenderTarget::resizeViews()
{
    const Vector2u size = getSize();
    m_defaultView.reset(FloatRect(0, 0, static_cast<float>(size.x), static_cast<float>(size.y)));
    setView(m_view);
}

bool RenderTarget::setActive(bool active)
{
    const Uint64 context = ActiveContext::currentId();
    if (!active)
    {
        // A target that was not current leaves the context that is current alone.
        TargetRegistry::instance().forgetIfNamed(context, m_targetId);
        m_cache.enabled = false;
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
    return true;
}

bool RenderTarget::activate()
{
    if (!TargetRegistry::instance().isCurrent(ActiveContext::currentId(), m_targetId) && !setActive(true))
        return false;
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

    // A sprite's quad is transformed here, so that runs of them share the identity
    // model-view matrix and the array pointers on the cache.
    const bool useVertexCache = vertexCount <= 4;
    if (useVertexCache)
    {
        for (std::size_t i = 0; i < vertexCount; ++i)
        {
            m_cache.vertexCache[i] = vertices[i];
            m_cache.vertexCache[i].position = states.transform.transformPoint(vertices[i].position);
        }
    }
    prepareDraw(useVertexCache, states);

    const bool texArray = states.texture || states.shader;
    setClientArrays(useVertexCache ? m_cache.vertexCache : vertices, useVertexCache, texArray);

    ++m_statistics.drawCalls;
    glDrawArrays(primitiveMode(type), 0, static_cast<GLsizei>(vertexCount));
    finishDraw(states);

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
    m_cache.usedVertexCache = false;
    m_cache.viewDirty = true;
    m_cache.enabled = true;
}
} // namespace zk
