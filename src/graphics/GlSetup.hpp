#pragma once
// The graphics layer's one-time OpenGL set-up and the probe of framebuffer objects.

#include <zk/Mutex.hpp>

namespace zk::priv
{
/// The cached answer to whether an optional driver feature exists.
struct FeatureProbe
{
    Mutex mutex;
    bool probed = false;
    bool available = false;
};

/// The probe's answer, computed by `test` on the first call (inside a ContextGuard,
/// after ensureGlLoaded) and kept for the rest of the process, whichever context later
/// callers have current.
bool probeOnce(FeatureProbe& probe, bool (*test)());

/// Loads every GL entry point and extension flag the first time it is called, with a
/// context current on the calling thread, and warns when the driver predates OpenGL
/// 1.1. Later calls do nothing. The first call must not race another one.
void ensureGlLoaded();

/// The version check of ensureGlLoaded on its own, through the loaded entry points:
/// two lines on err when the current context is older than OpenGL 1.1; silent when
/// the driver has no version text at all.
void warnIfBelowOpenGl11();

/// Whether the driver has framebuffer objects (GL_EXT_framebuffer_object).
bool isFramebufferAvailable();
} // namespace zk::priv
