/*
 * Times two sides in turn, reduces each side's runs to median and extremes, and collects the
 * results as rows of text that are printed together at the end. Benchmarks hand callables to
 * alternate, pass its pair on to addRow with a ratio and a goal, and the verdict is settled there;
 * printTable only lays the rows out. The table is one list shared by the whole process, so rows
 * appear in the order they were added. The rest supplies windows to draw in, restores the current
 * OpenGL context and reads frames back for comparison.
 */
#include "Measuring.hpp"

#include "Baseline.hpp"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

namespace zk::bench
{
namespace
{
// Takes the values by copy because it sorts them. At least one is needed. Of 7 values the median
// is the 4th; of an even number it is the upper of the middle two, so 1, 2, 3, 4 gives 3.
Stats statsOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back(), values.size()};
}

std::string figure(const Stats& s)
{
    char text[128];
    // Three numbers fit; a longer text would be cut, and is still terminated.
    (void)std::snprintf(text, sizeof(text), "%.3f (%.3f-%.3f)", s.median, s.low, s.high);
    return text;
}

std::string number(double value)
{
    char text[64];
    (void)std::snprintf(text, sizeof(text), "%.2f", value);
    return text;
}

// Everything is already text, so measured, counted and missing figures all print through one
// format.
struct Row
{
    std::string runs;
    std::string name;
    std::string library;
    std::string baseline;
    std::string ratio;
    std::string goal;
    std::string met;
};

// Built on first use and kept until the program ends.
std::vector<Row>& rows()
{
    static std::vector<Row> table;
    return table;
}

std::string metText(double ratio, const Goal& goal)
{
    if (goal.sense == 0)
        return "-";
    // Judged on the unrounded ratio: 0.949 prints as 0.95 and still misses a goal of at least
    // 0.95.
    const bool met = goal.sense > 0 ? ratio >= goal.limit : ratio <= goal.limit;
    return met ? "yes" : "no";
}

std::string goalText(const char* relation, double limit)
{
    char text[32];
    (void)std::snprintf(text, sizeof(text), "%s %.2f", relation, limit);
    return text;
}
} // namespace

double nowSeconds()
{
    // The frequency stays the same while the system runs, so it is asked for once.
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Both are converted before dividing, which keeps the fraction: 15,000,000 ticks at 10,000,000
    // a second are 1.5 seconds.
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::pair<Stats, Stats> alternate(const std::function<double()>& library, const std::function<double()>& baseline,
                                  int runs, bool warmedUp)
{
    std::vector<double> libraryValues;
    std::vector<double> baselineValues;
    if (!warmedUp)
    {
        library(); // warm-up of both: first touches of memory and driver state
        baseline();
    }
    for (int i = 0; i < runs; ++i)
    {
        libraryValues.push_back(library());
        baselineValues.push_back(baseline());
    }
    // statsOf needs a value from each side, so runs must be at least 1.
    return {statsOf(libraryValues), statsOf(baselineValues)};
}

Goal atMost(double limit)
{
    return {goalText("<=", limit), limit, -1};
}

Goal atLeast(double limit)
{
    return {goalText(">=", limit), limit, +1};
}

Goal shown()
{
    // With sense 0 the limit is not looked at, and the verdict is a dash.
    return {"-", 0, 0};
}

// The ratio comes from the caller because it is not always library over baseline: the vertex array
// rows turn it round to compare speeds.
void addRow(const std::string& name, const char* unit, const std::pair<Stats, Stats>& result, double ratio,
            const Goal& goal)
{
    rows().push_back({std::to_string(result.first.runs), name + " [" + unit + "]", figure(result.first),
                      figure(result.second), number(ratio), goal.text, metText(ratio, goal)});
}

void addCountRow(const std::string& name, const char* unit, double library, double baseline, const Goal& goal)
{
    // The library's count fills the ratio column and is what the goal judges: 24 calls under a
    // goal of at most 26 gives yes. The baseline's count is only shown.
    rows().push_back({"-", name + " [" + unit + "]", number(library), number(baseline), number(library), goal.text,
                      metText(library, goal)});
}

void addMissingRow(const std::string& name, const std::string& reason)
{
    rows().push_back({"-", name, reason, "-", "-", "-", "-"});
}

void printTable()
{
    std::printf("\nmedian (lowest-highest) of each side's runs, library and baseline in turn; ratio of the "
                "medians\n\n");
    // The names set the width of their column, so that every row lines up.
    int nameWidth = 9;
    for (const Row& row : rows())
        nameWidth = std::max(nameWidth, static_cast<int>(row.name.size()));
    // The star takes the name's width from an argument, so heading and rows share this one format.
    const char* const format = "| %-*s | %-4s | %-28s | %-28s | %-6s | %-8s | %-3s |\n";
    std::printf(format, nameWidth, "benchmark", "runs", "zk", "baseline", "ratio", "goal", "met");
    // Each run of dashes is its column's width plus the two spaces around it: 28 becomes 30, 4
    // becomes 6. A changed width in the format needs its match here.
    std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", std::string(static_cast<std::size_t>(nameWidth) + 2, '-').c_str(),
                std::string(6, '-').c_str(), std::string(30, '-').c_str(), std::string(30, '-').c_str(),
                std::string(8, '-').c_str(), std::string(10, '-').c_str(), std::string(5, '-').c_str());
    for (const Row& row : rows())
        std::printf(format, nameWidth, row.name.c_str(), row.runs.c_str(), row.library.c_str(),
                    row.baseline.c_str(), row.ratio.c_str(), row.goal.c_str(), row.met.c_str());
}

