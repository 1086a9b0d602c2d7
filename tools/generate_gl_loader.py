#!/usr/bin/env python3
"""Writes the OpenGL and WGL entry-point tables of src/window/gl/ from the Khronos XML
registries (gl.xml and wgl.xml; Debian's khronos-api package installs them).

    python3 tools/generate_gl_loader.py            rewrite the generated files
    python3 tools/generate_gl_loader.py --check    only compare them with the registry

The output depends on nothing but the registry files, so a second run gives the same
bytes. --check exits with 0 when the committed files are up to date, 1 when they differ
and 77 (ctest's skip code) when the registry cannot be found.

What is generated: one function pointer per command of desktop OpenGL 1.0 to 4.6 in the
compatibility profile and of the extensions below, one flag per core version and per
extension, the tables that tell the hand-written loader which commands belong to which
version or extension, and the groups of commands that the registry declares aliases of
one another. The same for the WGL extensions that context creation uses.
"""

import argparse
import os
import re
import sys
import xml.etree.ElementTree as ET

SKIP_EXIT_CODE = 77
DEFAULT_REGISTRY_DIR = "/usr/share/khronos-api"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUTPUT_DIR = os.path.join(ROOT, "src", "window", "gl")

# In the order in which the loader tests them.
GL_EXTENSIONS = [
    "GL_ARB_ES2_compatibility", "GL_ARB_ES3_1_compatibility", "GL_ARB_base_instance",
    "GL_ARB_blend_func_extended", "GL_ARB_buffer_storage", "GL_ARB_clear_buffer_object",
    "GL_ARB_clear_texture", "GL_ARB_clip_control", "GL_ARB_compute_shader",
    "GL_ARB_copy_buffer", "GL_ARB_copy_image", "GL_ARB_direct_state_access",
    "GL_ARB_draw_elements_base_vertex", "GL_ARB_draw_indirect", "GL_ARB_fragment_program",
    "GL_ARB_fragment_shader", "GL_ARB_framebuffer_no_attachments", "GL_ARB_framebuffer_object",
    "GL_ARB_geometry_shader4", "GL_ARB_get_program_binary", "GL_ARB_get_texture_sub_image",
    "GL_ARB_gpu_shader_fp64", "GL_ARB_imaging", "GL_ARB_internalformat_query",
    "GL_ARB_internalformat_query2", "GL_ARB_invalidate_subdata", "GL_ARB_map_buffer_range",
    "GL_ARB_multi_bind", "GL_ARB_multi_draw_indirect", "GL_ARB_multitexture",
    "GL_ARB_polygon_offset_clamp", "GL_ARB_program_interface_query", "GL_ARB_provoking_vertex",
    "GL_ARB_sampler_objects", "GL_ARB_separate_shader_objects", "GL_ARB_shader_atomic_counters",
    "GL_ARB_shader_image_load_store", "GL_ARB_shader_objects",
    "GL_ARB_shader_storage_buffer_object", "GL_ARB_shader_subroutine",
    "GL_ARB_shading_language_100", "GL_ARB_sync", "GL_ARB_tessellation_shader",
    "GL_ARB_texture_barrier", "GL_ARB_texture_buffer_range", "GL_ARB_texture_multisample",
    "GL_ARB_texture_non_power_of_two", "GL_ARB_texture_storage",
    "GL_ARB_texture_storage_multisample", "GL_ARB_texture_view", "GL_ARB_timer_query",
    "GL_ARB_transform_feedback2", "GL_ARB_transform_feedback3",
    "GL_ARB_transform_feedback_instanced", "GL_ARB_uniform_buffer_object",
    "GL_ARB_vertex_array_object", "GL_ARB_vertex_attrib_64bit", "GL_ARB_vertex_attrib_binding",
    "GL_ARB_vertex_buffer_object", "GL_ARB_vertex_program", "GL_ARB_vertex_shader",
    "GL_ARB_vertex_type_2_10_10_10_rev", "GL_ARB_viewport_array",
    "GL_EXT_blend_equation_separate", "GL_EXT_blend_func_separate", "GL_EXT_blend_minmax",
    "GL_EXT_blend_subtract", "GL_EXT_copy_texture", "GL_EXT_framebuffer_blit",
    "GL_EXT_framebuffer_multisample", "GL_EXT_framebuffer_object", "GL_EXT_geometry_shader4",
    "GL_EXT_packed_depth_stencil", "GL_EXT_subtexture", "GL_EXT_texture_array",
    "GL_EXT_texture_object", "GL_EXT_texture_sRGB", "GL_EXT_vertex_array",
    "GL_INGR_blend_func_separate", "GL_KHR_debug", "GL_KHR_robustness",
    "GL_NV_geometry_program4", "GL_NV_vertex_program", "GL_OES_single_precision",
    "GL_SGIS_texture_edge_clamp",
]
GL_EXTENSION_COUNT = 85

