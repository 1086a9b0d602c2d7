// The files of public image test suites (tests/graphics/image-suites/, copied beside the
// test programs; README.md there says where each suite comes from) go through
// Image::loadFromFile, each with the expectation that expectations.txt gives it:
//   same      decodes to the pixels that plain stb_image gives
//   stable    decodes, to pixels of the library's own (plain stb_image reads memory it
//             never wrote, or reads the file wrong)
//   like F    decodes to the pixels of the suite file F (the same picture stored otherwise)
//   refused   fails with one line
// Whatever decodes must decode to the same pixels in a second load, whatever memory held.
#include "graphics/ImageFixtures.hpp"
#include "graphics/PlainStbImage.h"
#include "support/ErrCapture.hpp"

#include <zk/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using zk::Image;
using zk::Vector2u;
using zk::test::Bytes;
using zk::test::ErrCapture;
using zk::test::pixelsOf;

const std::filesystem::path suitesFolder = "image-suites";

struct SuiteFile
{
    std::string name; // suite/file
    std::string expectation;
    std::string like;
};

std::vector<SuiteFile> expectations()
{
    std::vector<SuiteFile> files;
    std::ifstream list(suitesFolder / "expectations.txt");
    std::string line;
    while (std::getline(list, line))
    {
        std::istringstream fields(line);
        SuiteFile file;
        if (line.empty() || line[0] == '#' || !(fields >> file.name >> file.expectation))
            continue;
        if (file.expectation == "like")
            fields >> file.like;
        files.push_back(file);
    }
    return files;
}

std::string pathOf(const std::string& name)
{
    return (suitesFolder / name).string();
}

// Plain stb_image's pixels of the file; empty when it refuses it.
Bytes plainPixels(const Bytes& file, Vector2u& size)
{
    int width = 0;
    int height = 0;
    unsigned char* pixels = plainStbLoad(file.data(), static_cast<int>(file.size()), &width, &height);
    if (!pixels)
        return Bytes();
    size = Vector2u(static_cast<unsigned int>(width), static_cast<unsigned int>(height));
    Bytes result(pixels, pixels + std::size_t{size.x} * size.y * 4);
    plainStbFree(pixels);
    return result;
}

class ImageSuites : public ::testing::TestWithParam<SuiteFile>
{
};

TEST_P(ImageSuites, LoadAsExpected)
{
    const SuiteFile& file = GetParam();
    const std::string path = pathOf(file.name);
    const Bytes bytes = zk::test::readFile(path);
    ASSERT_FALSE(bytes.empty()) << "missing: " << path;

    Image image;
    ErrCapture err;
    zk::test::dirtyMemory(0x00);
    const bool loaded = image.loadFromFile(path);
    const std::string text = err.text();
    if (file.expectation == "refused")
    {
        EXPECT_FALSE(loaded);
        const std::string prefix = "Failed to load image \"" + path + "\". Reason: ";
        EXPECT_EQ(text.rfind(prefix, 0), 0u) << text;
        EXPECT_GT(text.size(), prefix.size() + 1) << text;
        EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
        return;
    }
    ASSERT_TRUE(loaded) << text;
    EXPECT_EQ(text, "");
    const Bytes pixels = pixelsOf(image);

    zk::test::dirtyMemory(0xA5);
    Image again;
    ASSERT_TRUE(again.loadFromMemory(bytes.data(), bytes.size()));
    EXPECT_TRUE(pixelsOf(again) == pixels) << "the pixels differ from one load to the next";

    if (file.expectation == "same")
    {
        Vector2u plainSize;
        const Bytes plain = plainPixels(bytes, plainSize);
        EXPECT_EQ(image.getSize(), plainSize);
        EXPECT_TRUE(pixels == plain) << "other pixels than plain stb_image's";
    }
    else if (file.expectation == "like")
    {
        Image reference;
        ASSERT_TRUE(reference.loadFromFile(pathOf(file.like)));
        EXPECT_EQ(image.getSize(), reference.getSize());
        EXPECT_TRUE(pixels == pixelsOf(reference)) << "other pixels than " << file.like << "'s";
    }
    else
    {
        EXPECT_EQ(file.expectation, "stable") << "an unknown expectation";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ImageSuites, ::testing::ValuesIn(expectations()),
                         [](const auto& info) { return zk::test::corpusTestName(info.param.name); });

// A file without an expectation would be tested for nothing.
TEST(ImageSuites, EveryFileHasAnExpectation)
{
    std::set<std::string> listed;
    for (const SuiteFile& file : expectations())
        listed.insert(file.name);
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(suitesFolder))
    {
        const std::filesystem::path relative = entry.path().lexically_relative(suitesFolder);
        if (!entry.is_regular_file() || relative.parent_path().empty())
            continue; // the folder's own README and expectations
        ++count;
        EXPECT_EQ(listed.count(relative.generic_string()), 1u) << relative.generic_string();
    }
    EXPECT_EQ(count, listed.size());
    EXPECT_GT(count, 200u);
}
} // namespace
