#pragma once

#include "DemoScene.hpp"

namespace zk::demo
{
/// Runs the demonstration's host: registers "ZELK App", opens the "ZELK Win32" window
/// with its Quit button and two panels, hands the panels to the scene and runs the
/// message loop until the window is closed or Quit is pressed.
/// Returns the program's exit code: 0 after a normal quit, 1 if the scene could not be
/// set up (the host window is then left as it is).
int runDemoHost(DemoScene& scene);
} // namespace zk::demo
