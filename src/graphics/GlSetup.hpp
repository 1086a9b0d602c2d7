#pragma once
// The graphics layer's one-time OpenGL set-up and the probe of framebuffer objects.

#include <atomic>

namespace zk::priv
{
/// The cached answer to whether an optional driver feature exists.
struct FeatureProbe
{
    enum Answer
    {
        Unknown,
        Absent,
        Present
    };
    std::atomic<int> answer{Unknown};
};

/// The probe's answer, computed by `test` (inside a ContextGuard, after ensureGlLoaded)
/// until one answer is kept, which is then the answer for the rest of the process,
/// whichever context later callers have current. Computed without a lock of its own:
/// the guard may borrow the shared context, and nothing inside a borrow may wait for a
/// lock that a thread waiting for the borrow holds.
bool probeOnce(FeatureProbe& probe, bool (*test)());

/// Loads every GL entry point and extension flag the first time it is called, with a
/// context current on the calling thread, and warns when the driver predates OpenGL
/// 1.1. Threads that call it meanwhile wait until the loading is done; later calls do
/// nothing.
void ensureGlLoaded();

/// The version check of ensureGlLoaded on its own, through the loaded entry points:
/// two lines on err when the current context is older than OpenGL 1.1; silent when
/// the driver has no version text at all.
void warnIfBelowOpenGl11();

/// Whether the driver has framebuffer objects, from GL_EXT_framebuffer_object or core.
bool isFramebufferAvailable();
} // namespace zk::priv
