#pragma once
// What a freshly created context really provides, read from the driver; the comparison
// of that with what was asked for; and the shared context's extension names. The GL
// functions come in as a table so that a driver can be stood in for.

#include <zk/ContextSettings.hpp>

#include "gl/GlLoader.hpp"

#include <string>
#include <vector>

namespace zk::priv
{
/// The few GL functions that reading a context's settings needs, looked up by name.
struct GlQueries
{
    void(ZK_APIENTRY* getIntegerv)(GLenum name, GLint* value) = nullptr;
    GLenum(ZK_APIENTRY* getError)() = nullptr;
    const GLubyte*(ZK_APIENTRY* getString)(GLenum name) = nullptr;
    void(ZK_APIENTRY* enable)(GLenum capability) = nullptr;
    GLboolean(ZK_APIENTRY* isEnabled)(GLenum capability) = nullptr;
    /// Optional: drivers before OpenGL 3.0 have none.
    const GLubyte*(ZK_APIENTRY* getStringi)(GLenum name, GLuint index) = nullptr;
};

GlQueries lookUpQueries(GlLookupFunction lookup);

/// Fills version and profile flags of `settings` from the current context, and keeps
/// multisampling and sRGB only where both `requested` and the pixel format have them
/// (switching them on). Reports on err what it cannot read.
void readDriverSettings(const GlQueries& gl, const ContextSettings& requested, ContextSettings& settings);

/// Whether `created` lacks anything of `requested`. Profile flags must be equal; a
/// higher version or more bits than asked are no shortfall.
bool fallsShort(const ContextSettings& requested, const ContextSettings& created);

/// One line of the mismatch report, without its line end: `label` then the settings.
std::string describeSettings(const char* label, const ContextSettings& settings);

/// Writes to err the warning about the system's software renderer, when that is the
/// current driver, and the three-line report when `created` falls short of `requested`.
void reportSettingsMismatch(const GlQueries& gl, const ContextSettings& requested, const ContextSettings& created);

/// The extension names of the current context, in the driver's order.
std::vector<std::string> readExtensionNames(const GlQueries& gl);
} // namespace zk::priv
