#pragma once
// The field of sprites that the library, the baseline and the peer all draw: squares of
// a checker texture spread over a square target, every one in a new place each frame.
// Plain C++, so that the peer's program, which knows nothing of the library, draws the
// same field.

#include <vector>

namespace zk::bench::field
{
constexpr int spriteCount = 10000;
constexpr int targetSize = 512;

struct Place
{
    float x;
    float y;
};

/// Where sprite `i` of side `size` stands in frame `frame`.
inline Place place(int i, int frame, int size)
{
    const int span = targetSize - size;
    return {static_cast<float>((i * 37 + frame * 3) % span), static_cast<float>((i * 91 + frame * 5) % span)};
}

/// A `size` x `size` checker of two colours, RGBA, rows from the top.
inline std::vector<unsigned char> checkerTexels(int size)
{
    std::vector<unsigned char> texels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const unsigned char level = (x + y) % 2 ? 255 : 96;
            texels.insert(texels.end(), {level, 128, static_cast<unsigned char>(255 - level), 255});
        }
    return texels;
}
} // namespace zk::bench::field
