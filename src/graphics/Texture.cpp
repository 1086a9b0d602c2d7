#include <zk/ActiveContext.hpp>
#include <zk/ContextGuard.hpp>
#include <zk/Err.hpp>
#include <zk/Image.hpp>
#include <zk/Lock.hpp>
#include <zk/Mutex.hpp>
#include <zk/Texture.hpp>
#include <zk/Window.hpp>

#include "DriverWarning.hpp"
#include "FramebufferGl.hpp"
#include "gl/GlConstants.hpp"
#include "GlSetup.hpp"
#include "PendingDraws.hpp"
#include "TextureBindingSaver.hpp"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <utility>

namespace zk
{
namespace
{
using namespace priv;

// The largest power of two an unsigned 32-bit size can hold.
constexpr unsigned int largestPowerOfTwo = 0x80000000u;

// Identifiers are unique across all textures and threads, because the counter moves only under the
// lock. It starts at 1, so 0 is not handed out first.
Uint64 nextTextureId()
{
    static Mutex idMutex;
    static Uint64 next = 1;
    Lock lock(idMutex);
    return next++;
}

// Asked in the caller's guard and kept without a lock: the caller may borrow the shared
// context, holding the registry mutex, and must then wait for no lock whose holder could
// be waiting for that mutex.
unsigned int maximumSize()
{
    static std::atomic<GLint> known{0};
    GLint maximum = known.load();
    if (maximum == 0)
    {
        glGetIntegerv(gl::MAX_TEXTURE_SIZE, &maximum);
        known.store(maximum);
    }
    return static_cast<unsigned int>(maximum);
}

// Only for n <= largestPowerOfTwo: above it, doubling would never get there.
unsigned int roundUpToPowerOfTwo(unsigned int n)
{
    unsigned int power = 1;
    // 100 gives 128, 64 stays 64, and 0 gives 1.
    while (power < n)
        power *= 2;
    return power;
}

bool computeEdgeClampSupport()
{
    return GLFLAG_SGIS_texture_edge_clamp || GLFLAG_VERSION_1_2 ||
           ActiveContext::hasExtension("GL_EXT_texture_edge_clamp");
}

// Not a function-local static: hasExtension takes the registry mutex, which a thread
// waiting for such a static's initialisation could hold.
bool edgeClampSupported()
{
    static FeatureProbe probe;
    return probeOnce(probe, &computeEdgeClampSupport);
}

bool srgbSupported()
{
    // The first answer is kept for the rest of the run, so this must not be asked before
    // createStorage has called ensureGlLoaded().
    static const bool supported = GLFLAG_EXT_texture_sRGB != 0;
    return supported;
}

std::atomic<bool> edgeClampWarned{false};
std::atomic<bool> srgbWarned{false};

void warnNoEdgeClamp()
{
    warnOnce(edgeClampWarned, {"OpenGL extension SGIS_texture_edge_clamp unavailable",
                               "Artifacts may occur along texture edges", hardwareAccelerationHint});
}

void warnNoSrgb()
{
    warnOnce(srgbWarned,
             {"OpenGL extension EXT_texture_sRGB unavailable", "Automatic sRGB to linear conversion disabled"});
}

void reportInvalidSize(unsigned int width, unsigned int height)
{
    err() << "Failed to create texture, invalid size (" << width << "x" << height << ")" << std::endl;
}

GLint filterFor(bool smooth)
{
    return static_cast<GLint>(smooth ? gl::LINEAR : gl::NEAREST);
}
} // namespace

Texture::Texture() : m_cacheId(nextTextureId()) {}

// Every change of a texture's pixels or parameters, and its deletion, first sends the
// draws gathered so far: they are to show the texture as it was when they were made.
Texture::~Texture()
{
    if (m_textureName)
    {
        flushPendingDraws();
        ContextGuard guard;
        const GLuint name = m_textureName;
        glDeleteTextures(1, &name);
    }
}

// Works out the size to allocate. Where the driver needs powers of two, each side is rounded up on
// its own, so 100x60 becomes 128x64. The driver's limit is compared with the rounded size: with a
// maximum of 1024, a width of 1025 is refused as 2048.
bool Texture::checkedStorageSize(unsigned int width, unsigned int height, Vector2u& storage) const
{
    storage = Vector2u(width, height);
    if (!GLFLAG_ARB_texture_non_power_of_two)
    {
        // NOTE: no 32-bit power of two lies above 2^31; such a size is no size at all.
        if (width > largestPowerOfTwo || height > largestPowerOfTwo)
        {
            reportInvalidSize(width, height);
            return false;
        }
        storage = Vector2u(roundUpToPowerOfTwo(width), roundUpToPowerOfTwo(height));
    }
    const unsigned int maximum = maximumSize();
    if (storage.x > maximum || storage.y > maximum)
    {
        err() << "Failed to create texture, its internal size is too high "
              << "(" << storage.x << "x" << storage.y << ", "
              << "maximum is " << maximum << "x" << maximum << ")" << std::endl;
        return false;
    }
    return true;
}

bool Texture::create(unsigned int width, unsigned int height)
{
    return createStorage(width, height, nullptr);
}

// With pixels of width x height, they become the contents: in the creation's own upload
// when the storage has the same size, else right after it.
bool Texture::createStorage(unsigned int width, unsigned int height, const Uint8* pixels)
{
    if (width == 0 || height == 0)
    {
        reportInvalidSize(width, height);
        return false;
    }
    flushPendingDraws();
    ContextGuard guard;
    ensureGlLoaded();
    Vector2u storage;
    if (!checkedStorageSize(width, height, storage))
        return false;

    m_size = Vector2u(width, height);
    m_actualSize = storage;
    m_pixelsFlipped = false;
    m_fboAttachment = false;
    if (!m_textureName)
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        m_textureName = name;
    }

