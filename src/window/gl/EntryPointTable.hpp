#pragma once
// The shape of the generated loader tables (GlFunctions.cpp, WglFunctions.cpp): which
// commands belong to which core version or extension, and which commands are aliases
// of one another. The loaders walk these tables instead of naming each command.

#include "gl/GlFunctions.hpp"
#include "gl/GlLoader.hpp"

#include <cstddef>
#include <cstring>

namespace zk::priv
{
/// One process-wide function pointer, found by its command's name. `pointer` is the
/// address of the pointer variable itself; read and write it with the helpers below.
struct EntryPoint
{
    const char* name;
    void* pointer;
};

struct EntryPointList
{
    const EntryPoint* entries;
    std::size_t count;
};

template <std::size_t N>
constexpr EntryPointList listOf(const EntryPoint (&entries)[N])
{
    return {entries, N};
}

/// The commands that a core version adds, and the flag that says the version exists.
struct GlVersionEntryPoints
{
    int major;
    int minor;
    int* flag;
    EntryPointList entryPoints;
};

/// The commands that an extension brings, and the flag that says it is present.
struct ExtensionEntryPoints
{
    const char* name;
    int* flag;
    EntryPointList entryPoints;
};

// Every command has its own pointer type, so the tables cannot hold them typed. The
// bits of any function pointer are copied as they are, which is what a cast between
// function pointer types does too, without reading one type through another.
inline GlFunctionPointer readEntryPoint(const EntryPoint& entry)
{
    GlFunctionPointer address;
    std::memcpy(&address, entry.pointer, sizeof(address));
    return address;
}

inline void writeEntryPoint(const EntryPoint& entry, GlFunctionPointer address)
{
    std::memcpy(entry.pointer, &address, sizeof(address));
}

/// Looks every command of `list` up through `load`; one not found becomes null.
inline void loadEntryPoints(const EntryPointList& list, GlLoadFunction load, void* userData)
{
    for (std::size_t i = 0; i < list.count; ++i)
        writeEntryPoint(list.entries[i], load(userData, list.entries[i].name));
}

/// Core versions from 1.0 to 4.6, in ascending order.
constexpr std::size_t glVersionCount = 19;
extern const GlVersionEntryPoints glVersionTable[glVersionCount];

/// The GL extensions, in the order in which they are tested.
constexpr std::size_t glExtensionCount = 85;
extern const ExtensionEntryPoints glExtensionTable[glExtensionCount];

/// Each group lists commands that the registry declares aliases of one another; the
/// first is the name the others alias to.
extern const EntryPointList glAliasGroups[];
extern const std::size_t glAliasGroupCount;

/// The WGL extensions (Windows only), in the order in which they are tested.
constexpr std::size_t wglExtensionCount = 10;
extern const ExtensionEntryPoints wglExtensionTable[wglExtensionCount];
} // namespace zk::priv
