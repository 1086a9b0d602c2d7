// The OpenGL calls of the demo's steady frame, counted at OpenGL's side while the real
// host drives the real scene: the drawing layer is not to send more than it does today
// (the benchmarks print the same count beside the baseline's).
#include "DemoHost.hpp"
#include "Scene.hpp"
#include "support/GlCallCounter.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace
{
// The calls of a steady frame of both panels: each clear and each draw makes its
// window's context current and binds its default framebuffer (4); each clear unbinds
// the texture with the identity texture matrix (8) and sends its colour and the clear
// (4); each draw binds its picture again with the picture's texture matrix (8) and
// draws (2).
constexpr std::uint64_t callsOfASteadyFrame = 26;

// The demo's own scene, counted from its fifth frame (the first ones set up the state
// of each context) for `counted` frames; then the host is closed.
class CountedScene : public zk::demo::DemoScene
{
public:
    bool setUp(HWND leftPanel, HWND rightPanel) override
    {
        m_host = GetParent(leftPanel);
        return m_scene.setUp(leftPanel, rightPanel);
    }

    void frame(float seconds) override
    {
        if (m_frames == warmUpFrames)
            m_counter = std::make_unique<zk::test::GlCallCounter>();
        m_scene.frame(seconds);
        if (++m_frames == warmUpFrames + counted)
        {
            calls = m_counter->total();
            std::ostringstream list;
            for (const auto& [name, count] : m_counter->calls())
                list << "  " << name << " " << count << "\n";
            seen = list.str();
            m_counter.reset();
            PostMessageA(m_host, WM_CLOSE, 0, 0);
        }
    }

    void close() override { m_scene.close(); }
    void destroy() override { m_scene.destroy(); }

    static constexpr int counted = 20;
    std::uint64_t calls = 0;
    std::string seen;

private:
    static constexpr int warmUpFrames = 5;
    zk::demo::Scene m_scene;
    std::unique_ptr<zk::test::GlCallCounter> m_counter;
    HWND m_host = nullptr;
    int m_frames = 0;
};

TEST(DemoFrame, SendsNoMoreOpenGlCallsThanItDoesToday)
{
    CountedScene scene;
    ASSERT_EQ(zk::demo::runDemoHost(scene), 0);
    ASSERT_GT(scene.calls, 0u) << "the frames were not counted";
    EXPECT_LE(scene.calls, callsOfASteadyFrame * CountedScene::counted)
        << "calls in " << CountedScene::counted << " frames:\n"
        << scene.seen;
}
} // namespace