    TextureBindingSaver saver;
    if (!m_isRepeated && !edgeClampSupported())
        warnNoEdgeClamp();
    if (m_sRgb && !srgbSupported())
    {
        warnNoSrgb();
        m_sRgb = false;
    }
    const bool fills = pixels && storage == m_size;
    glBindTexture(gl::TEXTURE_2D, m_textureName);
    glTexImage2D(gl::TEXTURE_2D, 0, static_cast<GLint>(m_sRgb ? gl::SRGB8_ALPHA8 : gl::RGBA),
                 static_cast<GLsizei>(storage.x), static_cast<GLsizei>(storage.y), 0, gl::RGBA, gl::UNSIGNED_BYTE,
                 fills ? pixels : nullptr);
    m_hasMipmap = false;
    applyParameters();
    m_cacheId = nextTextureId();
    if (!pixels)
        return true;

    if (!fills)
        glTexSubImage2D(gl::TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height),
                        gl::RGBA, gl::UNSIGNED_BYTE, pixels);
    // As a creation followed by an update: new contents, a new identifier.
    m_cacheId = nextTextureId();
    glFlush();
    return true;
}

// The texture is bound.
void Texture::applyParameters() const
{
    const GLenum clamp = edgeClampSupported() ? gl::CLAMP_TO_EDGE : gl::CLAMP;
    const GLint wrap = static_cast<GLint>(m_isRepeated ? gl::REPEAT : clamp);
    glTexParameteri(gl::TEXTURE_2D, gl::TEXTURE_WRAP_S, wrap);
    glTexParameteri(gl::TEXTURE_2D, gl::TEXTURE_WRAP_T, wrap);
    glTexParameteri(gl::TEXTURE_2D, gl::TEXTURE_MAG_FILTER, filterFor(m_isSmooth));
    glTexParameteri(gl::TEXTURE_2D, gl::TEXTURE_MIN_FILTER, minifyingFilter());
}

// Between the levels of a mipmap chain as well, when there is one.
int Texture::minifyingFilter() const
{
    if (!m_hasMipmap)
        return filterFor(m_isSmooth);
    return static_cast<GLint>(m_isSmooth ? gl::LINEAR_MIPMAP_LINEAR : gl::NEAREST_MIPMAP_LINEAR);
}

