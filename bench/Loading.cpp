// 8: a large JPEG and PNG loaded into textures, against stb_image and glTexImage2D by
// hand.
#include "Baseline.hpp"
#include "Benchmarks.hpp"
#include "Measuring.hpp"
#include "StbCodec.h"

#include <zk/RenderWindow.hpp>
#include <zk/Texture.hpp>

#include <GL/gl.h>

#include <cstdio>
#include <string>
#include <vector>

namespace zk::bench
{
namespace
{
// The row names in runLoading spell this size out, so they must change with it.
constexpr int loadedSize = 2048;

// A picture with smooth areas and fine detail, so that neither format finds it trivial.
std::vector<unsigned char> generatedPicture()
{
    std::vector<unsigned char> rgb(static_cast<std::size_t>(loadedSize) * loadedSize * 3);
    // A fixed seed, so every run of the program loads the same picture.
    unsigned int noise = 12345;
    for (int y = 0; y < loadedSize; ++y)
        for (int x = 0; x < loadedSize; ++x)
        {
            noise = noise * 1103515245u + 12345u;
            unsigned char* p = &rgb[(static_cast<std::size_t>(y) * loadedSize + x) * 3];
            // x / 8 reaches 255 and the noise adds up to 15, so the sum can pass a byte and wraps:
            // 270 becomes 14.
            p[0] = static_cast<unsigned char>(x / 8 + ((noise >> 16) & 15));
            p[1] = static_cast<unsigned char>(y / 8);
            // A checker of 64-pixel squares: (64, 0) gives 200, (64, 64) gives 40.
            p[2] = static_cast<unsigned char>(((x ^ y) & 64) ? 200 : 40);
        }
    return rgb;
}

std::string temporaryFolder()
{
    char base[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, base);
    // The temporary path already ends in a backslash. The process id keeps programs running at the
    // same time out of each other's files.
    std::string folder = std::string(base) + "zk-bench-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}
} // namespace

void runLoading()
{
    const std::string folder = temporaryFolder();
    const std::vector<unsigned char> rgb = generatedPicture();
    const std::string files[2] = {folder + "\\picture.jpg", folder + "\\picture.png"};
    if (!benchWriteJpeg(files[0].c_str(), loadedSize, loadedSize, rgb.data()) ||
        !benchWritePng(files[1].c_str(), loadedSize, loadedSize, rgb.data()))
    {
        std::printf("could not write the pictures into %s\n", folder.c_str());
        return;
    }

    // Nothing is drawn in this window; it only supplies the context. Both sides load into that one
    // context, so the baseline needs no KeepCurrentContext here.
    PanelHost host(1, 64, 64);
    RenderWindow window(host.panel(0), ContextSettings());
    window.setActive(true);

    const char* const names[2] = {"8a. a 2048x2048 JPEG file into a texture",
                                  "8b. a 2048x2048 PNG file into a texture"};
    for (int i = 0; i < 2; ++i)
    {
        const std::string& file = files[i];
        const auto result = alternate(
            [&] {
                const double start = nowSeconds();
                {
                    // The inner block destroys the texture before the clock is read, matching the
                    // glDeleteTextures the baseline has inside its time.
                    Texture texture;
                    texture.loadFromFile(file);
                    // Waits for OpenGL to complete the upload, which could otherwise still be
                    // pending when the clock stops.
                    glFinish();
                }
                return (nowSeconds() - start) * 1e3;
            },
            [&] {
                const double start = nowSeconds();
                int width = 0;
                int height = 0;
                unsigned char* pixels = benchDecodeRgba(file.c_str(), &width, &height);
                GLuint name = bench::uploadTexture(pixels, width, height);
                benchFreePixels(pixels);
                glFinish();
                glDeleteTextures(1, &name);
                return (nowSeconds() - start) * 1e3;
            },
            15);
        // Less time is better, hence an upper limit: 104 ms against 100 ms gives 1.04 and passes.
        addRow(names[i], "ms", result, ratioOf(result), atMost(1.05));
    }
    // The files go first, because RemoveDirectoryA removes only an empty folder.
    DeleteFileA(files[0].c_str());
    DeleteFileA(files[1].c_str());
    RemoveDirectoryA(folder.c_str());
}

} // namespace zk::bench
