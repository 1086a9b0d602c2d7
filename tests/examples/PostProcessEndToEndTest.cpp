// Starts the real post-process example and watches its window from outside: the scene it
// draws into a render texture comes out right side up, through each effect's shader in
// turn, as the key that switches effects asks.
#include "examples/RunningExample.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using zk::test::keyDown;
using zk::test::linesOf;

struct Rgb
{
    int r;
    int g;
    int b;
};

Rgb rgbOf(DWORD pixel)
{
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
}

bool closeTo(Rgb a, Rgb b)
{
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

std::string text(Rgb c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class PostProcessEndToEnd : public zk::test::RunningExample
{
protected:
    void SetUp() override { launch("zk-postprocess.exe", "zk post-process"); }

    // What the window shows at (x, y), a moment after the last input.
    Rgb shownAt(int x, int y)
    {
        return rgbOf(zk::test::captureClient(m_window, 640, 480)[static_cast<std::size_t>(y) * 640 + x]);
    }
};

// The red bar lies in the scene's top-left corner, and the corner below it shows the
// background: upside down, the two would change places.
struct EffectCase
{
    std::string name;
    Rgb bar;
    Rgb background;
};

TEST_F(PostProcessEndToEnd, ShowsTheSceneRightSideUpThroughEachEffect)
{
    std::vector<std::string> lines = {"key pressed: Space (paused)"};
    post(keyDown(VK_SPACE));
    ASSERT_TRUE(waitForOutput(linesOf(lines)));
    const EffectCase effects[] = {{"none", {255, 0, 0}, {30, 30, 60}},
                                  {"tint", {128, 0, 0}, {15, 30, 60}},
                                  {"invert", {0, 255, 255}, {225, 225, 195}},
                                  {"blur", {255, 0, 0}, {30, 30, 60}},
                                  {"none", {255, 0, 0}, {30, 30, 60}}};
    for (const EffectCase& effect : effects)
    {
        if (&effect != &effects[0])
        {
            post(keyDown('E'));
            lines.push_back("effect: " + effect.name);
            ASSERT_TRUE(waitForOutput(linesOf(lines))) << "output so far:\n" << m_program.standardOutput();
        }
        // Long enough for a good many frames at the example's 60 a second.
        Sleep(300);
        const Rgb bar = shownAt(70, 40);
        const Rgb corner = shownAt(70, 439);
        EXPECT_TRUE(closeTo(bar, effect.bar)) << effect.name << ": the bar shows " << text(bar);
        EXPECT_TRUE(closeTo(corner, effect.background))
            << effect.name << ": the corner below shows " << text(corner);
        if (effect.name == "blur")
        {
            // On the bar's left edge, half of the pixels around are background.
            const Rgb edge = shownAt(20, 40);
            EXPECT_TRUE(edge.r > 60 && edge.r < 225) << "the bar's edge shows " << text(edge);
        }
    }
    post(keyDown(VK_ESCAPE));
    EXPECT_EQ(exitCode(), 0u);
    EXPECT_EQ(m_program.standardOutput(), linesOf(lines) + linesOf({"key pressed: Escape"}));
    EXPECT_EQ(m_program.standardError(), "");
}
} // namespace
