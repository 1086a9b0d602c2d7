#pragma once
// A render target of the tests' own: a hidden window with a real WGL context from the
// context registry, activated through the target's hook, whose pixels can be read back;
// and the checks of the pixels read back.

#include "context/GlContext.hpp"
#include "support/HandleOnlyWindowImpl.hpp"

#include <zk/Color.hpp>
#include <zk/ContextSettings.hpp>
#include <zk/GlResource.hpp>
#include <zk/Image.hpp>
#include <zk/RenderTarget.hpp>

#include <windows.h>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace zk
{
inline void PrintTo(const Color& c, std::ostream* out)
{
    *out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
} // namespace zk

namespace zk::test
{
/// Red, green and blue each within `tolerance` (alpha depends on the pixel format).
inline bool sameRgb(const Color& a, const Color& b, int tolerance = 0)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

/// A pixel, counted from the top-left corner, and the colour expected there.
struct Probe
{
    unsigned int x;
    unsigned int y;
    Color expected;
};

/// Each probe's pixel of the picture: exactly as expected, or with `tolerance`, red, green
/// and blue within it. `what` names the picture in a failure.
inline void expectPixels(const Image& picture, const std::vector<Probe>& probes, int tolerance = 0,
                         const std::string& what = "")
{
    for (const Probe& probe : probes)
    {
        const Color drawn = picture.getPixel(probe.x, probe.y);
        const bool matches = tolerance ? sameRgb(drawn, probe.expected, tolerance) : drawn == probe.expected;
        EXPECT_TRUE(matches) << what << " at " << probe.x << ", " << probe.y << ": "
                             << ::testing::PrintToString(drawn) << " instead of "
                             << ::testing::PrintToString(probe.expected);
    }
}

/// Keeps the shared context alive, which every other context needs.
struct SharedContextKeeper : GlResource
{
};

class HiddenWindow : public HandleOnlyWindowImpl
{
public:
    HiddenWindow(int width, int height)
        : m_handle(CreateWindowExA(0, "STATIC", "zk drawing test", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr))
    {
    }
    ~HiddenWindow() override { DestroyWindow(m_handle); }
    WindowHandle getSystemHandle() const override { return m_handle; }

private:
    HWND m_handle;
};

class TestTarget : public RenderTarget
{
public:
    explicit TestTarget(unsigned int width = 64, unsigned int height = 48)
        : m_window(static_cast<int>(width), static_cast<int>(height)), m_size(width, height),
          m_context(priv::GlContext::createForWindow(ContextSettings(), m_window, 32))
    {
        initializeTarget();
    }

    Vector2u getSize() const override { return m_size; }

    bool setActive(bool active = true) override
    {
        return m_context->setCurrent(active) && RenderTarget::setActive(active);
    }

    /// The pixel at (x, y), counted from the top-left corner as drawing counts.
    Color pixel(unsigned int x, unsigned int y)
    {
        setActive(true);
        unsigned char rgba[4] = {};
        glReadPixels(static_cast<GLint>(x), static_cast<GLint>(m_size.y - 1 - y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba);
        return Color(rgba[0], rgba[1], rgba[2], rgba[3]);
    }

    /// Every pixel at once, rows from the top as drawing counts them.
    Image snapshot()
    {
        setActive(true);
        const std::size_t row = std::size_t{m_size.x} * 4;
        std::vector<Uint8> bottomUp(row * m_size.y);
        glReadPixels(0, 0, static_cast<GLsizei>(m_size.x), static_cast<GLsizei>(m_size.y), GL_RGBA,
                     GL_UNSIGNED_BYTE, bottomUp.data());
        std::vector<Uint8> topDown(bottomUp.size());
        for (unsigned int y = 0; y < m_size.y; ++y)
            std::copy_n(&bottomUp[row * (m_size.y - 1 - y)], row, &topDown[row * y]);
        Image image;
        image.create(m_size.x, m_size.y, topDown.data());
        return image;
    }

    priv::GlContext& context() { return *m_context; }

private:
    SharedContextKeeper m_keeper;
    HiddenWindow m_window;
    Vector2u m_size;
    std::unique_ptr<priv::GlContext> m_context;
};
} // namespace zk::test