bool Texture::generateMipmap()
{
    if (!m_textureName)
        return false;
    flushPendingDraws();
    ContextGuard guard;
    ensureGlLoaded();
    if (!framebuffer::available())
    {
        err() << "Failed to generate a mipmap: the driver has no framebuffer objects" << std::endl;
        return false;
    }
    TextureBindingSaver saver;
    glBindTexture(gl::TEXTURE_2D, m_textureName);
    framebuffer::generateMipmap();
    m_hasMipmap = true;
    glTexParameteri(gl::TEXTURE_2D, gl::TEXTURE_MIN_FILTER, minifyingFilter());
    m_cacheId = nextTextureId();
    // Other contexts sharing the texture see the new levels only after a flush.
    glFlush();
    return true;
}

// The chain was made from contents that have just been replaced: it goes, and sampling
// goes back to level 0. The texture is bound.
void Texture::dropMipmap()
{
    m_hasMipmap = false;
    glTexParameteri(gl::TEXTURE_2D, gl::TEXTURE_MIN_FILTER, filterFor(m_isSmooth));
}

void Texture::prepareForRendering(bool attachedToFramebuffer)
{
    // Drawing puts rows bottom first, as OpenGL counts them.
    m_pixelsFlipped = true;
    m_fboAttachment = attachedToFramebuffer;
}

void Texture::renderedInto()
{
    if (m_hasMipmap)
    {
        TextureBindingSaver saver;
        glBindTexture(gl::TEXTURE_2D, m_textureName);
        dropMipmap();
    }
    // An attached texture changes behind its identifier anyway, and is bound again for
    // every draw (see isFboAttachment).
    if (!m_fboAttachment)
        m_cacheId = nextTextureId();
    // Other contexts sharing the texture see what was drawn only after a flush.
    glFlush();
}

bool Texture::loadFromFile(const std::string& filename, const IntRect& area)
{
    Image image;
    return image.loadFromFile(filename) && loadFromImage(image, area);
}

bool Texture::loadFromImage(const Image& image, const IntRect& area)
{
    const Vector2u size = image.getSize();
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);
    // A zero extent stands for the whole image, and so does an area that starts at or before the
    // origin and is at least as large as the image.
    const bool whole = area.width == 0 || area.height == 0 ||
                       (area.left <= 0 && area.top <= 0 && area.width >= width && area.height >= height);
    if (!whole)
        return loadArea(image, area);
    // An empty image has no size: the creation refuses it before any pixel is asked for.
    if (size.x == 0 || size.y == 0)
        return create(size.x, size.y);
    const Uint8* pixels = image.getPixelData();
    return pixels && createStorage(size.x, size.y, pixels);
}

bool Texture::loadArea(const Image& image, const IntRect& area)
{
    const Int64 imageWidth = image.getSize().x;
    const Int64 imageHeight = image.getSize().y;
    // In 64 bits: a far-out area must not overflow into one that seems to fit.
    const Int64 left = std::max(area.left, 0);
    const Int64 top = std::max(area.top, 0);
    Int64 width = area.width;
    Int64 height = area.height;
    if (left + width > imageWidth)
        width = imageWidth - left;
    if (top + height > imageHeight)
        height = imageHeight - top;
    // A negative extent becomes a huge size, which the creation refuses.
    if (!create(static_cast<unsigned int>(width), static_cast<unsigned int>(height)))
        return false;
    const Uint8* pixels = image.getPixelData();
    if (!pixels)
        return false;

    ContextGuard guard;
    TextureBindingSaver saver;
    const std::size_t rowBytes = 4 * static_cast<std::size_t>(imageWidth);
    const Uint8* row = pixels + 4 * static_cast<std::size_t>(left) + rowBytes * static_cast<std::size_t>(top);
    glBindTexture(gl::TEXTURE_2D, m_textureName);
    // One call per row: the image's rows are longer than the uploaded ones.
    for (Int64 r = 0; r < height; ++r, row += rowBytes)
        glTexSubImage2D(gl::TEXTURE_2D, 0, 0, static_cast<GLint>(r), static_cast<GLsizei>(width), 1, gl::RGBA,
                        gl::UNSIGNED_BYTE, row);
    dropMipmap();
    // Other contexts sharing the texture see the new contents only after a flush.
    glFlush();
    return true;
}

