// Several threads at once, in a process of their own (so that the first loads of the
// entry points race as well): threads with contexts of their own and threads without
// make and destroy textures, render windows (of their own and on panels of a host),
// render textures, shaders and offscreen contexts, and some contexts are destroyed by
// another thread than the one they are current on. Nothing may deadlock (a watchdog
// ends the process), crash, write to err() or leave an OpenGL context behind: every
// context made is counted and must be gone at the end.
#include "support/ErrCapture.hpp"
#include "support/ThreadTurns.hpp"
#include "gl/WglFunctions.hpp"

#include <zk/ActiveContext.hpp>
#include <zk/ContextGuard.hpp>
#include <zk/RenderTexture.hpp>
#include <zk/RenderWindow.hpp>
#include <zk/Shader.hpp>
#include <zk/Sprite.hpp>
#include <zk/Texture.hpp>
#include <zk/VertexBuffer.hpp>

#include <gtest/gtest.h>

#include <windows.h>

#include <GL/gl.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
using zk::Color;

constexpr int rounds = 6;
constexpr int threadsOfEachKind = 2;

// Every rendering context the library makes, recorded as the driver hands it out.
std::mutex madeMutex;
std::vector<HGLRC> made;
decltype(zk::priv::wglCreateContextAttribsARB) driverCreateAttribs = nullptr;

HGLRC WINAPI recordContext(HDC deviceContext, HGLRC shared, const int* attributes)
{
    const HGLRC context = driverCreateAttribs(deviceContext, shared, attributes);
    if (context)
    {
        std::lock_guard<std::mutex> lock(madeMutex);
        made.push_back(context);
    }
    return context;
}

// A deleted context's handle is refused from then on; one still alive is deleted here.
int contextsLeft()
{
    int left = 0;
    for (const HGLRC context : made)
        left += wglDeleteContext(context) ? 1 : 0;
    return left;
}

std::atomic<int> faults{0};

void expect(bool condition)
{
    if (!condition)
        ++faults;
}

// A texture of one colour, made, filled and changed as a program would.
void makeTexture(zk::Texture& texture, const Color& colour)
{
    expect(texture.create(4, 4));
    const std::vector<Color> pixels(16, colour);
    texture.update(&pixels[0].r, 4, 4, 0, 0);
    texture.setSmooth(true);
}