void pumpMessages()
{
    MSG message;
    // Returns as soon as the queue is empty instead of waiting for a message, so it can run inside
    // timed loops.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

KeepCurrentContext::KeepCurrentContext() : m_deviceContext(wglGetCurrentDC()), m_context(wglGetCurrentContext()) {}

KeepCurrentContext::~KeepCurrentContext()
{
    // If no context was current before, both handles are null and this leaves none current again.
    wglMakeCurrent(m_deviceContext, m_context);
}

PanelHost::PanelHost(int panelCount, int width, int height)
{
    // A class name can be registered only once in a process, while several hosts may be made,
    // hence the static.
    static const bool registered = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "zk bench host";
        return RegisterClassA(&windowClass) != 0;
    }();
    (void)registered;
    // Gaps of 20 pixels around and between the panels: two of width 300 need 660, and stand at 20
    // and 340.
    const int hostWidth = 20 + panelCount * (width + 20);
    m_host = CreateWindowExA(0, "zk bench host", "zk bench", WS_POPUP | WS_VISIBLE, 0, 0, hostWidth, height + 40,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    for (int i = 0; i < panelCount; ++i)
        m_panels.push_back(CreateWindowExA(0, "STATIC", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                                           20 + i * (width + 20), 20, width, height, m_host, nullptr,
                                           GetModuleHandleA(nullptr), nullptr));
    pumpMessages();
}

PanelHost::~PanelHost()
{
    // Destroys the child panels along with it.
    DestroyWindow(m_host);
}

int PanelHost::pixelFormat(int index) const
{
    // The pixel format belongs to the window, so a freshly fetched device context reports it too.
    const HDC deviceContext = GetDC(panel(index));
    const int format = GetPixelFormat(deviceContext);
    ReleaseDC(panel(index), deviceContext);
    return format;
}

void disableVsync(RenderWindow& window)
{
    // Must come first, because the call below acts on the context that is current. The window
    // stays active afterwards.
    window.setActive(true);
    bench::disableVsync();
}

std::string rendererOfCurrentContext()
{
    const auto text = [](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        // glGetString returns null when no context is current, and a string cannot be made from
        // that.
        return std::string(value ? value : "(none)");
    };
    return text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION);
}

std::vector<unsigned char> backBuffer(RenderWindow& window)
{
    // Activating the window for calls of one's own sends what was drawn.
    window.setActive(true);
    const Vector2u size = window.getSize();
    return backBuffer(static_cast<int>(size.x), static_cast<int>(size.y));
}

std::vector<unsigned char> backBuffer(int width, int height)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Rows come from the bottom up, which does not matter when frames read the same way are
    // compared. Four bytes a pixel also fit OpenGL's default row alignment, so no padding appears.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

int differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    int differing = 0;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        differing += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return differing;
}
} // namespace zk::bench
