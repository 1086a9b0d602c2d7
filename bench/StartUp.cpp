// 6: from the moment a program is started to its first presented frame, the demo's
// against a program that makes the same windows and draws the same pictures by hand
// (StartupProbe.cpp), each started afresh for every run.
#include "Benchmarks.hpp"
#include "Measuring.hpp"
#include "support/ChildProcess.hpp"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace zk::bench
{
namespace
{
constexpr int startUpRuns = 11;

// Milliseconds from just before the program is started to the moment it says it
// presented its first frame; 0 when it did not.
double startUpMilliseconds(const char* mode)
{
    test::ChildProcess program;
    const double started = nowSeconds();
    DWORD exitCode = 1;
    if (!program.start("zk-bench-startup.exe", "", mode) || !program.waitForExit(60000, exitCode) || exitCode != 0)
        return 0;
    const std::string output = program.standardOutput();
    const std::size_t at = output.find("presented: ");
    if (at == std::string::npos)
        return 0;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    const double presented = static_cast<double>(std::strtoll(output.c_str() + at + 11, nullptr, 10)) /
                             static_cast<double>(frequency.QuadPart);
    return (presented - started) * 1e3;
}
} // namespace

void runStartUp()
{
    // The runs that show both programs present a frame are their warm-up as well.
    if (startUpMilliseconds("demo") <= 0 || startUpMilliseconds("baseline") <= 0)
    {
        addMissingRow("6. start-up", "zk-bench-startup.exe did not present a frame");
        return;
    }
    const auto result = alternate([] { return startUpMilliseconds("demo"); },
                                  [] { return startUpMilliseconds("baseline"); }, startUpRuns, true);
    addRow("6. process start to the demo's first presented frame", "ms", result, ratioOf(result), atMost(1.2));
}
} // namespace zk::bench
