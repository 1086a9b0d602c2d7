#pragma once
// The reasons for a failed load or save that more than one step of image loading and
// saving gives, in stb_image's own words, so that every reason reads alike.

namespace zk::priv
{
inline constexpr const char* outOfMemoryReason = "Out of memory";
inline constexpr const char* unableToOpenReason = "Unable to open file";
} // namespace zk::priv