void Texture::update(const Uint8* pixels, unsigned int width, unsigned int height, unsigned int x, unsigned int y)
{
    if (!pixels || !m_textureName)
        return;
    flushPendingDraws();
    ContextGuard guard;
    TextureBindingSaver saver;
    glBindTexture(gl::TEXTURE_2D, m_textureName);
    glTexSubImage2D(gl::TEXTURE_2D, 0, static_cast<GLint>(x), static_cast<GLint>(y), static_cast<GLsizei>(width),
                    static_cast<GLsizei>(height), gl::RGBA, gl::UNSIGNED_BYTE, pixels);
    contentsChanged();
}

// The texture is bound, its contents were just replaced.
void Texture::contentsChanged()
{
    dropMipmap();
    m_pixelsFlipped = false;
    m_cacheId = nextTextureId();
    // Other contexts sharing the texture see the new contents only after a flush.
    glFlush();
}

void Texture::setSmooth(bool smooth)
{
    if (smooth == m_isSmooth)
        return;
    m_isSmooth = smooth;
    if (!m_textureName)
        return;
    flushPendingDraws();
    ContextGuard guard;
    TextureBindingSaver saver;
    glBindTexture(gl::TEXTURE_2D, m_textureName);
    applyParameters();
    m_cacheId = nextTextureId();
    // Other contexts sharing the texture see the new parameters only after a flush.
    glFlush();
}

void Texture::setRepeated(bool repeated)
{
    if (repeated == m_isRepeated)
        return;
    m_isRepeated = repeated;
    if (!m_textureName)
        return;
    flushPendingDraws();
    ContextGuard guard;
    TextureBindingSaver saver;
    if (!m_isRepeated && !edgeClampSupported())
        warnNoEdgeClamp();
    glBindTexture(gl::TEXTURE_2D, m_textureName);
    applyParameters();
    m_cacheId = nextTextureId();
    glFlush();
}

void Texture::bind(const Texture* texture, CoordinateType type)
{
    ContextGuard guard;
    if (!texture || !texture->m_textureName)
    {
        glBindTexture(gl::TEXTURE_2D, 0);
        glMatrixMode(gl::TEXTURE);
        glLoadIdentity();
        glMatrixMode(gl::MODELVIEW);
        return;
    }
    glBindTexture(gl::TEXTURE_2D, texture->m_textureName);
    // A Normalized bind of an unflipped texture leaves the texture matrix as it was.
    if (type != Pixels && !texture->m_pixelsFlipped)
        return;
    // Column by column, as OpenGL takes it.
    GLfloat matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (type == Pixels)
    {
        // Pixels are divided by the storage size, not the picture's: x = 50 in a storage 128 wide
        // becomes 50 / 128 = 0.390625.
        matrix[0] = 1.f / static_cast<float>(texture->m_actualSize.x);
        matrix[5] = 1.f / static_cast<float>(texture->m_actualSize.y);
    }
    if (texture->m_pixelsFlipped)
    {
        // Flipping turns y into (height - y) over the storage height. With a picture 60 high in a
        // storage of 64, y = 0 maps to 60 / 64 = 0.9375 and y = 60 maps to 0.
        matrix[5] = -matrix[5];
        matrix[13] = static_cast<float>(texture->m_size.y) / static_cast<float>(texture->m_actualSize.y);
    }
    glMatrixMode(gl::TEXTURE);
    glLoadMatrixf(matrix);
    glMatrixMode(gl::MODELVIEW);
}
} // namespace zk

