#pragma once

#include <windows.h>

namespace zk::demo
{
/// What the host window drives on its two panels. The host calls the four moments in
/// order: setUp once, frame on every idle pass, close before it destroys its windows,
/// destroy after it has unregistered its window class.
class DemoScene
{
public:
    virtual ~DemoScene() = default;

    /// Takes over the two child panels. false ends the program with exit code 1.
    virtual bool setUp(HWND leftPanel, HWND rightPanel) = 0;

    /// Draws one frame; seconds is the time since the loop started.
    virtual void frame(float seconds) = 0;

    /// Lets go of the panels while they still exist.
    virtual void close() = 0;

    /// Releases everything else the scene holds.
    virtual void destroy() = 0;
};
} // namespace zk::demo
