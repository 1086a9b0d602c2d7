/*
 * Checks zk::Image from outside: loading, failed loading, pixel access, copying and saving. Files
 * are encoded by the fixtures from known pixels, written to a temporary folder and loaded, and the
 * result is compared with those pixels, exactly for lossless formats and within bounds for JPEG.
 * An ErrCapture around a call gives the text it wrote, which is mostly compared whole, so an extra
 * line fails too. The tests without input files share one formula: gradient builds an image from
 * it and gradientAt gives the value expected at a position. Many failure tests begin with a filled
 * image, to show that the failure empties it.
 */
#include "graphics/ImageFixtures.hpp"
#include "ImageLimits.h"
#include "support/ErrCapture.hpp"

#include <zk/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using zk::Image;
using zk::Vector2u;
using zk::test::Bytes;
using zk::test::ErrCapture;
using zk::test::pixelsOf;
using zk::test::TemporaryFolder;

// Compared whole after a single getPixelData call, so the line must come exactly once.
const std::string emptyImageLine = "Trying to access the pixels of an empty image\n";

// Left half red, right half blue: tells the channels apart after lossy coding.
Bytes redAndBlueHalves(int width, int height)
{
    Bytes rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Integer division gives the middle column of an odd width to the blue half: width 5
            // has 2 red columns and 3 blue.
            const bool left = x < width / 2;
            rgb.insert(rgb.end(),
                       {static_cast<unsigned char>(left ? 255 : 0), 0, static_cast<unsigned char>(left ? 0 : 255)});
        }
    return rgb;
}

// GoogleTest builds a new fixture object for each test, so every test gets a folder of its own and
// loses it at the end.
class ImageLoading : public ::testing::Test
{
protected:
    TemporaryFolder m_folder;
};

TEST_F(ImageLoading, ANewImageIsEmpty)
{
    const Image image;
    ErrCapture err;
    // Asking for the size is silent: the one line captured below comes from getPixelData.
    EXPECT_EQ(image.getSize(), Vector2u(0, 0));
    EXPECT_EQ(image.getPixelData(), nullptr);
    EXPECT_EQ(err.text(), emptyImageLine);
}

TEST_F(ImageLoading, RgbaPngKeepsEveryPixelInRowOrder)
{
    // Six different pixels in two rows, so swapped rows, columns or channels would show. Alphas
    // such as 128 and 40 also show that colours are not multiplied by alpha.
    const Bytes rgba = {255, 0,  0,  255, 0,  255, 0,  128, 0,  0,   255, 0,
                        10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 120};
    Image image;
    ASSERT_TRUE(image.loadFromFile(m_folder.write("rgba.png", zk::test::encodePng(3, 2, 4, rgba))));
    EXPECT_EQ(image.getSize(), Vector2u(3, 2));
    EXPECT_EQ(pixelsOf(image), rgba);
}

TEST_F(ImageLoading, GreyPngGivesEqualRedGreenAndBlue)
{
    Bytes grey;
    // Fifteen grey levels from 0 to 238 in steps of 17, one for each of the 5 x 3 pixels.
    for (unsigned char value = 0; value < 15; ++value)
        grey.push_back(static_cast<unsigned char>(value * 17));
    Image image;
    ASSERT_TRUE(image.loadFromFile(m_folder.write("grey.png", zk::test::encodePng(5, 3, 1, grey))));
    ASSERT_EQ(image.getSize(), Vector2u(5, 3));
    const Bytes pixels = pixelsOf(image);
    for (std::size_t i = 0; i < grey.size(); ++i)
    {
        const Bytes expected = {grey[i], grey[i], grey[i], 255};
        EXPECT_EQ(Bytes(pixels.begin() + 4 * i, pixels.begin() + 4 * i + 4), expected) << "pixel " << i;
    }
}

