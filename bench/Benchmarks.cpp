// The library against the platform's own limit and against a peer, side by side in one
// run: the demo's frame and its OpenGL calls, sprites one by one and gathered, vertex
// arrays of three sizes, SDL2's renderer on the same sprites, text, start-up and
// loading pictures into textures. Each figure is measured several times, alternating
// library and baseline, and every one goes into one table as median (lowest-highest)
// with the ratio of the medians and the goal it is held to.
#include "Benchmarks.hpp"
#include "Measuring.hpp"

#include <string>

// With no argument every benchmark runs; else only those named ("demo", "sprites",
// "text", "startup", "loading"), which is quicker while working on one of them.
int main(int argc, char** argv)
{
    const auto wanted = [&](const char* name) {
        if (argc < 2)
            return true;
        for (int i = 1; i < argc; ++i)
            if (std::string(argv[i]) == name)
                return true;
        return false;
    };
    if (wanted("demo") && !zk::bench::runDemoFrame())
        return 1;
    if (wanted("sprites"))
        zk::bench::runSprites();
    if (wanted("text"))
        zk::bench::runText();
    if (wanted("startup"))
        zk::bench::runStartUp();
    if (wanted("loading"))
        zk::bench::runLoading();
    zk::bench::printTable();
    return 0;
}
