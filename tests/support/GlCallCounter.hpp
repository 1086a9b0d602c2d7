#pragma once
// Counts the OpenGL calls the library makes, by swapping its entry-point pointers
// (plain process-wide function pointers) for counting forwarders while installed. For
// the tests and the benchmarks: what reached OpenGL, seen from OpenGL's side.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zk::test
{
class GlCallCounter
{
public:
    /// Replaces the loaded pointers; the library must have loaded them already.
    GlCallCounter();
    /// Puts the real pointers back.
    ~GlCallCounter();
    GlCallCounter(const GlCallCounter&) = delete;
    GlCallCounter& operator=(const GlCallCounter&) = delete;

    void reset();
    std::uint64_t total() const;
    /// The functions called since the last reset, with their counts.
    std::vector<std::pair<std::string, std::uint64_t>> calls() const;
    /// How often `name` was called since the last reset.
    std::uint64_t count(const std::string& name) const;
};
} // namespace zk::test
