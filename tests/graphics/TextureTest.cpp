// Textures on the system's driver: the size rules and their messages, the
// power-of-two fallback (the loader's flag stands for a driver without it), loading
// from images, identifiers, and pixel-coordinate binding.
#include "graphics/DrawingSupport.hpp"
#include "graphics/ImageFixtures.hpp"

#include "support/ErrCapture.hpp"
#include "gl/GlFunctions.hpp"
#include "support/GlCallCounter.hpp"

#include <zk/ContextGuard.hpp>
#include <zk/Image.hpp>
#include <zk/RenderWindow.hpp>
#include <zk/Sprite.hpp>
#include <zk/Texture.hpp>
#include <zk/Vertex.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace
{
using zk::Color;
using zk::Texture;
using zk::Vector2u;
using zk::test::ErrCapture;

// Keeps the shared context (and so the loaded entry points) for the whole run.
class TextureTest : public ::testing::Test
{
protected:
    TextureTest()
    {
        // Raw GL queries need a current context, and no texture exists yet that could bring one.
        // The guard covers the whole constructor body, warm-up included.
        zk::ContextGuard guard;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maximum);
        Texture warmUp; // loads the graphics layer's entry points
        warmUp.create(1, 1);
        // Read after the warm-up, because the flag belongs to the loader: a value taken earlier
        // could be the one from before loading, and the destructor would then put that back.
        savedNonPowerOfTwo = zk::priv::GLFLAG_ARB_texture_non_power_of_two;
    }
    // The flag is global to the process, so a test that cleared it would change the storage of
    // textures in later tests. Restoring it in the destructor also covers tests left early by an
    // ASSERT or a skip.
    ~TextureTest() override { zk::priv::GLFLAG_ARB_texture_non_power_of_two = savedNonPowerOfTwo; }

    // Call it before the creation under test: the storage size is settled when the texture is
    // created. The destructor undoes it.
    static void withoutNonPowerOfTwo() { zk::priv::GLFLAG_ARB_texture_non_power_of_two = 0; }

    // Takes the storage size, which differs from the requested size once it is rounded up. With a
    // maximum of 16384, tooHigh(16385, 10) ends in "(16385x10, maximum is 16384x16384)" and a
    // newline.
    std::string tooHigh(unsigned int width, unsigned int height) const
    {
        const std::string max = std::to_string(maximum);
        return "Failed to create texture, its internal size is too high (" + std::to_string(width) + "x" +
               std::to_string(height) + ", maximum is " + max + "x" + max + ")\n";
    }

    static std::string invalid(const std::string& size)
    {
        return "Failed to create texture, invalid size (" + size + ")\n";
    }

    // The texture matrix that binding with pixel coordinates loads.
    static std::vector<float> pixelMatrix(const Texture& texture)
    {
        // One context must stay current from the bind to the read, since the texture matrix is
        // state of the context.
        zk::ContextGuard guard;
        Texture::bind(&texture, Texture::Pixels);
        std::vector<float> matrix(16);
        glGetFloatv(GL_TEXTURE_MATRIX, matrix.data());
        // Unbinding comes after the read because it loads the identity matrix again. It also
        // leaves no texture bound in the shared context for the next test.
        Texture::bind(nullptr);
        return matrix;
    }

    // As a base class member it is built before the constructor body runs and destroyed after the
    // members of derived fixtures, so their textures go while the shared context is still there.
    zk::test::SharedContextKeeper keeper;
    // Signed because glGetIntegerv writes a GLint; the tests cast it before comparing it with
    // unsigned sizes.
    GLint maximum = 0;
    int savedNonPowerOfTwo = 0;
};

struct SizeCase
{
    // Becomes the last part of the test's name, so it must be unique within the suite and hold no
    // spaces or punctuation.
    std::string name;
    // False clears the loader's flag for the test; true leaves the flag as the driver set it and
    // does not force it on.
    bool nonPowerOfTwo;
    unsigned int width;
    unsigned int height;
};

