/*
 * Checks how video modes compare, how the fullscreen list is built from reported modes, and what
 * the real display answers. The comparison and list tests use fixed values and give the same
 * result on any machine. The VideoModeDisplay tests ask the system, so they check relations such
 * as descending order instead of fixed sizes, and they need a display that reports at least one
 * mode. The list runs from the largest mode to the smallest, so a change to the comparison
 * operators also changes what the list tests see.
 */
#include "VideoModeList.hpp"

#include <zk/VideoMode.hpp>

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using zk::VideoMode;

struct OrderCase
{
    std::string name;
    VideoMode smaller;
    VideoMode larger;
};

class VideoModeOrder : public ::testing::TestWithParam<OrderCase>
{
};

// Each pair is compared in both directions, so operators that contradict each other are caught as
// well as a wrong order.
TEST_P(VideoModeOrder, ComparesDepthThenWidthThenHeight)
{
    const OrderCase& c = GetParam();
    EXPECT_TRUE(c.smaller < c.larger);
    EXPECT_FALSE(c.larger < c.smaller);
    EXPECT_TRUE(c.larger > c.smaller);
    EXPECT_FALSE(c.smaller > c.larger);
    EXPECT_TRUE(c.smaller <= c.larger);
    EXPECT_TRUE(c.larger >= c.smaller);
    EXPECT_NE(c.smaller, c.larger);
}

// In DepthFirst, 1920x1200 at 16 bits ranks below 640x480 at 32 bits despite its size. In
// Unsigned, the width 0x80000000 would be negative as a signed 32-bit number and would wrongly
// rank below 1.
INSTANTIATE_TEST_SUITE_P(Pairs, VideoModeOrder,
                         ::testing::Values(OrderCase{"DepthFirst", {1920, 1200, 16}, {640, 480, 32}},
                                           OrderCase{"WidthBeforeHeight", {1280, 1024, 32}, {1920, 1080, 32}},
                                           OrderCase{"HeightLast", {1920, 1080, 32}, {1920, 1200, 32}},
                                           OrderCase{"Unsigned", {1, 1, 32}, {0x80000000u, 1, 32}}),
                         [](const auto& info) { return info.param.name; });

// Each inequality changes a single field, so leaving any of the three out of the comparison fails
// one line.
TEST(VideoModeEquality, NeedsAllThreeFields)
{
    EXPECT_EQ(VideoMode(800, 600, 32), VideoMode(800, 600, 32));
    // Equal modes must not be less than each other; sorting requires this of its comparison.
    EXPECT_FALSE(VideoMode(800, 600, 32) < VideoMode(800, 600, 32));
    EXPECT_NE(VideoMode(800, 600, 32), VideoMode(801, 600, 32));
    EXPECT_NE(VideoMode(800, 600, 32), VideoMode(800, 601, 32));
    EXPECT_NE(VideoMode(800, 600, 32), VideoMode(800, 600, 16));
}

struct ListCase
{
    std::string name;
    // In the order the display gives them, with duplicates allowed.
    std::vector<VideoMode> reported;
    std::vector<VideoMode> listed;
};

class FullscreenModeList : public ::testing::TestWithParam<ListCase>
{
};

TEST_P(FullscreenModeList, HoldsEachModeOnceBestFirst)
{
    // Comparing whole vectors checks the order and the number of entries along with the values.
    EXPECT_EQ(zk::priv::makeFullscreenModeList(GetParam().reported), GetParam().listed);
}

