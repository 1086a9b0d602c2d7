/*
 * Fills the process-wide OpenGL pointers and flags by walking the tables of EntryPointTable.hpp.
 * The version text decides which core commands are looked up; those commands then serve to list
 * the extensions, whose flags in turn decide which extension commands are looked up. Aliases come
 * last, since they fill only the gaps that the earlier steps left. The steps share the global
 * pointers and flags, so their order in loadGlEntryPoints matters.
 */
#include "gl/GlLoader.hpp"

#include "gl/GlVersion.hpp"
#include "gl/EntryPointTable.hpp"

#include <cstring>

namespace zk::priv
{
namespace
{
constexpr GLenum GL_VERSION = 0x1F02;
constexpr GLenum GL_EXTENSIONS = 0x1F03;
constexpr GLenum GL_NUM_EXTENSIONS = 0x821D;

// Gives the minor number four decimal digits: 4.6 becomes 40006 and 3.0 becomes 30000. Codes
// compare in version order as long as minor stays at or below 9999, which readGlVersion ensures.
int versionCode(const GlVersion& version)
{
    return version.major * 10000 + version.minor;
}

bool hasAtLeast(const GlVersion& version, int major, int minor)
{
    // The minor numbers count only when the majors are equal: 3.0 includes 2.1 although 0 is less
    // than 1.
    return version.major > major || (version.major == major && version.minor >= minor);
}

void loadCoreVersions(const GlVersion& version, GlLoadFunction load, void* userData)
{
    for (const GlVersionEntryPoints& entry : glVersionTable)
    {
        *entry.flag = hasAtLeast(version, entry.major, entry.minor) ? 1 : 0;
        if (*entry.flag)
            loadEntryPoints(entry.entryPoints, load, userData);
    }
}

const char* text(const GLubyte* string)
{
    return reinterpret_cast<const char*>(string);
}

// Before 3.0 the extensions are one space-separated string.
bool findExtensionsInString()
{
    // A null answer is tolerated: hasExtensionToken then returns false for each name, and all the
    // flags become 0.
    const char* extensions = text(glGetString(GL_EXTENSIONS));
    for (const ExtensionEntryPoints& extension : glExtensionTable)
        *extension.flag = hasExtensionToken(extensions, extension.name) ? 1 : 0;
    return true;
}

// From 3.0 on the names are asked one by one. Every name is compared with the known
// extensions as it comes, so nothing has to be copied; the flags are written only once
// the list could be read.
bool findExtensionsByIndex()
{
    // Both pointers come from loadCoreVersions, which therefore has to run first.
    if (!glGetStringi || !glGetIntegerv)
        return false;
    // Starts at 0 so that a query that fails without writing ends in the empty-list exit below.
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    // Every context from 3.0 on has extensions: an empty list means a broken query.
    if (count <= 0)
        return false;

    bool present[glExtensionCount] = {};
    for (GLint index = 0; index < count; ++index)
    {
        const char* name = text(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(index)));
        if (!name)
            continue;
        // Matches are only ever added, so a name that the driver lists twice does no harm.
        for (std::size_t i = 0; i < glExtensionCount; ++i)
            present[i] = present[i] || std::strcmp(name, glExtensionTable[i].name) == 0;
    }
    for (std::size_t i = 0; i < glExtensionCount; ++i)
        *glExtensionTable[i].flag = present[i] ? 1 : 0;
    return true;
}

bool findExtensions(const GlVersion& version)
{
    // 2.1 gives 20001 and takes the string; 3.0 gives 30000 and takes the index, because core
    // profiles no longer answer glGetString for extensions.
    return versionCode(version) < 30000 ? findExtensionsInString() : findExtensionsByIndex();
}

void loadExtensions(GlLoadFunction load, void* userData)
{
    for (const ExtensionEntryPoints& extension : glExtensionTable)
    {
        if (*extension.flag)
            loadEntryPoints(extension.entryPoints, load, userData);
    }
}

GlFunctionPointer firstFound(const EntryPointList& group)
{
    for (std::size_t i = 0; i < group.count; ++i)
    {
        if (const GlFunctionPointer address = readEntryPoint(group.entries[i]))
            return address;
    }
    return nullptr;
}

// Fills null pointers only, so a command found under its own name keeps its address. If the first
// of two names is null and the second was found, the first takes the second's address; a group
// with nothing found stays null.
void resolveAliases()
{
    for (std::size_t g = 0; g < glAliasGroupCount; ++g)
    {
        const EntryPointList& group = glAliasGroups[g];
        const GlFunctionPointer found = firstFound(group);
        if (!found)
            continue;
        for (std::size_t i = 0; i < group.count; ++i)
        {
            if (!readEntryPoint(group.entries[i]))
                writeEntryPoint(group.entries[i], found);
        }
    }
}
} // namespace

GlFunctionPointer loadThroughLookup(void* userData, const char* name)
{
    return (*static_cast<GlLookupFunction*>(userData))(name);
}

int loadGlEntryPoints(GlLoadFunction load, void* userData)
{
    // Fetched ahead of the tables, because the version it reports decides which of them to load.
    glGetString = reinterpret_cast<decltype(glGetString)>(load(userData, "glGetString"));
    if (!glGetString)
        return 0;
    const char* versionString = text(glGetString(GL_VERSION));
    if (!versionString)
        return 0;

    const GlVersion version = readGlVersion(versionString);
    loadCoreVersions(version, load, userData);
    if (!findExtensions(version))
        return 0;
    loadExtensions(load, userData);
    resolveAliases();
    return versionCode(version);
}

void loadBaseEntryPoints(GlLoadFunction load, void* userData)
{
    for (const GlVersionEntryPoints& entry : glVersionTable)
    {
        if (entry.major == 1 && entry.minor <= 1)
            loadEntryPoints(entry.entryPoints, load, userData);
    }
}

bool hasExtensionToken(const char* extensionString, const char* name)
{
    if (!extensionString || !name || *name == '\0')
        return false;
    const std::size_t length = std::strlen(name);
    // A hit inside a longer name does not end the search: for "GL_EXT_texture" in
    // "GL_EXT_texture3D GL_EXT_texture" the first hit is followed by '3', the second by the
    // terminator. Resuming after the whole hit skips no token, since a name without spaces cannot
    // have a token starting inside it.
    for (const char* match = std::strstr(extensionString, name); match; match = std::strstr(match + length, name))
    {
        // The test for the start of the string comes first, so match[-1] is never read before the
        // buffer.
        const bool startsToken = match == extensionString || match[-1] == ' ';
        const bool endsToken = match[length] == ' ' || match[length] == '\0';
        if (startsToken && endsToken)
            return true;
    }
    return false;
}
} // namespace zk::priv
