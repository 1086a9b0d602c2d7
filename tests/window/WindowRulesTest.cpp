/*
 * Runs applyWindowRules over a table of requests and compares the adjusted mode, the adjusted
 * style and the text written to the error stream. Whether a fullscreen window exists and which
 * modes are available are passed in as plain arguments, so no window or real display takes part.
 * Corrections to a fullscreen request are announced with a line, while a missing title bar is
 * added silently.
 */
#include "WindowRules.hpp"

#include "support/ErrCapture.hpp"

#include <zk/WindowStyle.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using zk::VideoMode;
namespace Style = zk::Style;

// The order matters: an unavailable mode is replaced by the first entry, so 1000x700 becomes
// 1920x1080.
const std::vector<VideoMode> displayModes = {{1920, 1080, 32}, {1024, 768, 32}, {800, 600, 16}};

// The rows fill these fields by position: name, the four arguments of the call, then the three
// expected results.
struct RulesCase
{
    std::string name;
    VideoMode mode;
    zk::Uint32 style;
    bool fullscreenTaken;
    std::vector<VideoMode> modes;
    VideoMode expectedMode;
    zk::Uint32 expectedStyle;
    std::string expectedErr;
};

class WindowRules : public ::testing::TestWithParam<RulesCase>
{
};

TEST_P(WindowRules, AdjustTheRequest)
{
    const RulesCase& c = GetParam();
    // Must stand before the call, since it can only catch what is written during its lifetime.
    zk::test::ErrCapture err;
    const zk::priv::WindowRequest request = zk::priv::applyWindowRules(c.mode, c.style, c.fullscreenTaken, c.modes);
    EXPECT_EQ(request.mode, c.expectedMode);
    EXPECT_EQ(request.style, c.expectedStyle);
    EXPECT_EQ(err.text(), c.expectedErr);
}

// The whole captured text is compared, newline included, so a second or unexpected line fails the
// case.
const std::string twoFullscreen = "Creating two fullscreen windows is not allowed, switching to windowed mode\n";
const std::string invalidMode = "The requested video mode is not available, switching to a valid mode\n";
const std::string noMode = "No fullscreen video mode is available, switching to windowed mode\n";

// In SecondFullscreenLosesOnlyThatBit the fullscreen flag is dropped first, which leaves Close
// alone, and Close then brings the title bar as it does for any window. The mode stays at 1024x768
// because it is only checked against the list for a fullscreen window.
INSTANTIATE_TEST_SUITE_P(
    Requests, WindowRules,
    ::testing::Values(
        RulesCase{
            "NoneStaysNone", {640, 480, 32}, Style::None, false, displayModes, {640, 480, 32}, Style::None, ""},
        RulesCase{"ResizeGetsATitlebar",
                  {640, 480, 32},
                  Style::Resize,
                  false,
                  displayModes,
                  {640, 480, 32},
                  Style::Titlebar | Style::Resize,
                  ""},
        RulesCase{"CloseGetsATitlebar",
                  {640, 480, 32},
                  Style::Close,
                  false,
                  displayModes,
                  {640, 480, 32},
                  Style::Titlebar | Style::Close,
                  ""},
        RulesCase{"FullscreenAloneIsKept",
                  {1024, 768, 32},
                  Style::Fullscreen,
                  false,
                  displayModes,
                  {1024, 768, 32},
                  Style::Fullscreen,
                  ""},
        RulesCase{"SecondFullscreenLosesOnlyThatBit",
                  {1024, 768, 32},
                  Style::Fullscreen | Style::Close,
                  true,
                  displayModes,
                  {1024, 768, 32},
                  Style::Titlebar | Style::Close,
                  twoFullscreen},
        RulesCase{"InvalidModeTakesTheBestOne",
                  {1000, 700, 32},
                  Style::Fullscreen,
                  false,
                  displayModes,
                  {1920, 1080, 32},
                  Style::Fullscreen,
                  invalidMode},
        // No mode to fall back to: a windowed window in the requested size, never a
        // look at an empty list.
        RulesCase{"NoModeAtAllGivesAWindow",
                  {1000, 700, 32},
                  Style::Fullscreen | Style::Resize,
                  false,
                  {},
                  {1000, 700, 32},
                  Style::Titlebar | Style::Resize,
                  noMode},
        RulesCase{"WindowedModesNeedNotBeValid",
                  {1000, 700, 32},
                  Style::Titlebar,
                  false,
                  {},
                  {1000, 700, 32},
                  Style::Titlebar,
                  ""}),
    [](const auto& info) { return info.param.name; });
} // namespace
