#pragma once
// A blend mode as OpenGL state, degrading to what the driver's extensions allow.

#include <zk/BlendMode.hpp>

#include "gl/GlFunctions.hpp"

namespace zk::priv
{
/// The GL factor; an unknown value writes a line to err and gives GL_ZERO.
GLenum blendFactorToGl(BlendMode::Factor factor);

/// The GL equation when the driver has it; otherwise GL_FUNC_ADD, with a warning the
/// first time in the process.
GLenum blendEquationToGl(BlendMode::Equation equation);

/// Sets the blend function and equation of the current context (entry points loaded).
void applyBlendMode(const BlendMode& mode);
} // namespace zk::priv