GL_VERSIONS = ["1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "2.0", "2.1", "3.0", "3.1", "3.2",
               "3.3", "4.0", "4.1", "4.2", "4.3", "4.4", "4.5", "4.6"]

# In the order in which the WGL loader tests them.
WGL_EXTENSIONS = [
    "WGL_ARB_create_context", "WGL_ARB_create_context_profile", "WGL_ARB_extensions_string",
    "WGL_ARB_framebuffer_sRGB", "WGL_ARB_multisample", "WGL_ARB_pbuffer",
    "WGL_ARB_pixel_format", "WGL_EXT_extensions_string", "WGL_EXT_framebuffer_sRGB",
    "WGL_EXT_swap_control",
]

API = "gl"
PROFILE = "compatibility"

# The GL types, written out so that no system OpenGL header is needed. Sizes and
# signedness follow the registry's platform header; the pointer-sized integers are
# `long` on 32-bit Windows, as the platform's own headers and drivers declare them.
GL_TYPES = """\
typedef unsigned int GLenum;
typedef unsigned char GLboolean;
typedef unsigned int GLbitfield;
typedef void GLvoid;
typedef signed char GLbyte;
typedef unsigned char GLubyte;
typedef short GLshort;
typedef unsigned short GLushort;
typedef int GLint;
typedef unsigned int GLuint;
typedef int GLsizei;
typedef float GLfloat;
typedef float GLclampf;
typedef double GLdouble;
typedef double GLclampd;
typedef char GLchar;
typedef char GLcharARB;
#if defined(__APPLE__)
typedef void* GLhandleARB;
#else
typedef unsigned int GLhandleARB;
#endif
typedef unsigned short GLhalf;
typedef std::int32_t GLfixed;
#if defined(_WIN64)
typedef signed long long int GLintptr;
typedef signed long long int GLsizeiptr;
#else
typedef signed long int GLintptr;
typedef signed long int GLsizeiptr;
#endif
typedef GLintptr GLintptrARB;
typedef GLsizeiptr GLsizeiptrARB;
typedef std::int64_t GLint64;
typedef std::int64_t GLint64EXT;
typedef std::uint64_t GLuint64;
typedef std::uint64_t GLuint64EXT;
struct GlSyncObject;
typedef GlSyncObject* GLsync;
typedef void(ZK_APIENTRY* GLDEBUGPROC)(GLenum source, GLenum type, GLuint id, GLenum severity,
                                       GLsizei length, const GLchar* message, const void* userParam);
"""
GL_TYPE_NAMES = set(re.findall(r"\b(GL\w+)(?:;|\))", GL_TYPES))

# Types of the WGL commands: the Windows ones come from <windows.h>.
WINDOWS_TYPE_NAMES = {"BOOL", "FLOAT", "HDC", "HGLRC", "INT", "UINT", "LPCSTR"}
WGL_TYPE_NAMES = WINDOWS_TYPE_NAMES | {"HPBUFFERARB"}

# Macros of <windows.h> that would swallow a parameter of the same name.
WINDOWS_MACRO_NAMES = {"near", "far", "small", "hyper", "pascal", "cdecl", "interface"}

GENERATED_NOTE = (
    "// Generated by tools/generate_gl_loader.py from the Khronos registry ({registry}); do not edit.\n"
    "// Regenerate with: python3 tools/generate_gl_loader.py\n"
)


class RegistryError(Exception):
    pass


