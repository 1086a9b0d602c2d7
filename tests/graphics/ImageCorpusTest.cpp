// Every file of the malformed-image corpus (made by tools/make-image-corpus, copied
// beside the test programs) goes through Image::loadFromFile. Whatever the damage, a
// load either fails with one line on err() and leaves an empty image, or gives an image
// whose every byte is there and the same in another load, whatever memory held before;
// what the file's kind allows is checked on top.
#include "graphics/ImageFixtures.hpp"
#include "support/ErrCapture.hpp"

#include <zk/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using zk::Image;
using zk::Vector2u;
using zk::test::Bytes;
using zk::test::endsWith;
using zk::test::ErrCapture;
using zk::test::pixelsOf;

const std::filesystem::path corpusFolder = "image-corpus";

enum class Expect
{
    Loads,      // the 8x4 picture, red on the left, blue on the right
    NotAnImage, // fails: no format recognised
    TooWide,    // fails before decoding: a side is beyond a texture
    TooLarge,   // fails before decoding: the pixel count is beyond what the loader takes
    Fails,      // fails, for any reason
    FailsOrEmpty,
    FailsOrLoads
};

struct CorpusFile
{
    std::string name;
    Expect expect;
};

// The kind is the end of the name: <format>-<kind>.<extension>.
Expect expectationOf(const std::string& stem)
{
    if (endsWith(stem, "-valid") || stem.find("-unwritten-") != std::string::npos)
        return Expect::Loads;
    if (endsWith(stem, "-magic"))
        return Expect::NotAnImage;
    if (endsWith(stem, "-wide"))
        return Expect::TooWide;
    if (endsWith(stem, "-vast"))
        return Expect::TooLarge;
    if (endsWith(stem, "-huge") || stem.find("-fault-") != std::string::npos)
        return Expect::Fails;
    if (endsWith(stem, "-zero"))
        return Expect::FailsOrEmpty;
    return Expect::FailsOrLoads;
}

std::vector<CorpusFile> corpusFiles()
{
    std::vector<CorpusFile> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(corpusFolder, error))
    {
        const std::filesystem::path& path = entry.path();
        files.push_back({path.filename().string(), expectationOf(path.stem().string())});
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return files;
}

class ImageCorpus : public ::testing::TestWithParam<CorpusFile>
{
};