// The test base already comes through TextureTest, so only the parameter interface is added.
// TestWithParam would bring in a second ::testing::Test.
class TextureSizes : public TextureTest, public ::testing::WithParamInterface<SizeCase>
{
};

// Sizes are relative to the driver's maximum M where it matters: written with the
// storage size the message must show.
TEST_P(TextureSizes, RefusedWithTheirLineAndNoChange)
{
    const SizeCase& c = GetParam();
    if (!c.nonPowerOfTwo)
        withoutNonPowerOfTwo();
    Texture texture;
    // A valid texture comes first so that the refusal has something to spoil: its size and
    // identifier must both survive the failed call.
    ASSERT_TRUE(texture.create(3, 2));
    const zk::Uint64 id = texture.getCacheId();
    // Opened after the good creation, so the captured text can only come from the refused one.
    ErrCapture err;
    EXPECT_FALSE(texture.create(c.width, c.height));
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    const bool zero = c.width == 0 || c.height == 0;
    // 0x80000000 is 2^31, the largest power of two in 32 bits, so a larger size has nothing to be
    // rounded up to and counts as invalid. 0x80000001 is therefore invalid, while 0x80000000
    // rounds to itself and is refused as too high.
    const bool noPowerOfTwo = !c.nonPowerOfTwo && (c.width > 0x80000000u || c.height > 0x80000000u);
    if (zero || noPowerOfTwo)
        EXPECT_EQ(err.text(), invalid(size));
    else // every size here that is not refused as invalid is its own storage size
        EXPECT_EQ(err.text(), tooHigh(c.width, c.height));
    EXPECT_EQ(texture.getSize(), Vector2u(3, 2));
    EXPECT_EQ(texture.getCacheId(), id);
}

