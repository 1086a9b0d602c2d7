/*
 * Writes a group of warning lines once per flag.
 */
#include "DriverWarning.hpp"

#include <zk/Err.hpp>

#include <ostream>

namespace zk::priv
{
const char* const hardwareAccelerationHint = "Ensure that hardware acceleration is enabled if available";

void warnOnce(std::atomic<bool>& written, std::initializer_list<const char*> lines)
{
    // exchange reads and sets in one step, so two threads cannot both see false.
    if (written.exchange(true))
        return;
    for (const char* line : lines)
        err() << line << std::endl;
}
} // namespace zk::priv