TEST_P(ImageCorpus, FailsWithOneLineOrLoadsWhole)
{
    const CorpusFile& file = GetParam();
    const std::string path = (corpusFolder / file.name).string();

    Image image;
    ErrCapture err;
    zk::test::dirtyMemory(0x00);
    const bool loaded = image.loadFromFile(path);
    const std::string text = err.text();
    const Vector2u size = image.getSize();

    if (loaded)
    {
        EXPECT_EQ(text, "");
        EXPECT_LE(size.x, 16384u);
        EXPECT_LE(size.y, 16384u);
        // Reading every byte that the size promises makes a short buffer a fault that
        // the sanitizers (or the C run time) see; memory filled otherwise right before
        // the second load (from memory, so that no reading of the file comes between)
        // shows any pixel the decoder did not write.
        const Bytes first = pixelsOf(image);
        const Bytes bytes = zk::test::readFile(path);
        zk::test::dirtyMemory(0xA5);
        Image again;
        ASSERT_TRUE(again.loadFromMemory(bytes.data(), bytes.size()));
        EXPECT_EQ(again.getSize(), size);
        EXPECT_TRUE(pixelsOf(again) == first) << "the pixels differ from one load to the next";
    }
    else
    {
        const std::string prefix = "Failed to load image \"" + path + "\". Reason: ";
        EXPECT_EQ(text.rfind(prefix, 0), 0u) << text;
        EXPECT_GT(text.size(), prefix.size() + 1) << "no reason in: " << text;
        EXPECT_EQ(text.find('\n'), text.size() - 1) << "not one line: " << text;
        EXPECT_EQ(size, Vector2u(0, 0));
    }

    switch (file.expect)
    {
        case Expect::Loads: EXPECT_TRUE(loaded) << text; break;
        case Expect::NotAnImage:
            EXPECT_FALSE(loaded);
            EXPECT_NE(text.find("Reason: Image not of any known type, or corrupt\n"), std::string::npos) << text;
            break;
        case Expect::TooWide:
            // Some decoders already refuse the side while reading the header, in their own
            // words; either way nothing was allocated for it.
            EXPECT_FALSE(loaded);
            EXPECT_TRUE(text.find("Reason: Image too large (16385x1 pixels;") != std::string::npos ||
                        text.find("Reason: Very large image (corrupt?)\n") != std::string::npos)
                << text;
            break;
        case Expect::TooLarge:
            EXPECT_FALSE(loaded);
            EXPECT_NE(text.find("Reason: Image too large (9000x9000 pixels; at most 16384 on a side and "),
                      std::string::npos)
                << text;
            break;
        case Expect::Fails: EXPECT_FALSE(loaded); break;
        case Expect::FailsOrEmpty: EXPECT_TRUE(!loaded || size == Vector2u(0, 0)) << size.x << "x" << size.y; break;
        case Expect::FailsOrLoads: break;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ImageCorpus, ::testing::ValuesIn(corpusFiles()),
                         [](const auto& info) { return zk::test::corpusTestName(info.param.name); });

TEST(ImageCorpus, ValidPicturesKeepTheirColoursInEveryFormat)
{
    for (const char* name :
         {"png-valid.png", "bmp-valid.bmp", "bmp-top-down-valid.bmp", "bmp-os2-valid.bmp", "bmp-palette-valid.bmp",
          "tga-valid.tga", "psd-valid.psd", "gif-valid.gif", "hdr-valid.hdr", "pic-valid.pic", "pnm-valid.ppm",
          "pnm16-valid.ppm", "jpeg-valid.jpg", "jpeg-progressive-valid.jpg"})
    {
        SCOPED_TRACE(name);
        Image image;
        ASSERT_TRUE(image.loadFromFile((corpusFolder / name).string()));
        ASSERT_EQ(image.getSize(), Vector2u(8, 4));
        const zk::Uint8* pixels = image.getPixelData();
        const auto pixel = [&](unsigned int x, unsigned int y) { return pixels + (y * 8 + x) * 4; };
        // Lossy JPEG moves colours a little; the halves stay far apart.
        for (unsigned int y = 0; y < 4; ++y)
        {
            EXPECT_GT(pixel(1, y)[0], 200) << "red of the left half, row " << y;
            EXPECT_LT(pixel(1, y)[2], 60) << "blue of the left half, row " << y;
            EXPECT_LT(pixel(6, y)[0], 60) << "red of the right half, row " << y;
            EXPECT_GT(pixel(6, y)[2], 200) << "blue of the right half, row " << y;
            EXPECT_EQ(pixel(1, y)[3], 255);
            EXPECT_EQ(pixel(6, y)[3], 255);
        }
    }
}
// A palette index past the palette's end is opaque black, the same in every load.
TEST(ImageCorpus, IndicesPastAShortPaletteAreBlack)
{
    Image image;
    ASSERT_TRUE(image.loadFromFile((corpusFolder / "bmp-unwritten-index.bmp").string()));
    ASSERT_EQ(image.getSize(), Vector2u(8, 4));
    for (unsigned int y = 0; y < 4; ++y)
    {
        EXPECT_EQ(image.getPixel(1, y), zk::Color(0, 0, 0, 255)) << "row " << y;
        EXPECT_EQ(image.getPixel(0, y), zk::Color(255, 0, 0, 255)) << "row " << y;
        EXPECT_EQ(image.getPixel(7, y), zk::Color(0, 0, 255, 255)) << "row " << y;
    }
}
} // namespace
