// How a window with a context presents: vertical sync through the WGL swap interval,
// and the frame-rate limit beside the frame-time limit.

#include <zk/Clock.hpp>
#include <zk/Window.hpp>

#include <windows.h>

#include <gtest/gtest.h>

namespace
{
using SwapIntervalQuery = int(WINAPI*)();

// The driver's own record of the current context's swap interval; null where the driver
// has no WGL_EXT_swap_control.
SwapIntervalQuery swapIntervalQuery()
{
    return reinterpret_cast<SwapIntervalQuery>(reinterpret_cast<void*>(wglGetProcAddress("wglGetSwapIntervalEXT")));
}

TEST(Presentation, VerticalSyncSetsTheSwapInterval)
{
    zk::Window window;
    window.create(zk::VideoMode(160, 120), "vsync", zk::Style::Titlebar);
    ASSERT_TRUE(window.setActive(true));
    const SwapIntervalQuery interval = swapIntervalQuery();
    if (!interval)
        GTEST_SKIP() << "the driver cannot tell its swap interval";
    EXPECT_EQ(interval(), 0) << "every creation turns it off";
    window.setVerticalSyncEnabled(true);
    EXPECT_EQ(interval(), 1);
    window.setVerticalSyncEnabled(false);
    EXPECT_EQ(interval(), 0);
}

TEST(Presentation, AFramerateLimitSpacesThePresentations)
{
    zk::Window window;
    window.create(zk::VideoMode(160, 120), "limit", zk::Style::Titlebar);
    window.setFramerateLimit(25); // 40 ms a frame
    window.display();
    const zk::Clock clock;
    window.display();
    window.display();
    // Only the lower bound is a property of the limit; a busy machine may take longer.
    EXPECT_GE(clock.getElapsedTime().asMilliseconds(), 75);

    window.setFramerateLimit(0);
    const zk::Clock unlimited;
    for (int frame = 0; frame < 3; ++frame)
        window.display();
    EXPECT_LT(unlimited.getElapsedTime().asMilliseconds(), 75) << "0 still limits";
}
} // namespace
