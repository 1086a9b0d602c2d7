#pragma once
// Build configuration shared by every public header: fixed-size integer names and the
// markers that export the library's symbols from a DLL build.

#include <cstdint>

/// Every public name of the library; platform classes live in zk::priv.
namespace zk
{
using Int8 = std::int8_t;     ///< 8-bit signed integer
using Uint8 = std::uint8_t;   ///< 8-bit unsigned integer
using Int16 = std::int16_t;   ///< 16-bit signed integer
using Uint16 = std::uint16_t; ///< 16-bit unsigned integer
using Int32 = std::int32_t;   ///< 32-bit signed integer
using Uint32 = std::uint32_t; ///< 32-bit unsigned integer
using Int64 = std::int64_t;   ///< 64-bit signed integer
using Uint64 = std::uint64_t; ///< 64-bit unsigned integer
} // namespace zk

#if defined(ZK_STATIC) || !defined(_WIN32)
#define ZK_API_EXPORT
#define ZK_API_IMPORT
#else
#define ZK_API_EXPORT __declspec(dllexport)
#define ZK_API_IMPORT __declspec(dllimport)
#endif

#ifdef ZK_SYSTEM_EXPORTS
#define ZK_SYSTEM_API ZK_API_EXPORT
#else
#define ZK_SYSTEM_API ZK_API_IMPORT
#endif

#ifdef ZK_WINDOW_EXPORTS
#define ZK_WINDOW_API ZK_API_EXPORT
#else
#define ZK_WINDOW_API ZK_API_IMPORT
#endif

#ifdef ZK_GRAPHICS_EXPORTS
#define ZK_GRAPHICS_API ZK_API_EXPORT
#else
#define ZK_GRAPHICS_API ZK_API_IMPORT
#endif