Color centre(zk::RenderWindow& window)
{
    window.setActive(true);
    unsigned char rgba[4] = {};
    glReadPixels(8, 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return Color(rgba[0], rgba[1], rgba[2], 255);
}

// A sprite of the texture over a cleared background.
void drawAndCheck(zk::RenderWindow& window, const zk::Texture& texture, const Color& colour)
{
    window.clear(Color(0, 0, 0, 255));
    zk::Sprite sprite(texture);
    sprite.setScale({4, 4});
    window.draw(sprite);
    expect(centre(window) == colour);
    window.display();
}

// A small window of its own.
void drawInAWindow(const zk::Texture& texture, const Color& colour)
{
    zk::RenderWindow window(zk::VideoMode(16, 16), "zk thread stress", zk::Style::None);
    drawAndCheck(window, texture, colour);
}

// A panel of a host window of the thread's own, as a program embeds the library: the
// library takes its place in the panel's procedure chain and leaves it again while
// other threads' windows handle their messages.
void drawOnAPanel(const zk::Texture& texture, const Color& colour)
{
    const HWND host = CreateWindowExW(0, L"STATIC", L"zk thread stress host", WS_POPUP, 0, 0, 32, 32, nullptr,
                                      nullptr, GetModuleHandleW(nullptr), nullptr);
    const HWND panel = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 16, 16, host, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
    expect(host && panel);
    {
        zk::RenderWindow window(panel);
        drawAndCheck(window, texture, colour);
    }
    DestroyWindow(host);
}

void withOwnContext(int thread)
{
    const zk::ActiveContext own;
    const Color colour(255, static_cast<zk::Uint8>(thread * 40), 0, 255);
    for (int round = 0; round < rounds; ++round)
    {
        zk::Texture texture;
        makeTexture(texture, colour);
        drawInAWindow(texture, colour);
    }
}

void withoutContext(int thread)
{
    const Color colour(0, static_cast<zk::Uint8>(thread * 40), 255, 255);
    for (int round = 0; round < rounds; ++round)
    {
        zk::Texture texture;
        makeTexture(texture, colour);
        expect(zk::ActiveContext::currentId() == 0);
        {
            zk::ContextGuard guard;
            zk::Texture::bind(&texture);
            zk::Texture::bind(nullptr);
        }
        (void)zk::Shader::isAvailable();
        (void)zk::VertexBuffer::isAvailable();
    }
}

void windowsOnly(int thread)
{
    const Color colour(0, 255, static_cast<zk::Uint8>(thread * 40), 255);
    for (int round = 0; round < rounds; ++round)
    {
        zk::Texture texture;
        makeTexture(texture, colour);
        drawInAWindow(texture, colour);
    }
}

void panelsOnly(int thread)
{
    const Color colour(static_cast<zk::Uint8>(thread * 40), 255, 255, 255);
    for (int round = 0; round < rounds; ++round)
    {
        zk::Texture texture;
        makeTexture(texture, colour);
        drawOnAPanel(texture, colour);
    }
}

// Render textures drawn into on a thread without a context (in one of their own), then
// drawn in a window, with a shader built and dropped on the way.
void renderTextures(int thread)
{
    const Color colour(static_cast<zk::Uint8>(thread * 40), 0, 255, 255);
    for (int round = 0; round < rounds; ++round)
    {
        zk::RenderTexture target;
        expect(target.create(4, 4));
        target.clear(colour);
        target.display();
        zk::Shader shader;
        expect(!zk::Shader::isAvailable() ||
               shader.loadFromSource("void main() { gl_FragColor = vec4(1.0); }", zk::Shader::Fragment));
        drawInAWindow(target.getTexture(), colour);
    }
}

// One thread makes contexts and keeps each current; the other destroys them meanwhile.
void handOver()
{
    zk::test::Turns turns;
    std::unique_ptr<zk::ActiveContext> passed;
    std::thread maker([&] {
        for (int round = 0; round < rounds; ++round)
        {
            passed = std::make_unique<zk::ActiveContext>();
            turns.reach(2 * round + 1);
            turns.await(2 * round + 2);
            expect(zk::ActiveContext::currentId() == 0);
            zk::Texture texture; // lets go of what is left of the destroyed context
            expect(texture.create(2, 2));
        }
    });
    for (int round = 0; round < rounds; ++round)
    {
        turns.await(2 * round + 1);
        passed.reset();
        turns.reach(2 * round + 2);
    }
    maker.join();
}

TEST(ThreadStress, ContextsWindowsAndTexturesOnManyThreadsNeitherDeadlockNorLeak)
{
    {
        // The WGL entry points are loaded with the first context.
        zk::ActiveContext first;
    }
    ASSERT_NE(zk::priv::wglCreateContextAttribsARB, nullptr);
    driverCreateAttribs = zk::priv::wglCreateContextAttribsARB;
    zk::priv::wglCreateContextAttribsARB = &recordContext;

    zk::test::ErrCapture err;
    {
        zk::test::Watchdog watchdog(std::chrono::seconds(120));
        std::vector<std::thread> threads;
        for (int thread = 0; thread < threadsOfEachKind; ++thread)
        {
            threads.emplace_back(&withOwnContext, thread);
            threads.emplace_back(&withoutContext, thread);
            threads.emplace_back(&windowsOnly, thread);
            threads.emplace_back(&panelsOnly, thread);
            threads.emplace_back(&renderTextures, thread);
        }
        threads.emplace_back(&handOver);
        for (std::thread& thread : threads)
            thread.join();
    }
    zk::priv::wglCreateContextAttribsARB = driverCreateAttribs;

    EXPECT_EQ(faults, 0);
    EXPECT_EQ(err.text(), "");
    EXPECT_GT(made.size(), static_cast<std::size_t>(4 * rounds)) << "the contexts were not counted";
    EXPECT_EQ(contextsLeft(), 0) << "of " << made.size() << " contexts made";
}
} // namespace
