// Runs the real demo for a number of minutes (default 10) while feeding both panels a
// steady stream of mouse and keyboard messages, and checks from outside that it neither
// leaks nor crashes: private memory, GDI and USER objects and handles (and the working
// set, shown only) are sampled at the start, every so often and at the end; then Quit is
// pressed, and the demo must end with 0 and nothing on its standard error.
//
// usage: zk-long-run.exe [MINUTES]   (fractions allowed; exit code 0 when every check passed)
//
// Each panel's library window queues every event and the demo never takes them out; the
// queue is bounded, so memory grows until it is full. The flatness check therefore starts
// from the sample taken once the driver has caused enough events to fill both queues.
#include "support/ChildProcess.hpp"
#include "support/ProcessWindow.hpp"

#include <windows.h>
#include <psapi.h>
#include <winternl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using zk::test::ChildProcess;

// The library's bound on each window's event queue (WindowImpl::maxQueuedEvents).
constexpr unsigned long long queueBound = 65536;

// What "flat" allows between the full-queue sample and the last one.
constexpr long long memoryToleranceBytes = 2LL * 1024 * 1024;
constexpr long long objectTolerance = 2;
constexpr long long handleTolerance = 2;

// Posted to one panel per batch; the demo has drained the batch when its marker is seen.
constexpr int roundsPerBatch = 200;
constexpr DWORD markerTimeoutMilliseconds = 30000;

// The demo draws only when it finds its queue empty, and a stream without pauses leaves
// it none: it drew its first frame after 136 s in one run, after 200 s in another, never
// in a third. That first frame has the OpenGL driver compile its shaders (4 MiB more
// private memory, 15 MiB of mapped code), a one-time step that then came after the
// reference sample. A pause after each batch lets the demo draw while the stream goes
// on, from the first batch.
constexpr DWORD drawingPauseMilliseconds = 10;

struct Sample
{
    double seconds;
    long long privateBytes;
    long long workingSetBytes;
    long long gdiObjects;
    long long userObjects;
    long long handles;
    unsigned long long eventsPerPanel;
};

// NOTE: Wine answers GetProcessHandleCount for another process with 0, but its process
// list carries each process's real handle count; that figure is taken when the call has none.
long long handleCountFromProcessList(DWORD processId)
{
    std::vector<unsigned char> buffer(1 << 20);
    ULONG needed = 0;
    if (NtQuerySystemInformation(SystemProcessInformation, buffer.data(), static_cast<ULONG>(buffer.size()),
                                 &needed) != 0)
        return 0;
    std::size_t offset = 0;
    for (;;)
    {
        const auto* entry = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(buffer.data() + offset);
        if (reinterpret_cast<ULONG_PTR>(entry->UniqueProcessId) == processId)
            return static_cast<long long>(entry->HandleCount);
        if (entry->NextEntryOffset == 0)
            return 0;
        offset += entry->NextEntryOffset;
    }
}

Sample takeSample(HANDLE process, double seconds, unsigned long long eventsPerPanel)
{
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof(memory);
    GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory));
    DWORD handles = 0;
    if (!GetProcessHandleCount(process, &handles) || handles == 0)
        handles = static_cast<DWORD>(handleCountFromProcessList(GetProcessId(process)));
    return Sample{seconds,
                  static_cast<long long>(memory.PrivateUsage),
                  static_cast<long long>(memory.WorkingSetSize),
                  static_cast<long long>(GetGuiResources(process, GR_GDIOBJECTS)),
                  static_cast<long long>(GetGuiResources(process, GR_USEROBJECTS)),
                  static_cast<long long>(handles),
                  eventsPerPanel};
}

void printHeader()
{
    std::printf("%9s %14s %16s %6s %6s %8s %14s  %s\n", "time[s]", "private[KiB]", "working set[KiB]", "GDI",
                "USER", "handles", "events/panel", "note");
}