// In the Order case depth decides first, so 1920x1200 at 16 bits ends up behind 1280x1024 at 32
// bits. An empty report must give an empty list.
INSTANTIATE_TEST_SUITE_P(
    Displays, FullscreenModeList,
    ::testing::Values(ListCase{"Nothing", {}, {}},
                      // One entry per refresh rate, as displays report them.
                      ListCase{"RefreshRates",
                               {{1920, 1080, 32}, {1920, 1080, 32}, {1280, 1024, 32}, {1920, 1080, 32}},
                               {{1920, 1080, 32}, {1280, 1024, 32}}},
                      ListCase{"Order",
                               {{1920, 1080, 32}, {1280, 1024, 32}, {1920, 1200, 16}, {1920, 1200, 32}},
                               {{1920, 1200, 32}, {1920, 1080, 32}, {1280, 1024, 32}, {1920, 1200, 16}}},
                      ListCase{"DepthsApart",
                               {{640, 480, 8}, {640, 480, 16}, {640, 480, 32}, {640, 480, 16}},
                               {{640, 480, 32}, {640, 480, 16}, {640, 480, 8}}}),
    [](const auto& info) { return info.param.name; });

// The primary display of the machine the tests run on (Wine's, on the test X server).
TEST(VideoModeDisplay, DesktopModeIsTheScreensCurrentMode)
{
    // A null window gives the device context of the whole screen, needed here only for the colour
    // depth.
    HDC screen = GetDC(nullptr);
    const VideoMode expected(static_cast<zk::Uint32>(GetSystemMetrics(SM_CXSCREEN)),
                             static_cast<zk::Uint32>(GetSystemMetrics(SM_CYSCREEN)),
                             static_cast<zk::Uint32>(GetDeviceCaps(screen, BITSPIXEL)));
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(VideoMode::getDesktopMode(), expected);
}

TEST(VideoModeDisplay, FullscreenModesAreUniqueAndBestFirst)
{
    const std::vector<VideoMode>& modes = VideoMode::getFullscreenModes();
    // Stops the test here, because both loops below would pass on an empty list without checking
    // anything.
    ASSERT_FALSE(modes.empty());
    // Strictly greater rules out duplicates as well as a wrong order, and comparing neighbours is
    // enough to cover the whole list.
    for (std::size_t i = 1; i < modes.size(); ++i)
        EXPECT_TRUE(modes[i - 1] > modes[i]) << "entries " << i - 1 << " and " << i;
    for (const VideoMode& mode : modes)
        EXPECT_TRUE(mode.isValid()) << mode.width << "x" << mode.height << "x" << mode.bitsPerPixel;
}

TEST(VideoModeDisplay, TheListIsFilledOnce)
{
    const std::vector<VideoMode>& first = VideoMode::getFullscreenModes();
    // A real copy is needed: both references name the same vector, so comparing them with each
    // other would hold even if the second call had changed it.
    const std::vector<VideoMode> copy = first;
    const std::vector<VideoMode>& second = VideoMode::getFullscreenModes();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second, copy);
}

TEST(VideoModeDisplay, TheDesktopModeIsOffered)
{
    EXPECT_TRUE(VideoMode::getDesktopMode().isValid());
}

TEST(VideoModeDisplay, AModeDifferingInAnyOneFieldIsNotValid)
{
    const std::vector<VideoMode>& modes = VideoMode::getFullscreenModes();
    // Must come before front(), which is undefined on an empty vector.
    ASSERT_FALSE(modes.empty());
    // The first mode is the largest, so raising any one field gives a mode above the whole list.
    const VideoMode listed = modes.front();
    const VideoMode variants[] = {{listed.width + 1, listed.height, listed.bitsPerPixel},
                                  {listed.width, listed.height + 1, listed.bitsPerPixel},
                                  {listed.width, listed.height, listed.bitsPerPixel + 1}};
    for (const VideoMode& variant : variants)
    {
        // Precondition: the display does not happen to offer the variant too.
        ASSERT_EQ(std::find(modes.begin(), modes.end(), variant), modes.end());
        EXPECT_FALSE(variant.isValid()) << variant.width << "x" << variant.height << "x" << variant.bitsPerPixel;
    }
    EXPECT_FALSE(VideoMode(0, 0, 0).isValid());
}
} // namespace
