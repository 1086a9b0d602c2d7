// SDL2's 2D renderer on OpenGL, with its batching on, drawing the field of sprites the
// library draws: clear, one SDL_RenderCopyF per sprite, the queue flushed, glFinish.
// Usage: zk-bench-sdl FRAMES. Prints its renderer and the nanoseconds a sprite took over
// FRAMES frames, after one frame of warm-up, then ends.
#define SDL_MAIN_HANDLED
#include "../SpriteField.hpp"

#include <SDL.h>

#include <windows.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

namespace
{
using namespace zk::bench;

using GetString = const GLubyte*(APIENTRY*)(GLenum);
using Finish = void(APIENTRY*)();

// Counter ticks divided by ticks per second: at a frequency of 10,000,000 a count of 25,000,000
// gives 2.5. Only the difference between two calls means anything.
double nowSeconds()
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The flush hands SDL's queued copies to OpenGL but does not wait for them, so the caller follows
// each call with glFinish. Nothing is presented, which keeps buffer swaps out of the measurement.
void drawFrame(SDL_Renderer* renderer, SDL_Texture* texture, int frame, int size)
{
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < field::spriteCount; ++i)
    {
        const field::Place at = field::place(i, frame, size);
        const SDL_FRect square{at.x, at.y, static_cast<float>(size), static_cast<float>(size)};
        SDL_RenderCopyF(renderer, texture, nullptr, &square);
    }
    SDL_RenderFlush(renderer);
}

// Call it straight after the failing SDL call, as SDL_GetError holds only the latest message. The
// 1 it returns becomes the exit code.
int fail(const char* what)
{
    std::fprintf(stderr, "zk-bench-sdl: %s: %s\n", what, SDL_GetError());
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : 10;
    constexpr int size = 8;
    // With SDL_MAIN_HANDLED defined, SDL does not wrap main, so it must be told this before
    // SDL_Init.
    SDL_SetMainReady();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    // Naming a render driver turns SDL's batching off by default, so it is asked for explicitly.
    // These hints must be set before the renderer is created.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return fail("SDL_Init");
    SDL_Window* window = SDL_CreateWindow("zk bench peer", 0, 0, field::targetSize, field::targetSize,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS);
    // A failed window leaves the renderer null too, so one check covers both.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer)
        return fail("no renderer");
    // Acts on the current OpenGL context, so it has to come after the renderer has made one.
    SDL_GL_SetSwapInterval(0);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, size, size);
    if (!texture)
        return fail("no texture");
    // ABGR8888 is R, G, B, A in memory on a little-endian machine, as the texels are.
    const std::vector<unsigned char> texels = field::checkerTexels(size);
    // The pitch is the bytes in one row: 8 texels of 4 bytes make 32.
    SDL_UpdateTexture(texture, nullptr, texels.data(), size * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    drawFrame(renderer, texture, 0, size);
    // Waits for the warm-up frame's work, so that none of it runs into the timed span.
    finish();
    std::printf("renderer: %s, OpenGL %s (SDL %d.%d.%d, renderer \"%s\")\n",
                reinterpret_cast<const char*>(getString(GL_RENDERER)),
                reinterpret_cast<const char*>(getString(GL_VERSION)), SDL_MAJOR_VERSION, SDL_MINOR_VERSION,
                SDL_PATCHLEVEL, info.name);

    const double start = nowSeconds();
    for (int f = 0; f < frames; ++f)
    {
        SDL_Event event;
        // Events are taken and dropped to keep the window responsive; this is part of the timed
        // span.
        while (SDL_PollEvent(&event))
        {
        }
        drawFrame(renderer, texture, f, size);
        finish();
    }
    const double elapsed = nowSeconds() - start;
    // For example, 0.02 s over 10 frames of 1000 sprites would be 2000 ns each. The cast makes the
    // product a double, so a large frame count cannot overflow an int.
    std::printf("ns/sprite: %.3f\n", elapsed * 1e9 / (static_cast<double>(frames) * field::spriteCount));

    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
