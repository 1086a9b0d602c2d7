#pragma once
// What every benchmark shares: the clock, figures taken in turn with their medians and
// spreads, the one table they all go into, and the windows and contexts they draw in.

#include <zk/RenderWindow.hpp>

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zk::bench
{
/// Seconds on the high-resolution counter, which every process of the machine shares.
double nowSeconds();

/// The median of a figure's runs, with the lowest and the highest.
struct Stats
{
    double median;
    double low;
    double high;
    std::size_t runs;
};

/// Runs of a figure unless a benchmark asks for more: short measurements taken more
/// often ride out the bursts of load on a shared machine better.
constexpr int defaultRuns = 7;

/// Runs each measurement `runs` times, library and baseline in turn after one warm-up
/// of each (unless the caller ran both once already), so that both see the same load on
/// the machine.
std::pair<Stats, Stats> alternate(const std::function<double()>& library, const std::function<double()>& baseline,
                                  int runs = defaultRuns, bool warmedUp = false);

/// What a ratio is to be: at most or at least a limit, or only shown.
struct Goal
{
    std::string text;
    double limit;
    int sense; // +1: at least, -1: at most, 0: none
};
Goal atMost(double limit);
Goal atLeast(double limit);
/// A figure shown for reference.
Goal shown();

/// The library's median over the baseline's.
inline double ratioOf(const std::pair<Stats, Stats>& result)
{
    return result.first.median / result.second.median;
}

/// Adds a row of the table: the library's and the baseline's figures in `unit`, their
/// ratio and whether it meets the goal.
void addRow(const std::string& name, const char* unit, const std::pair<Stats, Stats>& result, double ratio,
            const Goal& goal);
/// Adds a row of counted values (the same in every run), the ratio being the library's.
void addCountRow(const std::string& name, const char* unit, double library, double baseline, const Goal& goal);
/// Adds a row that says why a figure is missing.
void addMissingRow(const std::string& name, const std::string& reason);
/// Prints every row added, in one table.
void printTable();

/// Lets the windows of the thread have their messages.
void pumpMessages();

// NOTE: the library keeps its own record of the context current on the thread and
// trusts it (activating the context it holds current costs nothing), so a baseline that
// makes its own context current with wglMakeCurrent must make the library's current
// again when it is done; else the library's next draws go into the baseline's context,
// with the baseline's array pointers, and its state changes land there too. Every
// baseline measurement and construction runs inside one of these.
class KeepCurrentContext
{
public:
    KeepCurrentContext();
    ~KeepCurrentContext();
    KeepCurrentContext(const KeepCurrentContext&) = delete;
    KeepCurrentContext& operator=(const KeepCurrentContext&) = delete;

private:
    HDC m_deviceContext;
    HGLRC m_context;
};

/// A top-level window with child panels side by side, laid out like the demo's.
class PanelHost
{
public:
    PanelHost(int panelCount, int width, int height);
    ~PanelHost();
    PanelHost(const PanelHost&) = delete;
    PanelHost& operator=(const PanelHost&) = delete;

    HWND panel(int index) const { return m_panels[static_cast<std::size_t>(index)]; }
    /// The pixel format the panel's context got.
    int pixelFormat(int index) const;

private:
    HWND m_host;
    std::vector<HWND> m_panels;
};

/// Vertical sync off on a library window's context, as the baseline has it on its own.
void disableVsync(RenderWindow& window);

/// GL_RENDERER and GL_VERSION of the context current on the thread, in one line.
std::string rendererOfCurrentContext();

/// Every pixel of the target's back buffer, read after what was drawn has been sent.
std::vector<unsigned char> backBuffer(RenderWindow& window);
/// The same of the current context, `width` x `height` (the baseline's).
std::vector<unsigned char> backBuffer(int width, int height);
/// How many pixels of two frames of the same size differ in red, green or blue (alpha
/// depends on the pixel format).
int differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b);
} // namespace zk::bench