class Command:
    def __init__(self, name, return_type, params, alias, types):
        self.name = name
        self.return_type = return_type
        self.params = params  # list of (type, name)
        self.alias = alias
        self.types = types  # type names the declaration uses

    def pointer_declaration(self, convention):
        params = ", ".join(f"{t} {n}" for t, n in self.params)
        return f"{self.return_type}({convention}* {self.name})({params})"


def c_type(text):
    """Spells a registry type the way this project writes C++: `const GLchar* const*`."""
    text = " ".join(text.split())
    text = text.replace(" *", "*")
    return re.sub(r"\*(?=[^*\s])", "* ", text)


def text_before_name(element):
    """The text of a proto or param element up to its <name>, and the type names in it."""
    parts = [element.text or ""]
    types = []
    for child in element:
        if child.tag == "name":
            if child.tail and child.tail.strip():
                raise RegistryError(f"unexpected text after {child.text}")
            break
        if child.tag == "ptype":
            types.append(child.text)
        parts.append((child.text or "") + (child.tail or ""))
    return c_type("".join(parts)), types


def read_commands(root):
    commands = {}
    for element in root.find("commands"):
        proto = element.find("proto")
        name = proto.find("name").text
        return_type, types = text_before_name(proto)
        params = []
        for param in element.findall("param"):
            param_type, param_types = text_before_name(param)
            param_name = param.find("name").text
            if param_name in WINDOWS_MACRO_NAMES:
                raise RegistryError(f"{name}: parameter name {param_name} is a Windows macro")
            params.append((param_type, param_name))
            types += param_types
        alias = element.find("alias")
        commands[name] = Command(name, return_type, params,
                                 alias.get("name") if alias is not None else None, types)
    return commands


def applies(require):
    return require.get("api") in (None, API) and require.get("profile") in (None, PROFILE)


def required_commands(element):
    names = []
    for require in element.findall("require"):
        if applies(require):
            for command in require.findall("command"):
                if command.get("name") not in names:
                    names.append(command.get("name"))
    return names


def read_gl_versions(root):
    features = {f.get("number"): f for f in root.findall("feature") if f.get("api") == API}
    missing = [v for v in GL_VERSIONS if v not in features]
    if missing:
        raise RegistryError(f"gl.xml lacks the versions {missing}")
    # The compatibility profile keeps everything: the <remove> blocks only concern core.
    return [(v, required_commands(features[v])) for v in GL_VERSIONS]


def read_extensions(root, wanted):
    found = {e.get("name"): e for e in root.find("extensions")}
    missing = [name for name in wanted if name not in found]
    if missing:
        raise RegistryError(f"the registry lacks the extensions {missing}")
    return [(name, required_commands(found[name])) for name in wanted]


def alias_groups(commands, selected):
    """Groups of selected commands that the registry declares aliases of one another;
    each group starts with the name the others alias to, the rest follow by name."""
    parent = {name: name for name in selected}

    def find(name):
        while parent[name] != name:
            name = parent[name]
        return name

    for name in selected:
        alias = commands[name].alias
        if alias in parent:
            parent[find(name)] = find(alias)
    groups = {}
    for name in selected:
        groups.setdefault(find(name), []).append(name)
    result = []
    for root_name, members in groups.items():
        if len(members) > 1:
            result.append([root_name] + sorted(m for m in members if m != root_name))
    return sorted(result)


def flag_name(prefix, extension):
    return prefix + extension.split("_", 1)[1]


def version_flag(version):
    return "GLFLAG_VERSION_" + version.replace(".", "_")


def check_types(commands, names, known, registry):
    for name in names:
        unknown = [t for t in commands[name].types if t not in known]
        if unknown:
            raise RegistryError(f"{registry}: {name} uses types without a declaration: {unknown}")


def entry_array(array_name, names):
    lines = [f"const EntryPoint {array_name}[] = {{"]
    lines += [f'    {{"{name}", &{name}}},' for name in names]
    lines.append("};")
    return lines


def entry_list(array_name, names):
    return f"listOf({array_name})" if names else "{}"