void printSample(const Sample& sample, const char* note)
{
    std::printf("%9.1f %14lld %16lld %6lld %6lld %8lld %14llu  %s\n", sample.seconds, sample.privateBytes / 1024,
                sample.workingSetBytes / 1024, sample.gdiObjects, sample.userObjects, sample.handles,
                sample.eventsPerPanel, note);
    // The samples are for a person watching; a failed flush changes no result.
    (void)std::fflush(stdout);
}

struct DemoWindows
{
    HWND host = nullptr;
    HWND quit = nullptr;
    HWND left = nullptr;
    HWND right = nullptr;
};

// The host shows before its children exist: wait for the button and both panels.
DemoWindows waitForDemoWindows(const ChildProcess& demo)
{
    DemoWindows windows;
    windows.host = zk::test::waitForProcessWindow(demo, 30000, [&windows](HWND host) {
        if (zk::test::windowClassName(host) != "ZELK App")
            return false;
        windows.quit = GetWindow(host, GW_CHILD);
        windows.left = windows.quit ? GetWindow(windows.quit, GW_HWNDNEXT) : nullptr;
        windows.right = windows.left ? GetWindow(windows.left, GW_HWNDNEXT) : nullptr;
        return windows.right != nullptr;
    });
    return windows.host ? windows : DemoWindows();
}

// Feeds one panel at a time. Every message below makes at least one event in the
// panel's queue; a batch ends with a move holding the left button, on which the library
// captures the mouse for that panel. Seeing the capture there from outside proves that
// the demo has dispatched the whole batch, so the backlog never exceeds one batch and
// the events counted have really been queued. Between batches the demo draws.
class InputStream
{
public:
    InputStream(DWORD demoThread, HWND left, HWND right) : m_thread(demoThread), m_panels{left, right} {}

    bool sendBatch()
    {
        const HWND panel = m_panels[m_next];
        unsigned long long events = 0;
        for (int round = 0; round < roundsPerBatch; ++round)
            events += postRound(panel, round);
        m_events[m_next] += events;
        m_messages += events;
        m_next = 1 - m_next;
        if (!waitForCapture(panel, MK_LBUTTON))
            return false;
        Sleep(drawingPauseMilliseconds);
        return true;
    }

    // Lets the last panel's capture go, so that the demo ends as it would for a user.
    bool finish() { return waitForCapture(nullptr, 0); }

    // How often a marker had to be sent again (see waitForCapture).
    unsigned long long markersResent() const { return m_markersResent; }