TEST_F(ImageLoading, RgbJpegGetsAnOpaqueAlpha)
{
    Image image;
    // At 16 x 8 the colour edge lies at x = 8, on the border of two 8 x 8 JPEG blocks, so neither
    // block mixes the colours.
    const Bytes jpeg = zk::test::encodeJpeg(16, 8, 3, redAndBlueHalves(16, 8));
    ASSERT_TRUE(image.loadFromFile(m_folder.write("halves.jpg", jpeg)));
    ASSERT_EQ(image.getSize(), Vector2u(16, 8));
    const Bytes pixels = pixelsOf(image);
    // Stops here on a wrong size, since the lookups below index without a check.
    ASSERT_EQ(pixels.size(), 16u * 8u * 4u);
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        ASSERT_EQ(pixels[i], 255) << "alpha of pixel " << i / 4;

    // Four bytes a pixel: (2, 4) starts at (4 * 16 + 2) * 4 = 264. The points looked at lie well
    // inside their halves, and the bounds leave room for what the lossy coding changes.
    const auto pixel = [&](int x, int y) { return &pixels[static_cast<std::size_t>((y * 16 + x) * 4)]; };
    EXPECT_GT(pixel(2, 4)[0], 200);
    EXPECT_LT(pixel(2, 4)[2], 60);
    EXPECT_LT(pixel(13, 4)[0], 60);
    EXPECT_GT(pixel(13, 4)[2], 200);
}

// The image keeps the decoder's buffer: a copy must have its own, a move takes it along.
TEST_F(ImageLoading, ACopyOwnsItsPixelsAndAMoveLeavesTheSourceEmpty)
{
    const Bytes rgba = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    Image original;
    ASSERT_TRUE(original.loadFromFile(m_folder.write("three.png", zk::test::encodePng(3, 1, 4, rgba))));

    // Copy construction and copy assignment are separate functions, so both are tried.
    Image copy(original);
    Image assigned;
    assigned = original;
    for (const Image* image : {&copy, &assigned})
    {
        EXPECT_EQ(image->getSize(), Vector2u(3, 1));
        EXPECT_EQ(pixelsOf(*image), rgba);
        // Equal pixels alone would not tell a copy from a shared buffer; the addresses must differ
        // as well.
        EXPECT_NE(image->getPixelData(), original.getPixelData());
    }

    // Taken before the move, because afterwards the original answers with null. The same address
    // in the new image shows that the pixels were not copied.
    const zk::Uint8* buffer = original.getPixelData();
    Image moved(std::move(original));
    EXPECT_EQ(moved.getPixelData(), buffer);
    EXPECT_EQ(moved.getSize(), Vector2u(3, 1));
    ErrCapture err;
    EXPECT_EQ(original.getSize(), Vector2u(0, 0)); // NOLINT(bugprone-use-after-move): checked on purpose
    EXPECT_EQ(original.getPixelData(), nullptr);
    EXPECT_EQ(err.text(), emptyImageLine);

    // Assigning an empty image over a filled one must drop the old pixels and size too.
    assigned = Image();
    EXPECT_EQ(assigned.getSize(), Vector2u(0, 0));
}