def generate_gl(gl_root):
    commands = read_commands(gl_root)
    versions = read_gl_versions(gl_root)
    extensions = read_extensions(gl_root, GL_EXTENSIONS)
    if len(GL_EXTENSIONS) != GL_EXTENSION_COUNT or sorted(set(GL_EXTENSIONS)) != sorted(GL_EXTENSIONS):
        raise RegistryError("the extension list must hold 85 distinct names")
    selected = sorted({n for _, names in versions + extensions for n in names})
    check_types(commands, selected, GL_TYPE_NAMES, "gl.xml")
    groups = alias_groups(commands, selected)
    note = GENERATED_NOTE.format(registry="gl.xml")

    header = [note.rstrip("\n"), """\
//
// Every command of desktop OpenGL 1.0 to 4.6 (compatibility profile) and of the
// extensions the library knows, as one process-wide function pointer named after the
// command, plus one flag per core version and per extension. All start null or 0 and
// are filled by loadGlEntryPoints (GlLoader.hpp) while a context is current. Test the
// flag of a version or extension (and, where it matters, the pointer) before a call.

#pragma once

#include <zk/Config.hpp>

#include <cstdint>

// The calling convention of OpenGL entry points. On 32-bit Windows it is stdcall: a
// call through a pointer declared otherwise corrupts the stack at run time.
#if defined(_WIN32)
#define ZK_APIENTRY __stdcall
#else
#define ZK_APIENTRY
#endif

namespace zk::priv
{"""]
    header.append(GL_TYPES.rstrip("\n"))
    header.append("""
/// The address of any GL or WGL command in one type, as lookups return it. Cast it to
/// the command's own pointer type before calling.
using GlFunctionPointer = void(ZK_APIENTRY*)();

// The window module's DLL exports the pointers and flags, so that the graphics module
// shares the one process-wide set.""")
    header += [f"ZK_WINDOW_API extern int {version_flag(v)};" for v, _ in versions]
    header.append("")
    header += [f"ZK_WINDOW_API extern int {flag_name('GLFLAG_', e)};" for e, _ in extensions]
    header.append("")
    header += [f"ZK_WINDOW_API extern {commands[n].pointer_declaration('ZK_APIENTRY')};" for n in selected]
    header.append("} // namespace zk::priv")

    source = [note + """
#include "window/gl/GlFunctions.hpp"

#include "window/gl/EntryPointTable.hpp"

#include <iterator>

namespace zk::priv
{"""]
    source += [f"int {version_flag(v)} = 0;" for v, _ in versions]
    source.append("")
    source += [f"int {flag_name('GLFLAG_', e)} = 0;" for e, _ in extensions]
    source.append("")
    source += [f"decltype({n}) {n} = nullptr;" for n in selected]
    source += ["", "namespace", "{"]
    for v, names in versions:
        if names:
            source += entry_array("version" + v.replace(".", "_"), names) + [""]
    for e, names in extensions:
        if names:
            source += entry_array("extension" + e.split("_", 1)[1], names) + [""]
    for index, members in enumerate(groups):
        source += entry_array(f"alias{index}", members) + [""]
    if source[-1] == "":
        source.pop()
    source += ["} // namespace", "", "const GlVersionEntryPoints glVersionTable[] = {"]
    for v, names in versions:
        major, minor = v.split(".")
        source.append(f"    {{{major}, {minor}, &{version_flag(v)}, "
                      f"{entry_list('version' + v.replace('.', '_'), names)}}},")
    source += ["};", "static_assert(std::size(glVersionTable) == glVersionCount);", "",
               "const ExtensionEntryPoints glExtensionTable[] = {"]
    for e, names in extensions:
        source.append(f'    {{"{e}", &{flag_name("GLFLAG_", e)}, '
                      f'{entry_list("extension" + e.split("_", 1)[1], names)}}},')
    source += ["};", "static_assert(std::size(glExtensionTable) == glExtensionCount);", "",
               "const EntryPointList glAliasGroups[] = {"]
    source += [f"    listOf(alias{index})," for index in range(len(groups))]
    source += ["};", "const std::size_t glAliasGroupCount = std::size(glAliasGroups);",
               "} // namespace zk::priv"]
    return "\n".join(header) + "\n", "\n".join(source) + "\n"


