#include "graphics/ImageFixtures.hpp"
#include "graphics/ImageLimits.h"
#include "support/ErrCapture.hpp"

#include <zk/Image.hpp>

#include <gtest/gtest.h>

#include <cstdint>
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
using zk::test::TemporaryFolder;

const std::string emptyImageLine = "Trying to access the pixels of an empty image\n";

// The decoded pixels as one array (the image's size tells how many there are).
Bytes pixelsOf(const Image& image)
{
    const zk::Uint8* data = image.getPixelData();
    const Vector2u size = image.getSize();
    return data ? Bytes(data, data + size.x * size.y * 4) : Bytes();
}

// Left half red, right half blue: tells the channels apart after lossy coding.
Bytes redAndBlueHalves(int width, int height)
{
    Bytes rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const bool left = x < width / 2;
            rgb.insert(rgb.end(),
                       {static_cast<unsigned char>(left ? 255 : 0), 0, static_cast<unsigned char>(left ? 0 : 255)});
        }
    return rgb;
}

class ImageLoading : public ::testing::Test
{
protected:
    TemporaryFolder m_folder;
};

TEST_F(ImageLoading, ANewImageIsEmpty)
{
    const Image image;
    ErrCapture err;
    EXPECT_EQ(image.getSize(), Vector2u(0, 0));
    EXPECT_EQ(image.getPixelData(), nullptr);
    EXPECT_EQ(err.text(), emptyImageLine);
}

TEST_F(ImageLoading, RgbaPngKeepsEveryPixelInRowOrder)
{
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
    const Bytes jpeg = zk::test::encodeJpeg(16, 8, 3, redAndBlueHalves(16, 8));
    ASSERT_TRUE(image.loadFromFile(m_folder.write("halves.jpg", jpeg)));
    ASSERT_EQ(image.getSize(), Vector2u(16, 8));
    const Bytes pixels = pixelsOf(image);
    ASSERT_EQ(pixels.size(), 16u * 8u * 4u);
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        ASSERT_EQ(pixels[i], 255) << "alpha of pixel " << i / 4;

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

    Image copy(original);
    Image assigned;
    assigned = original;
    for (const Image* image : {&copy, &assigned})
    {
        EXPECT_EQ(image->getSize(), Vector2u(3, 1));
        EXPECT_EQ(pixelsOf(*image), rgba);
        EXPECT_NE(image->getPixelData(), original.getPixelData());
    }

    const zk::Uint8* buffer = original.getPixelData();
    Image moved(std::move(original));
    EXPECT_EQ(moved.getPixelData(), buffer);
    EXPECT_EQ(moved.getSize(), Vector2u(3, 1));
    ErrCapture err;
    EXPECT_EQ(original.getSize(), Vector2u(0, 0)); // NOLINT(bugprone-use-after-move): checked on purpose
    EXPECT_EQ(original.getPixelData(), nullptr);
    EXPECT_EQ(err.text(), emptyImageLine);

    assigned = Image();
    EXPECT_EQ(assigned.getSize(), Vector2u(0, 0));
}

TEST_F(ImageLoading, TheFormatComesFromTheContentNotTheName)
{
    Image image;
    const Bytes png = zk::test::encodePng(2, 1, 3, {1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(image.loadFromFile(m_folder.write("really-a-png.jpg", png)));
    EXPECT_EQ(pixelsOf(image), (Bytes{1, 2, 3, 255, 4, 5, 6, 255}));
}

struct FailureCase
{
    std::string name;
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
    Bytes result(jpeg.begin(), jpeg.begin() + 2);
    for (int i = 0; i < count; ++i)
    {
        const int segment = length + 2;
        result.insert(result.end(), {0xFF, 0xFE, static_cast<unsigned char>(segment >> 8),
                                     static_cast<unsigned char>(segment & 0xFF)});
        result.insert(result.end(), static_cast<std::size_t>(length), static_cast<unsigned char>('a' + i));
    }
    result.insert(result.end(), jpeg.begin() + 2, jpeg.end());
    return result;
}

// A Huffman table whose code counts add up to more than 256, after the comments.
Bytes withUnsafeTableAfterComments()
{
    Bytes jpeg = withComments(zk::test::encodeJpeg(16, 8, 3, redAndBlueHalves(16, 8)), 3, 30000);
    Bytes table = {0xFF, 0xC4, 0x01, 0x23, 0x00};
    table.insert(table.end(), 16, 17);
    table.insert(table.end(), 16 * 17, 0);
    const std::size_t afterComments = 2 + 3 * (4 + 30000);
    jpeg.insert(jpeg.begin() + static_cast<std::ptrdiff_t>(afterComments), table.begin(), table.end());
    return jpeg;
}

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
    const std::string path = m_folder.write("vast.png", zk::test::encodePng(2, 1, 3, Bytes(6, 1)));
    std::filesystem::resize_file(path, std::uintmax_t{ZK_IMAGE_LARGEST_FILE_BYTES} + 1);

    Image image;
    ErrCapture err;
    EXPECT_FALSE(image.loadFromFile(path));
    EXPECT_EQ(err.text(), "Failed to load image \"" + path + "\". Reason: File too large for an image\n");
    EXPECT_EQ(image.getSize(), Vector2u(0, 0));
}

class ImageLoadFailure : public ::testing::TestWithParam<FailureCase>
{
protected:
    TemporaryFolder m_folder;
};

Bytes firstHalf(Bytes bytes)
{
    bytes.resize(bytes.size() / 2);
    return bytes;
}

TEST_P(ImageLoadFailure, WritesOneLineAndLeavesAnEmptyImage)
{
    const FailureCase& c = GetParam();
    const std::string path = m_folder.file(c.file);
    if (c.contents)
        m_folder.write(c.file, c.contents());

    // Loaded first, so the failure has to drop a real image.
    Image image;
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
        const std::string text = err.text();
        EXPECT_EQ(text.rfind(prefix, 0), 0u) << text;
        EXPECT_GT(text.size(), prefix.size() + 1) << "no reason in: " << text;
        EXPECT_EQ(text.find('\n'), text.size() - 1) << "not one line: " << text;
    }

    // Size and pixels agree: nothing is left that a texture upload could over-read.
    EXPECT_EQ(image.getSize(), Vector2u(0, 0));
    ErrCapture access;
    EXPECT_EQ(image.getPixelData(), nullptr);
    EXPECT_EQ(access.text(), emptyImageLine);
}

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
