#pragma once
// What the fuzz targets share: err() kept quiet, and a check that stops the run.

#include <zk/Err.hpp>

#include <cstdlib>
#include <sstream>

namespace zk::test
{
/// The failure lines would flood the fuzzer's own output: err() writes into `sink`,
/// which each input empties again.
struct QuietErr
{
    QuietErr() { zk::err().rdbuf(sink.rdbuf()); }
    std::ostringstream sink;
};

/// A broken promise of the code under test stops the run, as a sanitizer report does.
inline void check(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace zk::test
