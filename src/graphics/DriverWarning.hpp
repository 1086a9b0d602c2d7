#pragma once
// Warnings about what the driver lacks. Each is written at most once per process,
// however many targets and textures, on however many threads, run into it.

#include <atomic>
#include <initializer_list>

namespace zk::priv
{
/// The last line of the warnings about a driver that lacks a feature.
extern const char* const hardwareAccelerationHint;

/// Writes each of `lines` to err as a line of its own, unless `written` is set already;
/// sets it. Of threads that call it at once with the same flag, one writes.
void warnOnce(std::atomic<bool>& written, std::initializer_list<const char*> lines);
} // namespace zk::priv