TEST_F(ImageLoading, TheFormatComesFromTheContentNotTheName)
{
    Image image;
    // Three channels in, four out: the loaded pixels gain an alpha of 255.
    const Bytes png = zk::test::encodePng(2, 1, 3, {1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(image.loadFromFile(m_folder.write("really-a-png.jpg", png)));
    EXPECT_EQ(pixelsOf(image), (Bytes{1, 2, 3, 255, 4, 5, 6, 255}));
}

// One way for loadFromFile to fail: what lies on disk and what the error line must then say.
struct FailureCase
{
    // Becomes part of the GoogleTest name, so it may hold only letters and digits.
    std::string name;
    // Joined to the test's folder; the resulting path is also what the error line must quote.
    std::string file;
    // The bytes of the file; none (not even an empty file) for a missing one.
    std::function<Bytes()> contents;
    // Empty: any reason stb_image gives for the damage.
    std::string reason;
};

// A JPEG with comment segments right after its start marker, which put what follows far
// into the file: the guards in front of the decoder must walk over them.
Bytes withComments(const Bytes& jpeg, int count, int length)
{
    // The first two bytes are the start marker, which must stay in front.
    Bytes result(jpeg.begin(), jpeg.begin() + 2);
    for (int i = 0; i < count; ++i)
    {
        // A segment's length field counts its own two bytes but not the marker. For 30000 bytes of
        // comment it is 30002, or 0x7532, stored high byte first. Two bytes hold no more than
        // 65535, so the comment may have at most 65533.
        const int segment = length + 2;
        result.insert(result.end(), {0xFF, 0xFE, static_cast<unsigned char>(segment >> 8),
                                     static_cast<unsigned char>(segment & 0xFF)});
        // Each comment is filled with a letter of its own: 'a' for the first, 'b' for the second.
        result.insert(result.end(), static_cast<std::size_t>(length), static_cast<unsigned char>('a' + i));
    }
    result.insert(result.end(), jpeg.begin() + 2, jpeg.end());
    return result;
}

// A Huffman table whose code counts add up to more than 256, after the comments.
Bytes withUnsafeTableAfterComments()
{
    Bytes jpeg = withComments(zk::test::encodeJpeg(16, 8, 3, redAndBlueHalves(16, 8)), 3, 30000);
    // The length 0x0123 is 291: 2 for the field itself, 1 for the table's class and number, 16
    // code counts and 16 * 17 = 272 symbols. The segment is thus consistent in length, and the sum
    // of the counts, 272, is what is wrong with it.
    Bytes table = {0xFF, 0xC4, 0x01, 0x23, 0x00};
    table.insert(table.end(), 16, 17);
    table.insert(table.end(), 16 * 17, 0);
    // Start marker plus three segments, each with 2 bytes of marker, 2 of length and 30000 of
    // comment: 2 + 3 * 30004 = 90014. The table goes in there, ahead of the picture's own
    // segments.
    const std::size_t afterComments = 2 + 3 * (4 + 30000);
    jpeg.insert(jpeg.begin() + static_cast<std::ptrdiff_t>(afterComments), table.begin(), table.end());
    return jpeg;
}

// The counterpart of the UnsafeJpegTableFarIntoTheFile case: the same picture and comments without
// the bad table must load, so the refusal there is not owed to the comments.
TEST_F(ImageLoading, AJpegWithLongCommentsStillLoads)
{
    Image image;
    const Bytes jpeg = withComments(zk::test::encodeJpeg(16, 8, 3, redAndBlueHalves(16, 8)), 3, 30000);
    ASSERT_TRUE(image.loadFromFile(m_folder.write("comments.jpg", jpeg)));
    EXPECT_EQ(image.getSize(), Vector2u(16, 8));
}

// The loader reads a file whole before it decodes it, so a file longer than any image
// within the bounds could need is refused before any of it is read (the file is sparse:
// it costs nothing to make).
TEST_F(ImageLoading, AFileTooLargeForAnyImageIsRefusedUnread)
{
    // The file starts as a valid PNG, so its content gives no reason to refuse it. One byte over
    // the limit is the smallest size that must fail.
    const std::string path = m_folder.write("vast.png", zk::test::encodePng(2, 1, 3, Bytes(6, 1)));
    std::filesystem::resize_file(path, std::uintmax_t{ZK_IMAGE_LARGEST_FILE_BYTES} + 1);

    Image image;
    ErrCapture err;
    EXPECT_FALSE(image.loadFromFile(path));
    EXPECT_EQ(err.text(), "Failed to load image \"" + path + "\". Reason: File too large for an image\n");
    EXPECT_EQ(image.getSize(), Vector2u(0, 0));
}

// Runs its test once for each FailureCase, with a new folder every time.
class ImageLoadFailure : public ::testing::TestWithParam<FailureCase>
{
protected:
    TemporaryFolder m_folder;
};

// Takes its argument by value and shortens that copy. The start of the file survives, so the
// format is still recognised and the decoder fails further on.
Bytes firstHalf(Bytes bytes)
{
    bytes.resize(bytes.size() / 2);
    return bytes;
}

TEST_P(ImageLoadFailure, WritesOneLineAndLeavesAnEmptyImage)
{
    const FailureCase& c = GetParam();
    const std::string path = m_folder.file(c.file);
    // An empty function means that nothing is written and the path stays missing. A function that
    // returns no bytes still creates a file, of length zero.
    if (c.contents)
        m_folder.write(c.file, c.contents());

    // Loaded first, so the failure has to drop a real image.
    Image image;
    // 4 x 4 pixels of 3 channels need the 48 bytes given here.
    ASSERT_TRUE(image.loadFromFile(m_folder.write("good.png", zk::test::encodePng(4, 4, 3, Bytes(48, 99)))));

    ErrCapture err;
    EXPECT_FALSE(image.loadFromFile(path));
    const std::string prefix = "Failed to load image \"" + path + "\". Reason: ";
    if (!c.reason.empty())
    {
        EXPECT_EQ(err.text(), prefix + c.reason + "\n");
    }
    else
    {
        // The reason is left open, but the form is not. rfind from position 0 can match only at
        // the start, so 0 means that the text begins with the prefix. The length asks for at least
        // one character besides the newline, and the first newline must be the last character.
        const std::string text = err.text();
        EXPECT_EQ(text.rfind(prefix, 0), 0u) << text;
        EXPECT_GT(text.size(), prefix.size() + 1) << "no reason in: " << text;
        EXPECT_EQ(text.find('\n'), text.size() - 1) << "not one line: " << text;
    }

    // Size and pixels agree: nothing is left that a texture upload could over-read.
    EXPECT_EQ(image.getSize(), Vector2u(0, 0));
    // Begun after the failure's line, so that its text is only what this access writes.
    ErrCapture access;
    EXPECT_EQ(image.getPixelData(), nullptr);
    EXPECT_EQ(access.text(), emptyImageLine);
}

// A null contents leaves the file missing, and an empty reason accepts whatever the decoder says.
// The table case demands its exact text, which tells a refusal for corruption from some other
// failure.
INSTANTIATE_TEST_SUITE_P(
    Files, ImageLoadFailure,
    ::testing::Values(
        FailureCase{"Missing", "missing.png", nullptr, "Unable to open file"},
        // The name is written as given: nothing in it is taken as a format.
        FailureCase{"NameLikeAFormat", "%s%n%x %% {0}.png", nullptr, "Unable to open file"},
        FailureCase{"NotAnImage", "notes.jpg",
                    [] {
                        const std::string text = "these are notes, not a picture\n";
                        return Bytes(text.begin(), text.end());
                    },
                    "Image not of any known type, or corrupt"},
        FailureCase{"Empty", "empty.png", [] { return Bytes(); }, ""},
        FailureCase{"TruncatedJpeg", "cut.jpg",
                    [] { return firstHalf(zk::test::encodeJpeg(16, 8, 3, redAndBlueHalves(16, 8))); }, ""},
        FailureCase{"UnsafeJpegTableFarIntoTheFile", "table.jpg", &withUnsafeTableAfterComments, "Corrupt JPEG"},
        FailureCase{"TruncatedPng", "cut.png",
                    [] { return firstHalf(zk::test::encodePng(16, 8, 3, redAndBlueHalves(16, 8))); }, ""}),
    [](const auto& info) { return info.param.name; });
} // namespace

// Pixels in and out of an image, without any file.
namespace
{
using zk::Color;

// A 5 x 3 image whose pixel (x, y) is (x * 50, y * 100, x + y, 255 - x).
Image gradient()
{
    // The largest values, 200, 200, 6 and 255, all fit a byte. Red grows with x alone and green
    // with y alone, so no two pixels are equal and a misplaced one is noticed.
    Bytes pixels;
    for (unsigned int y = 0; y < 3; ++y)
        for (unsigned int x = 0; x < 5; ++x)
            pixels.insert(pixels.end(), {static_cast<unsigned char>(x * 50), static_cast<unsigned char>(y * 100),
                                         static_cast<unsigned char>(x + y), static_cast<unsigned char>(255 - x)});
    Image image;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so needs a void
    // function.
    EXPECT_TRUE(image.create(5, 3, pixels.data()));
    return image;
}

// The same formula as in gradient; the two must change together. Tests pass the position a pixel
// came from, not the one where it is read.
Color gradientAt(unsigned int x, unsigned int y)
{
    return Color(static_cast<zk::Uint8>(x * 50), static_cast<zk::Uint8>(y * 100), static_cast<zk::Uint8>(x + y),
                 static_cast<zk::Uint8>(255 - x));
}

TEST(ImagePixels, CreateFillsWithTheColourOrCopiesThePixels)
{
    Image filled;
    // All four channels differ, so a fill that mixes up their order fails.
    ASSERT_TRUE(filled.create(3, 2, Color(1, 2, 3, 4)));
    EXPECT_EQ(filled.getSize(), Vector2u(3, 2));
    EXPECT_EQ(pixelsOf(filled), (Bytes{1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}));

    const Image copied = gradient();
    for (unsigned int y = 0; y < 3; ++y)
        for (unsigned int x = 0; x < 5; ++x)
            EXPECT_EQ(copied.getPixel(x, y), gradientAt(x, y)) << x << ", " << y;

    // A zero side is an empty image, not a failure.
    ASSERT_TRUE(filled.create(0, 7, Color(9, 9, 9, 9)));
    // Both sides become 0, not 0 x 7.
    EXPECT_EQ(filled.getSize(), Vector2u(0, 0));
}

TEST(ImagePixels, CreateFailuresLeaveAnEmptyImageAndSaySo)
{
    // Filled at the start, so the first failure has pixels to drop.
    Image image = gradient();
    {
        ErrCapture err;
        // The cast selects the overload that takes pixels rather than a colour.
        EXPECT_FALSE(image.create(4, 4, static_cast<const zk::Uint8*>(nullptr)));
        EXPECT_EQ(err.text(), "Failed to create an image of 4x4 pixels: no pixels given\n");
        EXPECT_EQ(image.getSize(), Vector2u(0, 0));
    }
    // More bytes than the address space holds (on 32 bits) or than any allocator gives.
    ErrCapture err;
    // At four bytes a pixel this comes to almost 2^66 bytes, which does not fit 64 bits either.
    EXPECT_FALSE(image.create(0xFFFFFFFFu, 0xFFFFFFFFu));
    EXPECT_EQ(err.text(), "Failed to create an image of 4294967295x4294967295 pixels: out of memory\n");
    EXPECT_EQ(image.getSize(), Vector2u(0, 0));
}

TEST(ImagePixels, SetPixelChangesThatPixelOnlyAndOutsideIsRefusedWithALine)
{
    Image image = gradient();
    // The last pixel of the last row; its neighbours to the left and above must stay as they were.
    image.setPixel(4, 2, Color(7, 8, 9, 10));
    EXPECT_EQ(image.getPixel(4, 2), Color(7, 8, 9, 10));
    EXPECT_EQ(image.getPixel(3, 2), gradientAt(3, 2));
    EXPECT_EQ(image.getPixel(4, 1), gradientAt(4, 1));

    const Bytes before = pixelsOf(image);
    ErrCapture err;
    // Each coordinate needs a check of its own: in a 5 wide image (5, 0) would have the offset of
    // (0, 1), which lies inside the buffer. The comparison with the earlier pixels would show such
    // a write.
    image.setPixel(5, 0, Color(1, 1, 1, 1));
    // A read outside gives transparent black, and its line follows that of the write.
    EXPECT_EQ(image.getPixel(0, 3), Color(0, 0, 0, 0));
    EXPECT_EQ(err.text(), "Trying to access pixel (5, 0) of an image of 5x3 pixels\n"
                          "Trying to access pixel (0, 3) of an image of 5x3 pixels\n");
    EXPECT_EQ(pixelsOf(image), before);
}

TEST(ImagePixels, FlipsMirrorTheRowsOrTheColumns)
{
    // Both sides are odd, so the middle column or row keeps its place while the others change
    // sides: column 0 shows column 4, and column 2 itself.
    Image image = gradient();
    image.flipHorizontally();
    for (unsigned int y = 0; y < 3; ++y)
        for (unsigned int x = 0; x < 5; ++x)
            EXPECT_EQ(image.getPixel(x, y), gradientAt(4 - x, y)) << x << ", " << y;
    // Starts from a new picture, so the second flip is judged alone.
    image = gradient();
    image.flipVertically();
    for (unsigned int y = 0; y < 3; ++y)
        for (unsigned int x = 0; x < 5; ++x)
            EXPECT_EQ(image.getPixel(x, y), gradientAt(x, 2 - y)) << x << ", " << y;
}

// A copy from the gradient into a larger image, with the result after clipping written out by hand
// rather than computed as the library would.
struct CopyCase
{
    std::string name;
    // Left empty, as {}, it stands for the whole source.
    zk::IntRect sourceRect;
    unsigned int destX;
    unsigned int destY;
    // The rectangle of the destination that receives source pixels, and where from.
    zk::IntRect written;
    // The source pixel that lands on the top left corner of the written rectangle.
    int sourceLeft;
    int sourceTop;
};

class ImageCopy : public ::testing::TestWithParam<CopyCase>
{
};

// Into a 6 x 4 image of one colour: exactly the written rectangle changes.
TEST_P(ImageCopy, CopiesTheClippedRectangleOnly)
{
    const CopyCase& c = GetParam();
    // The gradient's blue never exceeds 6, so this colour cannot be mistaken for a copied pixel.
    const Color background(200, 200, 200, 200);
    Image image;
    ASSERT_TRUE(image.create(6, 4, background));
    image.copy(gradient(), c.destX, c.destY, c.sourceRect);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
        {
            const zk::IntRect& w = c.written;
            const bool inside = x >= w.left && x < w.left + w.width && y >= w.top && y < w.top + w.height;
            // Traced for "Part": (5, 1) lies in the written rectangle at (4, 0), and its source is
            // (5 - 4 + 1, 1 - 0 + 1) = (2, 2), the colour (100, 200, 4, 253). Alpha is expected
            // unchanged, so the copy replaces and does not blend. The casts are evaluated only
            // inside, where the results are not negative.
            const Color expected = inside ? gradientAt(static_cast<unsigned int>(x - w.left + c.sourceLeft),
                                                       static_cast<unsigned int>(y - w.top + c.sourceTop))
                                          : background;
            EXPECT_EQ(image.getPixel(static_cast<unsigned int>(x), static_cast<unsigned int>(y)), expected)
                << x << ", " << y;
        }
}

// Clipping by the destination: at (3, 2) in a 6 x 4 image only 3 columns and 2 rows remain.
// Clipping by the source: a rectangle from -2, 10 wide, is cut to columns 0 to 4, and the kept
// part starts at the destination point without a shift. In "FarOutside" left plus width exceeds a
// 32-bit int, so a right edge computed in that type would overflow.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, ImageCopy,
    ::testing::Values(
        CopyCase{"Whole", {}, 0, 0, {0, 0, 5, 3}, 0, 0},
        CopyCase{"WholeCutAtTheRightAndBottom", {}, 3, 2, {3, 2, 3, 2}, 0, 0},
        CopyCase{"Part", {1, 1, 2, 2}, 4, 0, {4, 0, 2, 2}, 1, 1},
        CopyCase{"PartReachingOutOfTheSource", {-2, 1, 10, 10}, 0, 0, {0, 0, 5, 2}, 0, 1},
        CopyCase{"OutsideTheSource", {5, 0, 3, 3}, 0, 0, {0, 0, 0, 0}, 0, 0},
        CopyCase{"OutsideTheDestination", {}, 6, 0, {0, 0, 0, 0}, 0, 0},
        CopyCase{"FarOutside", {0x7FFFFFF0, 0x7FFFFFF0, 0x7FFFFFFF, 0x7FFFFFFF}, 0, 0, {0, 0, 0, 0}, 0, 0}),
    [](const auto& info) { return info.param.name; });

// Overlapping rectangles of one image, moved down and right, and up and left.
TEST(ImagePixels, CopyWithinOneImageReadsEveryPixelBeforeItIsOverwritten)
{
    // One direction is not enough, because a fixed row order fails in only one of them. Moving
    // down with the top row first would overwrite (1, 1) with (0, 0) before it is read, and (2, 2)
    // would then get (0, 0, 0, 255) in place of (50, 100, 2, 254).
    for (const bool downwards : {true, false})
    {
        SCOPED_TRACE(downwards ? "down and right" : "up and left");
        Image image = gradient();
        const zk::IntRect from = downwards ? zk::IntRect(0, 0, 4, 2) : zk::IntRect(1, 1, 4, 2);
        const unsigned int to = downwards ? 1 : 0;
        image.copy(image, to, to, from);
        for (unsigned int y = 0; y < 2; ++y)
            for (unsigned int x = 0; x < 4; ++x)
                EXPECT_EQ(image.getPixel(x + to, y + to), gradientAt(x + static_cast<unsigned int>(from.left),
                                                                     y + static_cast<unsigned int>(from.top)))
                    << x << ", " << y;
    }
}

TEST(ImagePixels, AMaskColourBecomesTransparentAndNothingElse)
{
    Image image = gradient();
    image.setPixel(1, 1, Color(9, 9, 9, 255));
    image.setPixel(3, 2, Color(9, 9, 9, 255));
    image.setPixel(0, 0, Color(9, 9, 9, 254)); // another alpha: another colour
    image.createMaskFromColor(Color(9, 9, 9, 255));
    // Without a second argument the new alpha is 0; red, green and blue stay.
    EXPECT_EQ(image.getPixel(1, 1), Color(9, 9, 9, 0));
    EXPECT_EQ(image.getPixel(3, 2), Color(9, 9, 9, 0));
    EXPECT_EQ(image.getPixel(0, 0), Color(9, 9, 9, 254));
    EXPECT_EQ(image.getPixel(2, 1), gradientAt(2, 1));
    // The pixel passed over before matches now, and takes the alpha given.
    image.createMaskFromColor(Color(9, 9, 9, 254), 100);
    EXPECT_EQ(image.getPixel(0, 0), Color(9, 9, 9, 100));
}

TEST(ImagePixels, LoadFromMemoryDecodesAsFromAFileAndFailsWithItsOwnLine)
{
    const Bytes rgba = {1, 2, 3, 4, 5, 6, 7, 8};
    const Bytes png = zk::test::encodePng(2, 1, 4, rgba);
    Image image;
    ASSERT_TRUE(image.loadFromMemory(png.data(), png.size()));
    EXPECT_EQ(pixelsOf(image), rgba);

    // Twenty bytes hold the PNG signature (8), the first chunk's length and type (8) and the width
    // (4), so the header breaks off before the height. The second input is a null pointer with
    // size 0.
    for (const Bytes& bytes : {Bytes(png.begin(), png.begin() + 20), Bytes()})
    {
        ErrCapture err;
        EXPECT_FALSE(image.loadFromMemory(bytes.empty() ? nullptr : bytes.data(), bytes.size()));
        EXPECT_EQ(err.text().rfind("Failed to load image from memory. Reason: ", 0), 0u) << err.text();
        EXPECT_EQ(err.text().find('\n'), err.text().size() - 1) << err.text();
        EXPECT_EQ(image.getSize(), Vector2u(0, 0));
    }
}

struct SaveCase
{
    // The ending selects the format, and its upper or lower case must not matter.
    std::string file;
    // JPEG moves colours a little and drops alpha; the others keep every byte.
    int tolerance;
    // When false, every loaded alpha must be 255.
    bool keepsAlpha;
};

class ImageSaving : public ::testing::TestWithParam<SaveCase>
{
protected:
    TemporaryFolder m_folder;
};

// Smooth colours (and alpha from 255 down to 65), which JPEG keeps close.
Image smoothPicture()
{
    // Red reaches 230 and green 225, and blue stays between 113 and 151, so no channel wraps and
    // makes a sharp edge that JPEG would blur.
    Image image;
    EXPECT_TRUE(image.create(24, 16));
    for (unsigned int y = 0; y < 16; ++y)
        for (unsigned int x = 0; x < 24; ++x)
            image.setPixel(x, y,
                           Color(static_cast<zk::Uint8>(x * 10), static_cast<zk::Uint8>(y * 15),
                                 static_cast<zk::Uint8>(128 + x - y), static_cast<zk::Uint8>(255 - 5 * (x + y))));
    return image;
}

TEST_P(ImageSaving, ARoundTripGivesThePixelsBack)
{
    const SaveCase& c = GetParam();
    const Image original = smoothPicture();
    const std::string path = m_folder.file(c.file);
    // Stays open over the save and the load, since neither may write a line when it succeeds.
    ErrCapture err;
    ASSERT_TRUE(original.saveToFile(path)) << err.text();
    Image loaded;
    ASSERT_TRUE(loaded.loadFromFile(path)) << err.text();
    EXPECT_EQ(err.text(), "");
    ASSERT_EQ(loaded.getSize(), original.getSize());
    int worst = 0;
    for (unsigned int y = 0; y < 16; ++y)
        for (unsigned int x = 0; x < 24; ++x)
        {
            const Color a = original.getPixel(x, y);
            const Color b = loaded.getPixel(x, y);
            // The channel values are promoted to int before the subtraction, so a difference may
            // be negative. Only the largest is kept, which gives one message for the colours
            // instead of one for each pixel.
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            EXPECT_EQ(b.a, c.keepsAlpha ? a.a : 255) << x << ", " << y;
        }
    EXPECT_LE(worst, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageSaving,
                         ::testing::Values(SaveCase{"picture.png", 0, true}, SaveCase{"picture.bmp", 0, true},
                                           SaveCase{"picture.tga", 0, true}, SaveCase{"picture.jpg", 4, false},
                                           SaveCase{"PICTURE.JPEG", 4, false}, SaveCase{"Picture.Png", 0, true}),
                         [](const auto& info) {
                             // A test name may not contain a dot: "picture.png" becomes
                             // "picture_png". Every file name in the list must have exactly one,
                             // as find's result is used as an index unchecked.
                             std::string name = info.param.file;
                             name[name.find('.')] = '_';
                             return name;
                         });

TEST_F(ImageLoading, AFailedSaveSaysWhyNamesTheFileAndLeavesNothing)
{
    const Image picture = smoothPicture();
    // A null image stands for the empty one below. The name "png" has no dot, so the letters alone
    // do not count as an ending. The missing folder must be reported, not created.
    const struct
    {
        std::string path;
        const Image* image;
        std::string reason;
    } cases[] = {
        {m_folder.file("picture.gif"), &picture,
         "Unsupported file type (the name must end in .png, .bmp, .tga, .jpg or .jpeg)"},
        {m_folder.file("png"), &picture,
         "Unsupported file type (the name must end in .png, .bmp, .tga, .jpg or .jpeg)"},
        {m_folder.file("no-such-folder/picture.png"), &picture, "Unable to open file"},
        {m_folder.file("empty.png"), nullptr, "The image is empty"},
    };
    const Image empty;
    for (const auto& c : cases)
    {
        ErrCapture err;
        EXPECT_FALSE((c.image ? *c.image : empty).saveToFile(c.path));
        EXPECT_EQ(err.text(), "Failed to save image \"" + c.path + "\". Reason: " + c.reason + "\n");
        // A refused save must not leave an empty or partial file behind.
        EXPECT_FALSE(std::filesystem::exists(c.path)) << c.path;
    }
}
} // namespace