    // The fewer of the two panels' counts: both queues hold at least this many.
    unsigned long long eventsPerPanel() const { return m_events[0] < m_events[1] ? m_events[0] : m_events[1]; }
    unsigned long long messages() const { return m_messages; }

private:
    unsigned long long postRound(HWND panel, int round)
    {
        const int x = 10 + (round * 7) % 280;
        const int y = 10 + (round * 13) % 380;
        POINT screen = {x, y};
        ClientToScreen(panel, &screen);
        const LPARAM key = 1 | (0x1E << 16); // 'A', one repeat, not held before
        const LPARAM keyUp = key | (LPARAM(1) << 30) | (LPARAM(1) << 31);
        const short wheel = (round % 2 == 0) ? WHEEL_DELTA : -WHEEL_DELTA;
        return post(panel, WM_MOUSEMOVE, 0, MAKELPARAM(x, y)) + post(panel, WM_LBUTTONDOWN, 0, MAKELPARAM(x, y)) +
               post(panel, WM_LBUTTONUP, 0, MAKELPARAM(x, y)) + post(panel, WM_RBUTTONDOWN, 0, MAKELPARAM(x, y)) +
               post(panel, WM_RBUTTONUP, 0, MAKELPARAM(x, y)) +
               post(panel, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(wheel)), MAKELPARAM(screen.x, screen.y)) +
               post(panel, WM_KEYDOWN, 'A', key) + post(panel, WM_CHAR, 'a', key) +
               post(panel, WM_KEYUP, 'A', keyUp);
    }

    // NOTE: a full posted-message queue refuses more; waiting a moment lets it drain.
    static unsigned long long post(HWND panel, UINT message, WPARAM wParam, LPARAM lParam)
    {
        for (int attempt = 0; attempt < 1000; ++attempt)
        {
            if (PostMessageA(panel, message, wParam, lParam))
                return 1;
            Sleep(1);
        }
        return 0;
    }

    // Posts the marker (a move holding `buttons`) and waits until the capture is where it
    // puts it. NOTE: under Wine a marker is now and then not seen (about one batch in
    // seventy in a 10-minute run on a loaded machine): the capture was let go again, or the
    // demo was slow, before the driver looked. One unseen for a second is sent again
    // (counted, and harmless: one more move); only a demo that answers none for half a
    // minute counts as stuck.
    bool waitForCapture(HWND expected, WPARAM buttons)
    {
        const HWND panel = expected ? expected : m_panels[1 - m_next];
        const DWORD start = GetTickCount();
        DWORD lastMarker = 0;
        while (GetTickCount() - start < markerTimeoutMilliseconds)
        {
            if (lastMarker == 0 || GetTickCount() - lastMarker >= 1000)
            {
                m_markersResent += lastMarker != 0 ? 1 : 0;
                m_messages += post(panel, WM_MOUSEMOVE, buttons, MAKELPARAM(150, 200));
                lastMarker = GetTickCount();
            }
            GUITHREADINFO info{};
            info.cbSize = sizeof(info);
            if (GetGUIThreadInfo(m_thread, &info) && info.hwndCapture == expected)
                return true;
            Sleep(1);
        }
        return false;
    }

    DWORD m_thread;
    HWND m_panels[2];
    unsigned long long m_events[2] = {0, 0};
    unsigned long long m_messages = 0;
    unsigned long long m_markersResent = 0;
    int m_next = 0;
};

double secondsSince(DWORD startTick)
{
    return static_cast<double>(GetTickCount() - startTick) / 1000.0;
}

bool withinTolerance(const char* what, long long first, long long last, long long tolerance)
{
    const long long growth = last - first;
    const bool flat = growth <= tolerance;
    std::printf("%-20s %14lld -> %14lld  growth %10lld (allowed %lld)  %s\n", what, first, last, growth, tolerance,
                flat ? "ok" : "GROWS");
    return flat;
}

// The working set is shown, not judged: besides private memory it counts the pages of
// mapped files (DLLs, the driver), which the system takes away and gives back as memory
// runs short elsewhere; on a busy machine it moved by 20 MiB in a minute while private
// memory stayed flat. Private memory is what a leak grows.
void reportGrowth(const char* what, long long first, long long last)
{
    std::printf("%-20s %14lld -> %14lld  growth %10lld  (shown only)\n", what, first, last, last - first);
}

bool isFlat(const Sample& first, const Sample& last)
{
    bool flat = withinTolerance("private bytes", first.privateBytes, last.privateBytes, memoryToleranceBytes);
    reportGrowth("working set bytes", first.workingSetBytes, last.workingSetBytes);
    flat = withinTolerance("GDI objects", first.gdiObjects, last.gdiObjects, objectTolerance) && flat;
    flat = withinTolerance("USER objects", first.userObjects, last.userObjects, objectTolerance) && flat;
    flat = withinTolerance("handles", first.handles, last.handles, handleTolerance) && flat;
    return flat;
}

bool quitDemo(ChildProcess& demo, HWND quitButton)
{
    PostMessageA(quitButton, BM_CLICK, 0, 0);
    DWORD code = 12345;
    if (!demo.waitForExit(60000, code))
    {
        std::printf("the demo did not end within a minute of Quit\n");
        return false;
    }
    const std::string errors = demo.standardError();
    std::printf("exit code %lu, standard error %s\n", code, errors.empty() ? "empty" : "NOT empty:");
    if (!errors.empty())
        std::printf("%s\n", errors.c_str());
    return code == 0 && errors.empty();
}