// Huge and HugeHeightWithoutNpot use the same extreme number but expect different messages:
// without rounding, 4294967295x1 is a real size above the maximum, and with rounding it has no
// storage size at all.
INSTANTIATE_TEST_SUITE_P(Invalid, TextureSizes,
                         ::testing::Values(SizeCase{"ZeroWidth", true, 0, 5}, SizeCase{"ZeroHeight", true, 5, 0},
                                           SizeCase{"ZeroWithoutNpot", false, 0, 0},
                                           SizeCase{"Huge", true, 0xFFFFFFFFu, 1},
                                           SizeCase{"AboveTopPowerOfTwo", false, 0x80000001u, 1},
                                           SizeCase{"HugeHeightWithoutNpot", false, 1, 0xFFFFFFFFu},
                                           SizeCase{"TopPowerOfTwo", false, 0x80000000u, 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TextureTest, JustAboveTheMaximumShowsTheStorageSize)
{
    const unsigned int above = static_cast<unsigned int>(maximum) + 1;
    Texture texture;
    {
        // The inner scope ends this capture before the next one starts, so each text holds one
        // refusal.
        ErrCapture err;
        EXPECT_FALSE(texture.create(above, 10));
        EXPECT_EQ(err.text(), tooHigh(above, 10));
    }
    withoutNonPowerOfTwo();
    ErrCapture err;
    EXPECT_FALSE(texture.create(above, 10));
    // Both sides are rounded before the check. With a maximum of 16384, the width 16385 becomes
    // 32768, twice the maximum, and the height 10 becomes 16.
    EXPECT_EQ(err.text(), tooHigh(2 * static_cast<unsigned int>(maximum), 16));
    // The limit is inclusive: a side of exactly the maximum is accepted, even while rounding is in
    // force.
    EXPECT_TRUE(texture.create(static_cast<unsigned int>(maximum), 1));
}

TEST_F(TextureTest, WithoutNonPowerOfTwoTheStorageIsRoundedUpAndPixelCoordinatesScaleByIt)
{
    withoutNonPowerOfTwo();
    Texture texture;
    ASSERT_TRUE(texture.create(300, 200));
    EXPECT_EQ(texture.getSize(), Vector2u(300, 200));
    const std::vector<float> matrix = pixelMatrix(texture);
    // The matrix is stored column by column, so elements 0 and 5 are the x and y scales. 300
    // rounds up to 512 and 200 to 256, and pixel coordinates have to be divided by those, not by
    // the size that getSize reports.
    EXPECT_FLOAT_EQ(matrix[0], 1.f / 512);
    EXPECT_FLOAT_EQ(matrix[5], 1.f / 256);
    EXPECT_FLOAT_EQ(matrix[15], 1.f);
}

TEST_F(TextureTest, WithNonPowerOfTwoTheStorageIsTheSizeAskedFor)
{
    // A missing driver feature cannot be faked by setting the flag, so the test is skipped instead
    // of failed.
    if (!zk::priv::GLFLAG_ARB_texture_non_power_of_two)
        GTEST_SKIP() << "the driver has no non-power-of-two textures";
    Texture texture;
    ASSERT_TRUE(texture.create(300, 200));
    const std::vector<float> matrix = pixelMatrix(texture);
    EXPECT_FLOAT_EQ(matrix[0], 1.f / 300);
    EXPECT_FLOAT_EQ(matrix[5], 1.f / 200);
}

TEST_F(TextureTest, ARoundedUpTextureStillDrawsItsOwnPixels)
{
    withoutNonPowerOfTwo();
    zk::test::TestTarget target(30, 10);
    Texture texture;
    // Three texels are stored in a row of four. Dividing by 3 instead of 4 would put the middle of
    // the last pixel, 2.5, at 2.5 / 3 * 4 = 3.33, in the padding texel.
    ASSERT_TRUE(texture.create(3, 1));
    const Color row[] = {Color(255, 0, 0, 255), Color(0, 255, 0, 255), Color(0, 0, 255, 255)};
    // Passes the colours as raw bytes, which relies on Color being four consecutive bytes in the
    // order red, green, blue, alpha.
    texture.update(&row[0].r, 3, 1, 0, 0);
    zk::Sprite sprite(texture);
    sprite.setScale({10, 10});
    target.clear();
    target.draw(sprite);
    // Scaled by 10, each texel covers ten target pixels; the samples sit mid-way, at 5, 15 and 25,
    // clear of the edges between texels.
    EXPECT_EQ(target.pixel(5, 5), row[0]);
    EXPECT_EQ(target.pixel(15, 5), row[1]);
    EXPECT_EQ(target.pixel(25, 5), row[2]);
}

TEST_F(TextureTest, NullBindingUnbindsWithTheIdentityMatrix)
{
    Texture texture;
    ASSERT_TRUE(texture.create(4, 4));
    zk::ContextGuard guard;
    // Leaves a scale of 1/4 in the texture matrix, so the identity found below must have been
    // loaded by the null bind.
    Texture::bind(&texture, Texture::Pixels);
    Texture::bind(nullptr, Texture::Pixels);
    // Starts at a value no binding has, so a query that wrote nothing could not pass for
    // "unbound".
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    std::vector<float> matrix(16);
    glGetFloatv(GL_TEXTURE_MATRIX, matrix.data());
    EXPECT_EQ(matrix, std::vector<float>({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
}

TEST_F(TextureTest, IdentifiersFollowOneAnotherAndChangeWithEveryCreationAndUpdate)
{
    Texture first;
    Texture second;
    // Even a texture that was never created takes an identifier, and consecutive constructions
    // take consecutive ones.
    EXPECT_EQ(second.getCacheId(), first.getCacheId() + 1);
    const zk::Uint64 before = first.getCacheId();
    ASSERT_TRUE(first.create(2, 2));
    const zk::Uint64 created = first.getCacheId();
    // The new identifier has to pass the other texture's too, so it comes from a sequence both
    // share and not from a count per texture.
    EXPECT_GT(created, second.getCacheId());
    ASSERT_TRUE(first.create(4, 4));
    EXPECT_GT(first.getCacheId(), created);
    const zk::Uint64 recreated = first.getCacheId();
    const Color pixel(1, 2, 3, 4);
    first.update(&pixel.r, 1, 1, 0, 0);
    EXPECT_GT(first.getCacheId(), recreated);
    EXPECT_LT(before, created);
}

// Other contexts that share the texture see a change of its parameters only once it is
// flushed, as they see new contents.
TEST_F(TextureTest, ParameterChangesAreFlushedForOtherContexts)
{
    Texture texture;
    ASSERT_TRUE(texture.create(2, 2));
    // Starts after the creation, so flushes made by create are not counted.
    zk::test::GlCallCounter counter;
    texture.setSmooth(true);
    EXPECT_EQ(counter.count("glFlush"), 1u);
    texture.setRepeated(true);
    EXPECT_EQ(counter.count("glFlush"), 2u);
    texture.setRepeated(true);
    EXPECT_EQ(counter.count("glFlush"), 2u) << "nothing changed, nothing to flush";
}

TEST_F(TextureTest, AnEmptyImageFailsCleanly)
{
    const zk::Image empty;
    Texture texture;
    {
        ErrCapture err;
        EXPECT_FALSE(texture.loadFromImage(empty));
        EXPECT_EQ(err.text(), invalid("0x0"));
    }
    ErrCapture err;
    // With an area given, only the refusal and the unchanged size are pinned, not the wording. The
    // capture still takes in whatever is written.
    EXPECT_FALSE(texture.loadFromImage(empty, zk::IntRect(1, 1, 4, 4)));
    EXPECT_EQ(texture.getSize(), Vector2u(0, 0));
}

TEST_F(TextureTest, AFileThatCannotBeReadLeavesTheTextureAsItWas)
{
    const zk::test::TemporaryFolder folder;
    // Nothing is written under this name in the fresh folder, so the file is certain to be absent.
    const std::string missing = folder.file("missing.png");
    Texture texture;
    ErrCapture err;
    EXPECT_FALSE(texture.loadFromFile(missing));
    EXPECT_EQ(err.text(), "Failed to load image \"" + missing + "\". Reason: Unable to open file\n")
        << "the image says why, and nothing else is said";
    EXPECT_EQ(texture.getSize(), Vector2u(0, 0));
}

// A 16 x 16 image whose pixel (x, y) has red x * 16 and green y * 16.
class ImageAreas : public TextureTest
{
protected:
    ImageAreas()
    {
        // Multiplying by 16 keeps the largest value at 240, within a byte, and gives each of the
        // 256 pixels its own colour, so a shifted area is noticed.
        zk::test::Bytes pixels;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                pixels.insert(pixels.end(),
                              {static_cast<unsigned char>(x * 16), static_cast<unsigned char>(y * 16), 0, 255});
        const std::string path = folder.write("grid.png", zk::test::encodePng(16, 16, 4, pixels));
        // EXPECT because the fatal ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(image.loadFromFile(path));
    }

    // Repeats the constructor's formula; the two must change together.
    static Color at(int x, int y)
    {
        return Color(static_cast<zk::Uint8>(x * 16), static_cast<zk::Uint8>(y * 16), 0, 255);
    }

    zk::test::TemporaryFolder folder;
    zk::Image image;
    Texture texture;
};

TEST_F(ImageAreas, AnAreaReachingOutsideIsClippedToTheImage)
{
    ASSERT_TRUE(texture.loadFromImage(image, zk::IntRect(4, 0, 100, 8)));
    // The area runs from x = 4 to 104 and is cut at 16, which leaves 12 columns; its 8 rows fit
    // already. Texture pixel (11, 7) is then image pixel (15, 7).
    EXPECT_EQ(texture.getSize(), Vector2u(12, 8));
    zk::test::TestTarget target(12, 8);
    target.clear();
    target.draw(zk::Sprite(texture));
    EXPECT_EQ(target.pixel(0, 0), at(4, 0));
    EXPECT_EQ(target.pixel(11, 7), at(15, 7));
    EXPECT_EQ(target.pixel(5, 3), at(9, 3));
}

TEST_F(ImageAreas, AnAreaAroundTheImageLoadsTheWholeImage)
{
    // By its edges the area ends at 10, so the overlap alone would be 10 x 10, yet the whole 16 x
    // 16 image is expected: an area can load more than its overlap.
    ASSERT_TRUE(texture.loadFromImage(image, zk::IntRect(-10, -10, 20, 20)));
    EXPECT_EQ(texture.getSize(), Vector2u(16, 16));
}

// The whole image goes up in the creation's own upload when the storage has its size,
// and after the creation when the storage is rounded up: the stored texels are the
// image's either way, and the caller's binding is left alone. 12 x 5 is a size that no
// power of two has.
class EitherStorage : public TextureTest, public ::testing::WithParamInterface<bool>
{
protected:
    // True: the storage has the size asked for (where the driver can); false: the loader's
    // flag stands for a driver that rounds it up to powers of two.
    void SetUp() override
    {
        nonPowerOfTwo = GetParam();
        // The check sits in SetUp because a skip there keeps the test body from running, which a
        // skip in a constructor helper could not be relied on to do.
        if (nonPowerOfTwo && !zk::priv::GLFLAG_ARB_texture_non_power_of_two)
            GTEST_SKIP() << "the driver has no non-power-of-two textures";
        if (!nonPowerOfTwo)
            withoutNonPowerOfTwo();
    }

    bool nonPowerOfTwo = false;
};

std::string storageName(const ::testing::TestParamInfo<bool>& info)
{
    return info.param ? "OfTheImagesSize" : "RoundedUpToPowersOfTwo";
}

class WholeImageUploads : public EitherStorage
{
protected:
    WholeImageUploads()
    {
        // The factors keep all values within a byte: red reaches 220, green 200 and blue 15.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 12; ++x)
                pixels.insert(pixels.end(), {static_cast<unsigned char>(x * 20), static_cast<unsigned char>(y * 50),
                                             static_cast<unsigned char>(x + y), 255});
        EXPECT_TRUE(image.loadFromFile(folder.write("odd.png", zk::test::encodePng(12, 5, 4, pixels))));
    }

    // The texture's storage as OpenGL holds it, with its size.
    static zk::test::Bytes storedTexels(const Texture& texture, GLint& width, GLint& height)
    {
        // The caller must hold a context, as this makes raw GL calls without a guard of its own.
        // It also ends with nothing bound, so a binding under test has to be read before it is
        // called.
        Texture::bind(&texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        // Sized from the storage just queried, not from getSize: a 16 x 8 storage gives 512 bytes,
        // where 12 x 5 would need only 240 and the read would overrun.
        zk::test::Bytes stored(static_cast<std::size_t>(width * height * 4));
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, stored.data());
        Texture::bind(nullptr);
        return stored;
    }

    zk::test::TemporaryFolder folder;
    zk::test::Bytes pixels;
    zk::Image image;
};

TEST_P(WholeImageUploads, StoreTheImagesPixelsAndKeepTheCallersBinding)
{

    zk::ContextGuard guard;
    GLuint callers = 0;
    glGenTextures(1, &callers);
    // Stands for a texture the program had bound itself; the load must put this binding back.
    glBindTexture(GL_TEXTURE_2D, callers);
    Texture texture;
    const zk::Uint64 before = texture.getCacheId();
    ASSERT_TRUE(texture.loadFromImage(image));
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // Compared before the name is deleted, since deleting a bound texture resets the binding to 0.
    EXPECT_EQ(static_cast<GLuint>(bound), callers);
    glDeleteTextures(1, &callers);
    EXPECT_EQ(texture.getSize(), Vector2u(12, 5));
    EXPECT_GT(texture.getCacheId(), before);

    GLint width = 0;
    GLint height = 0;
    const zk::test::Bytes stored = storedTexels(texture, width, height);
    EXPECT_EQ(width, nonPowerOfTwo ? 12 : 16);
    EXPECT_EQ(height, nonPowerOfTwo ? 5 : 8);
    // The failed EXPECT on the height would not end the test, so the loop also stops at the real
    // height to stay inside the stored bytes.
    for (int y = 0; y < 5 && y < height; ++y)
    {
        // Rows are a storage width apart here but 12 texels apart in the source: at a width of 16,
        // row 1 begins at byte 64 against byte 48. Only the first 12 texels are compared, as the
        // padding's contents are not pinned.
        const auto row = stored.begin() + y * width * 4;
        const auto expected = pixels.begin() + y * 12 * 4;
        EXPECT_EQ(zk::test::Bytes(row, row + 12 * 4), zk::test::Bytes(expected, expected + 12 * 4)) << "row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Storage, WholeImageUploads, ::testing::Bool(), storageName);

// Far out, left + width (or top + height) would overflow and seem to fit.
TEST_F(ImageAreas, AnAreaFarOutsideIsRefusedWithoutReadingPixels)
{
    // In the first area, INT_MAX - 5 + 10 exceeds the range of int. The last one involves no
    // overflow: it begins exactly at the right edge, so nothing of it overlaps.
    const zk::IntRect areas[] = {{INT_MAX - 5, 0, 10, 4},
                                 {0, INT_MAX - 5, 4, 10},
                                 {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                                 {16, 0, 4, 4}};
    for (const zk::IntRect& area : areas)
    {
        ErrCapture err;
        EXPECT_FALSE(texture.loadFromImage(image, area)) << area.left << ", " << area.top;
        // rfind with position 0 can only match at the start, so this tests the prefix and leaves
        // the reported size open.
        EXPECT_EQ(err.text().rfind("Failed to create texture, ", 0), 0u) << err.text();
    }
    EXPECT_EQ(texture.getSize(), Vector2u(0, 0));
}

// Pixels out of textures and windows, read back through the library's own calls.
zk::Image patternImage(unsigned int width, unsigned int height, unsigned int seed)
{
    // The seed shifts all four channels, alpha included, so images with different seeds differ.
    // Pixel (2, 1) with seed 7 is (47, 37, 10, 246); sums above 255 would wrap in the casts.
    zk::Image image;
    EXPECT_TRUE(image.create(width, height));
    for (unsigned int y = 0; y < height; ++y)
        for (unsigned int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           Color(static_cast<zk::Uint8>(x * 20 + seed), static_cast<zk::Uint8>(y * 30 + seed),
                                 static_cast<zk::Uint8>(x + y + seed), static_cast<zk::Uint8>(255 - x - seed)));
    return image;
}

class TextureReadBack : public EitherStorage
{
};

// 12 x 5 has no power of two: rounded up, the storage is 16 x 8 and wider than the image.
TEST_P(TextureReadBack, CopyToImageGivesWhatWasUploaded)
{
    const zk::Image image = patternImage(12, 5, 0);
    Texture texture;
    ASSERT_TRUE(texture.loadFromImage(image));
    const zk::Image copy = texture.copyToImage();
    EXPECT_EQ(copy.getSize(), Vector2u(12, 5));
    // A copy that took rows without skipping the padding would go wrong from the second row on,
    // where the storage is wider.
    EXPECT_EQ(zk::test::pixelsOf(copy), zk::test::pixelsOf(image));

    // A part replaced from another image lands at its place, the rest stays.
    const zk::Image patch = patternImage(3, 2, 7);
    texture.update(patch, 8, 3);
    const zk::Image patched = texture.copyToImage();
    for (unsigned int y = 0; y < 5; ++y)
        for (unsigned int x = 0; x < 12; ++x)
        {
            // The 3 x 2 patch covers x from 8 to 10 and y from 3 to 4. Row 4 is the image's last,
            // so y needs no upper bound. Pixel (9, 4) must equal the patch's (1, 1).
            const bool inside = x >= 8 && x < 11 && y >= 3;
            EXPECT_EQ(patched.getPixel(x, y), inside ? patch.getPixel(x - 8, y - 3) : image.getPixel(x, y))
                << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Storage, TextureReadBack, ::testing::Bool(), storageName);

TEST_F(TextureTest, AnUpdateThatDoesNotFitChangesNothingAndSaysSo)
{
    const zk::Image image = patternImage(4, 4, 0);
    Texture texture;
    ASSERT_TRUE(texture.loadFromImage(image));
    const zk::Uint64 id = texture.getCacheId();
    ErrCapture err;
    texture.update(patternImage(2, 2, 9), 3, 0);
    // 0xFFFFFFFF + 2 wraps to 1 in 32 bits, which a plain sum compared with the height would
    // accept.
    texture.update(patternImage(2, 2, 9), 0, 0xFFFFFFFFu);
    EXPECT_EQ(err.text(), "Failed to update texture, 2x2 pixels at (3, 0) do not fit in its 4x4\n"
                          "Failed to update texture, 2x2 pixels at (0, 4294967295) do not fit in its 4x4\n");
    EXPECT_EQ(texture.getCacheId(), id);
    EXPECT_EQ(zk::test::pixelsOf(texture.copyToImage()), zk::test::pixelsOf(image));
    // A texture that was never created gives an empty image.
    EXPECT_EQ(Texture().copyToImage().getSize(), Vector2u(0, 0));
}

// Growing a vector moves its textures: each keeps its OpenGL texture and contents, and a
// moved-from texture is a new one.
TEST_F(TextureTest, TexturesMoveIntoAndWithinAVector)
{
    std::vector<Texture> textures;
    std::vector<unsigned int> names;
    for (unsigned int i = 0; i < 5; ++i)
    {
        Texture texture;
        ASSERT_TRUE(texture.loadFromImage(patternImage(3, 2, i * 10)));
        // Noted before the move, since the source gives up its handle.
        names.push_back(texture.getNativeHandle());
        const zk::Uint64 id = texture.getCacheId();
        textures.push_back(std::move(texture));
        EXPECT_EQ(textures.back().getCacheId(), id);
        EXPECT_EQ(texture.getNativeHandle(), 0u); // NOLINT(bugprone-use-after-move): checked on purpose
        EXPECT_EQ(texture.getSize(), Vector2u(0, 0));
        EXPECT_NE(texture.getCacheId(), id);
    }
    // A second loop, so the check comes after all the reallocations the growing vector has made.
    for (unsigned int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(textures[i].getNativeHandle(), names[i]);
        EXPECT_EQ(zk::test::pixelsOf(textures[i].copyToImage()), zk::test::pixelsOf(patternImage(3, 2, i * 10)));
    }

    // Assigned over, a texture gives its own OpenGL texture back.
    const unsigned int overwritten = textures[0].getNativeHandle();
    // The old handle is read first, as the assignment replaces it. Element 0 then holds the fifth
    // texture's name, and the one it had must be deleted.
    textures[0] = std::move(textures[4]);
    EXPECT_EQ(textures[0].getNativeHandle(), names[4]);
    zk::ContextGuard guard;
    EXPECT_FALSE(glIsTexture(overwritten));
    EXPECT_TRUE(glIsTexture(names[4]));
}

// The native handle is the OpenGL name: a program's own calls reach the same texels.
TEST_F(TextureTest, TheNativeHandleAndTheMaximumSizeAreOpenGLs)
{
    Texture texture;
    ASSERT_TRUE(texture.loadFromImage(patternImage(2, 1, 3)));
    zk::ContextGuard guard;
    glBindTexture(GL_TEXTURE_2D, texture.getNativeHandle());
    // Two pixels of four bytes each.
    zk::test::Bytes texels(8);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(texels, zk::test::pixelsOf(patternImage(2, 1, 3)));
    EXPECT_EQ(Texture::getMaximumSize(), static_cast<unsigned int>(maximum));
}

// A window of its own, drawn into: its lower right quarter in one colour, the rest in
// another. What a capture or a texture takes from it is what was drawn, the right way up.
class WindowContents : public TextureTest
{
protected:
    // The drawing happens here and is not displayed, so the tests find it still in the buffer that
    // display would hand over.
    WindowContents() : window(zk::VideoMode(64, 48), "zk capture test", zk::Style::None)
    {
        window.clear(background);
        const zk::Vertex quad[] = {zk::Vertex({32, 24}, drawn), zk::Vertex({64, 24}, drawn),
                                   zk::Vertex({64, 48}, drawn), zk::Vertex({32, 48}, drawn)};
        window.draw(quad, 4, zk::Quads);
    }

    // Matches the quad from (32, 24) to (64, 48). Only one corner differs, so a picture flipped
    // either way fails.
    Color expectedAt(unsigned int x, unsigned int y) const { return x >= 32 && y >= 24 ? drawn : background; }

    const Color background = Color(10, 20, 30, 255);
    const Color drawn = Color(200, 100, 50, 255);
    zk::RenderWindow window;
};

TEST_F(WindowContents, ACaptureIsWhatWasDrawn)
{
    const zk::Image shot = window.capture();
    ASSERT_EQ(shot.getSize(), Vector2u(64, 48));
    for (unsigned int y = 0; y < 48; ++y)
        for (unsigned int x = 0; x < 64; ++x)
            ASSERT_TRUE(zk::test::sameRgb(shot.getPixel(x, y), expectedAt(x, y))) << x << ", " << y;
    // Comes after the capture, because the back buffer's contents are not guaranteed once it has
    // been displayed.
    window.display();
}

TEST_F(WindowContents, AnUpdateFromTheWindowLandsAtItsPlaceTheRightWayUp)
{
    withoutNonPowerOfTwo(); // 80 x 60 stored as 128 x 64
    // Differs from both window colours and has an alpha of 4, so untouched texels can be
    // recognised exactly.
    const Color fill(1, 2, 3, 4);
    Texture texture;
    zk::Image filled;
    ASSERT_TRUE(filled.create(80, 60, fill));
    ASSERT_TRUE(texture.loadFromImage(filled));
    const zk::Uint64 id = texture.getCacheId();
    texture.update(window, 8, 4);
    EXPECT_NE(texture.getCacheId(), id);
    const zk::Image copy = texture.copyToImage();
    for (unsigned int y = 0; y < 60; ++y)
        for (unsigned int x = 0; x < 80; ++x)
        {
            // The 64 x 48 window placed at (8, 4) ends before x = 72 and y = 52.
            const bool inside = x >= 8 && x < 72 && y >= 4 && y < 52;
            const Color pixel = copy.getPixel(x, y);
            if (inside)
                ASSERT_TRUE(zk::test::sameRgb(pixel, expectedAt(x - 8, y - 4))) << x << ", " << y;
            else
                ASSERT_EQ(pixel, fill) << x << ", " << y;
        }

    ErrCapture err;
    // 20 + 64 = 84 exceeds the 80 asked for but would fit in the stored 128, so the limit is the
    // texture's own size and not its storage.
    texture.update(window, 20, 0);
    EXPECT_EQ(err.text(), "Failed to update texture, 64x48 pixels at (20, 0) do not fit in its 80x60\n");
}
} // namespace