namespace zk
{
namespace
{
struct FreeBytes
{
    void operator()(Uint8* bytes) const { std::free(bytes); }
};
} // namespace

// A moved-from texture is a new one: it keeps no name, and its fresh identifier (from
// the default construction) can never be mistaken for the contents it gave away.
Texture::Texture(Texture&& other) noexcept : Texture()
{
    swap(other);
}

Texture& Texture::operator=(Texture&& other) noexcept
{
    if (this != &other)
    {
        Texture taken(std::move(other));
        swap(taken); // `taken` now deletes what this texture held
    }
    return *this;
}

void Texture::swap(Texture& other) noexcept
{
    std::swap(m_size, other.m_size);
    std::swap(m_actualSize, other.m_actualSize);
    std::swap(m_textureName, other.m_textureName);
    std::swap(m_isSmooth, other.m_isSmooth);
    std::swap(m_sRgb, other.m_sRgb);
    std::swap(m_isRepeated, other.m_isRepeated);
    std::swap(m_pixelsFlipped, other.m_pixelsFlipped);
    std::swap(m_fboAttachment, other.m_fboAttachment);
    std::swap(m_hasMipmap, other.m_hasMipmap);
    std::swap(m_cacheId, other.m_cacheId);
}

void Texture::update(const Uint8* pixels)
{
    update(pixels, m_size.x, m_size.y, 0, 0);
}

// Whether a rectangle of `size` at (x, y) lies inside the texture; a line on err() if not.
bool Texture::fits(Vector2u size, unsigned int x, unsigned int y) const
{
    if (std::uint64_t{x} + size.x <= m_size.x && std::uint64_t{y} + size.y <= m_size.y)
        return true;
    err() << "Failed to update texture, " << size.x << "x" << size.y << " pixels at (" << x << ", " << y
          << ") do not fit in its " << m_size.x << "x" << m_size.y << std::endl;
    return false;
}

void Texture::update(const Image& image, unsigned int x, unsigned int y)
{
    const Vector2u size = image.getSize();
    if (!m_textureName || size.x == 0 || !fits(size, x, y))
        return;
    update(image.getPixelData(), size.x, size.y, x, y);
}

void Texture::update(Window& window, unsigned int x, unsigned int y)
{
    const Vector2u size = window.getSize();
    if (!m_textureName || !fits(size, x, y) || !window.setActive(true))
        return;
    TextureBindingSaver saver;
    glBindTexture(gl::TEXTURE_2D, m_textureName);
    // The window's rows run from the bottom up: each goes on its own, so that the
    // texture's run from the top down like an image's.
    for (unsigned int row = 0; row < size.y; ++row)
        glCopyTexSubImage2D(gl::TEXTURE_2D, 0, static_cast<GLint>(x), static_cast<GLint>(y + row), 0,
                            static_cast<GLint>(size.y - 1 - row), static_cast<GLsizei>(size.x), 1);
    contentsChanged();
}

Image Texture::copyToImage() const
{
    Image image;
    if (!m_textureName)
        return image;
    // OpenGL hands back the whole storage, which may be wider and higher than the size.
    const std::size_t storageRow = std::size_t{m_actualSize.x} * 4;
    const std::unique_ptr<Uint8, FreeBytes> storage(static_cast<Uint8*>(std::malloc(storageRow * m_actualSize.y)));
    if (!storage)
    {
        err() << "Failed to copy a texture of " << m_size.x << "x" << m_size.y
              << " pixels to an image: out of memory" << std::endl;
        return image;
    }
    {
        ContextGuard guard;
        TextureBindingSaver saver;
        glBindTexture(gl::TEXTURE_2D, m_textureName);
        glGetTexImage(gl::TEXTURE_2D, 0, gl::RGBA, gl::UNSIGNED_BYTE, storage.get());
    }
    // The rows of the size, packed together in place.
    const std::size_t row = std::size_t{m_size.x} * 4;
    for (unsigned int r = 1; r < m_size.y; ++r)
        std::memmove(storage.get() + r * row, storage.get() + r * storageRow, row);
    if (image.create(m_size.x, m_size.y, storage.get()) && m_pixelsFlipped)
        image.flipVertically();
    return image;
}

unsigned int Texture::getMaximumSize()
{
    {
        ContextGuard guard;
        ensureGlLoaded();
    }
    return maximumSize();
}
} // namespace zk
