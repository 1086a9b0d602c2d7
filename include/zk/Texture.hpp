#pragma once

#include <zk/Config.hpp>
#include <zk/GlResource.hpp>
#include <zk/NonCopyable.hpp>
#include <zk/Rect.hpp>
#include <zk/Vector2.hpp>

#include <string>

namespace zk
{
class Image;
class Window;

/// An image in OpenGL memory, drawable by any render target. Every OpenGL call happens
/// inside a ContextGuard, so textures work on any thread, with or without a context.
class ZK_GRAPHICS_API Texture : GlResource, NonCopyable
{
public:
    /// How a draw expresses texture coordinates.
    enum CoordinateType
    {
        Normalized, ///< 0 to 1 across the storage
        Pixels      ///< pixels of the texture
    };

    /// No OpenGL storage yet.
    Texture();
    /// Deletes the OpenGL texture, in a context of its own if need be.
    ~Texture();
    /// Takes the other's OpenGL texture, contents identifier and settings; the other is
    /// left as a new texture, without storage.
    Texture(Texture&& other) noexcept;
    /// Deletes this texture's OpenGL texture and takes the other's, as the move
    /// constructor does.
    Texture& operator=(Texture&& other) noexcept;

    /// Storage of width x height with undefined contents. Fails (a line on err(), the
    /// texture unchanged) for a zero size or one the driver cannot hold.
    bool create(unsigned int width, unsigned int height);

    /// Decodes the file as Image::loadFromFile does and uploads it. False, with the
    /// reason on err(), when the file cannot be read or the texture cannot be made.
    /// The whole image when `area` is empty (all zero) or covers it, else the part of
    /// the image inside `area`.
    bool loadFromFile(const std::string& filename, const IntRect& area = IntRect());
    /// Uploads the image, or the part of it inside `area` (as loadFromFile reads it). False,
    /// with a line on err(), for an empty image or a size the driver cannot hold.
    bool loadFromImage(const Image& image, const IntRect& area = IntRect());

    /// Replaces the width x height rectangle at (x, y) with RGBA pixels; the rectangle
    /// must fit. Null pixels or a texture without storage are ignored.
    void update(const Uint8* pixels, unsigned int width, unsigned int height, unsigned int x, unsigned int y);

    /// Replaces the whole texture (getSize()) with RGBA pixels. Null pixels or a
    /// texture without storage are ignored.
    void update(const Uint8* pixels);
    /// Replaces the rectangle at (x, y) with the image. An empty image, or a texture
    /// without storage, is ignored; an image that does not fit writes a line on err()
    /// and changes nothing.
    void update(const Image& image, unsigned int x = 0, unsigned int y = 0);
    /// Replaces the rectangle at (x, y) with what has been drawn into the window since
    /// it was last displayed, the window's top left at (x, y); the window's context is
    /// current afterwards. A closed window, or a texture without storage, is ignored; a
    /// window that does not fit writes a line on err() and changes nothing.
    void update(Window& window, unsigned int x = 0, unsigned int y = 0);

    /// The texture's pixels, read back from OpenGL into an image of getSize(); an empty
    /// image for a texture without storage (or, with a line on err(), when memory runs
    /// out).
    Image copyToImage() const;

    /// The size asked for (the storage may be larger).
    Vector2u getSize() const { return m_size; }

    /// The OpenGL texture name, for programs that make OpenGL calls of their own on it;
    /// 0 while the texture has no storage.
    unsigned int getNativeHandle() const { return m_textureName; }

    /// The largest width and height the driver takes for a texture (in a context of its
    /// own if need be; 0 without OpenGL).
    static unsigned int getMaximumSize();

    /// Linear filtering when on, nearest-pixel sampling when off (the default).
    void setSmooth(bool smooth);
    /// Whether linear filtering is on.
    bool isSmooth() const { return m_isSmooth; }

    /// Coordinates outside the texture wrap around when on; clamp when off (the default).
    void setRepeated(bool repeated);
    /// Whether coordinates outside the texture wrap around.
    bool isRepeated() const { return m_isRepeated; }

    /// Storage in the sRGB colour space, applied by the next creation or load; dropped
    /// by that creation when the driver lacks sRGB textures.
    void setSrgb(bool sRgb) { m_sRgb = sRgb; }
    /// Whether the storage is (or will be) in the sRGB colour space.
    bool isSrgb() const { return m_sRgb; }

    /// Builds the chain of smaller copies that a texture drawn smaller than its size is
    /// sampled from (between two of them with setSmooth), from the current contents; the
    /// next change of the contents drops it. False, with a line on err(), without storage
    /// or where the driver cannot.
    bool generateMipmap();

    /// Identifies the current contents and parameters; never 0, changes with each of them.
    Uint64 getCacheId() const { return m_cacheId; }

    /// Attached to a framebuffer: its contents may change behind its identifier.
    bool isFboAttachment() const { return m_fboAttachment; }

    /// Binds the texture on the current unit (none for null, which unbinds) and sets the
    /// texture matrix for `type`. Pixel coordinates are scaled by the storage size.
    static void bind(const Texture* texture, CoordinateType type = Normalized);

private:
    friend class RenderTexture;

    /// For the texture a render texture draws into: its rows bottom first, and attached
    /// to a framebuffer when `attachedToFramebuffer`.
    void prepareForRendering(bool attachedToFramebuffer);
    /// After a render texture's drawing has been made the contents.
    void renderedInto();

    bool createStorage(unsigned int width, unsigned int height, const Uint8* pixels);
    bool checkedStorageSize(unsigned int width, unsigned int height, Vector2u& storage) const;
    void applyParameters() const;
    int minifyingFilter() const;
    void dropMipmap();
    bool loadArea(const Image& image, const IntRect& area);
    bool fits(Vector2u size, unsigned int x, unsigned int y) const;
    void contentsChanged();
    void swap(Texture& other) noexcept;

    Vector2u m_size;
    Vector2u m_actualSize;
    unsigned int m_textureName = 0;
    bool m_isSmooth = false;
    bool m_sRgb = false;
    bool m_isRepeated = false;
    bool m_pixelsFlipped = false;
    bool m_fboAttachment = false;
    bool m_hasMipmap = false;
    Uint64 m_cacheId;
};
} // namespace zk