def generate_wgl(wgl_root):
    commands = read_commands(wgl_root)
    extensions = read_extensions(wgl_root, WGL_EXTENSIONS)
    selected = sorted({n for _, names in extensions for n in names})
    check_types(commands, selected, WGL_TYPE_NAMES, "wgl.xml")
    note = GENERATED_NOTE.format(registry="wgl.xml")

    header = [note.rstrip("\n"), """\
//
// The WGL extensions that context creation relies on: one flag each (plus
// WGLFLAG_VERSION_1_0, set when an extension-string query exists) and the entry points
// they bring. All start null or 0 and are filled by loadWglEntryPoints (WglLoader.hpp).

#pragma once

#include <windows.h>

namespace zk::priv
{
DECLARE_HANDLE(HPBUFFERARB);

extern int WGLFLAG_VERSION_1_0;"""]
    header += [f"extern int {flag_name('WGLFLAG_', e)};" for e, _ in extensions]
    header.append("")
    header += [f"extern {commands[n].pointer_declaration('WINAPI')};" for n in selected]
    header.append("} // namespace zk::priv")

    source = [note + """
#include "window/gl/WglFunctions.hpp"

#include "window/gl/EntryPointTable.hpp"

#include <iterator>

namespace zk::priv
{
int WGLFLAG_VERSION_1_0 = 0;"""]
    source += [f"int {flag_name('WGLFLAG_', e)} = 0;" for e, _ in extensions]
    source.append("")
    source += [f"decltype({n}) {n} = nullptr;" for n in selected]
    source += ["", "namespace", "{"]
    for e, names in extensions:
        if names:
            source += entry_array("extension" + e.split("_", 1)[1], names) + [""]
    if source[-1] == "":
        source.pop()
    source += ["} // namespace", "", "const ExtensionEntryPoints wglExtensionTable[] = {"]
    for e, names in extensions:
        source.append(f'    {{"{e}", &{flag_name("WGLFLAG_", e)}, '
                      f'{entry_list("extension" + e.split("_", 1)[1], names)}}},')
    source += ["};", "static_assert(std::size(wglExtensionTable) == wglExtensionCount);",
               "} // namespace zk::priv"]
    return "\n".join(header) + "\n", "\n".join(source) + "\n"


def generate(registry_dir):
    gl_root = ET.parse(os.path.join(registry_dir, "gl.xml")).getroot()
    wgl_root = ET.parse(os.path.join(registry_dir, "wgl.xml")).getroot()
    gl_header, gl_source = generate_gl(gl_root)
    wgl_header, wgl_source = generate_wgl(wgl_root)
    return {
        "GlFunctions.hpp": gl_header,
        "GlFunctions.cpp": gl_source,
        "WglFunctions.hpp": wgl_header,
        "WglFunctions.cpp": wgl_source,
    }


def read_bytes(path):
    try:
        with open(path, "rb") as file:
            return file.read()
    except OSError:
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="compare the committed files with the registry instead of writing")
    parser.add_argument("--registry", default=DEFAULT_REGISTRY_DIR,
                        help="folder holding gl.xml and wgl.xml (default: %(default)s)")
    parser.add_argument("--output", default=OUTPUT_DIR, help="folder of the generated files")
    args = parser.parse_args()

    for name in ("gl.xml", "wgl.xml"):
        if not os.path.isfile(os.path.join(args.registry, name)):
            print(f"{name} not found in {args.registry}: install khronos-api", file=sys.stderr)
            return SKIP_EXIT_CODE
    try:
        files = generate(args.registry)
    except RegistryError as error:
        print(f"registry not usable: {error}", file=sys.stderr)
        return 1

    stale = []
    for name, text in files.items():
        path = os.path.join(args.output, name)
        data = text.encode("utf-8")
        if read_bytes(path) == data:
            continue
        stale.append(name)
        if not args.check:
            with open(path, "wb") as file:
                file.write(data)
    if args.check and stale:
        print("out of date with the registry: " + ", ".join(stale), file=sys.stderr)
        print("regenerate with: python3 tools/generate_gl_loader.py", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