double minutesFromArguments(int argc, char** argv)
{
    if (argc < 2)
        return 10.0;
    char* end = nullptr;
    const double minutes = std::strtod(argv[1], &end);
    // Anything but a positive number of minutes gives the default.
    return end != argv[1] && minutes > 0.0 ? minutes : 10.0;
}

struct RunResult
{
    bool responsive;
    Sample full;
    Sample last;
};

// The queues must be full, and the allocator settled: a reference taken a minute in (a
// third of shorter runs) leaves out the one-time growth of the first queued events.
double warmUpSeconds(double minutes)
{
    return minutes >= 3.0 ? 60.0 : minutes * 20.0;
}

// Streams input until the time is up, sampling once the queues are full and the warm-up
// is over, and then at regular intervals.
RunResult streamInput(HANDLE process, InputStream& input, double minutes, DWORD startTick)
{
    const double interval = minutes >= 3.0 ? 60.0 : minutes * 6.0;
    const double end = minutes * 60.0;
    RunResult result{true, Sample{}, Sample{}};
    bool referenceTaken = false;
    double nextSample = interval;
    while (secondsSince(startTick) < end)
    {
        if (!input.sendBatch())
        {
            std::printf("the demo stopped taking messages\n");
            result.responsive = false;
            return result;
        }
        const double now = secondsSince(startTick);
        const bool full = input.eventsPerPanel() >= queueBound;
        if (!referenceTaken && full && now >= warmUpSeconds(minutes))
        {
            referenceTaken = true;
            result.full = takeSample(process, now, input.eventsPerPanel());
            printSample(result.full, "queues full, warmed up: the reference");
            nextSample = now + interval;
        }
        else if (now >= nextSample)
        {
            printSample(takeSample(process, now, input.eventsPerPanel()), full ? "" : "queues filling");
            nextSample += interval;
        }
    }
    result.responsive = input.finish();
    result.last = takeSample(process, secondsSince(startTick), input.eventsPerPanel());
    printSample(result.last, "end of the stream");
    if (!referenceTaken)
    {
        std::printf("the run was too short to fill the queues and warm up\n");
        result.responsive = false;
    }
    return result;
}
} // namespace

int main(int argc, char** argv)
{
    const double minutes = minutesFromArguments(argc, argv);
    ChildProcess demo;
    if (!demo.start("zk-demo.exe"))
    {
        std::printf("could not start zk-demo.exe\n");
        return 1;
    }
    const DemoWindows windows = waitForDemoWindows(demo);
    const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, demo.id());
    if (!windows.right || !process)
    {
        std::printf("the demo's window did not appear\n");
        return 1;
    }
    std::printf("feeding the demo for %.1f minutes\n", minutes);
    printHeader();
    const DWORD startTick = GetTickCount();
    const Sample first = takeSample(process, 0.0, 0);
    printSample(first, "start, queues empty");

    InputStream input(GetWindowThreadProcessId(windows.host, nullptr), windows.left, windows.right);
    const RunResult run = streamInput(process, input, minutes, startTick);
    std::printf("%llu messages in %.1f s (%.0f a second); working set grew by %lld KiB before the reference\n",
                input.messages(), run.last.seconds, static_cast<double>(input.messages()) / run.last.seconds,
                (run.full.workingSetBytes - first.workingSetBytes) / 1024);
    std::printf("markers sent again: %llu\n", input.markersResent());
    std::printf("(a column of zeros is a figure this system does not report for another process)\n");

    const bool flat = run.responsive && isFlat(run.full, run.last);
    const bool quit = run.responsive && quitDemo(demo, windows.quit);
    CloseHandle(process);
    std::printf("%s\n", flat && quit ? "long run passed" : "long run FAILED");
    return flat && quit ? 0 : 1;
}
