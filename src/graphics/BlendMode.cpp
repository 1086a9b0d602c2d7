/*
 * Defines the preset blend modes and the default render states, and turns a BlendMode into OpenGL
 * calls. applyBlendMode sets the factors first, then the equations, translating each enumerator
 * through blendFactorToGl and blendEquationToGl. Where the driver lacks an extension, a simpler
 * call or the add equation takes its place. The calls act on the current OpenGL context, so one
 * must be current with its extension flags loaded.
 */
#include <zk/BlendMode.hpp>
#include <zk/Err.hpp>
#include <zk/RenderStates.hpp>

#include "BlendModeGl.hpp"
#include "DriverWarning.hpp"
#include "gl/GlConstants.hpp"

#include <atomic>
#include <ostream>

namespace zk
{
using F = BlendMode;

// Source, destination and equation for colour, then the same for alpha. Alpha takes One as source
// factor so that coverage accumulates: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
constexpr BlendMode BlendAlpha(F::SrcAlpha, F::OneMinusSrcAlpha, F::Add, F::One, F::OneMinusSrcAlpha, F::Add);
constexpr BlendMode BlendAdd(F::SrcAlpha, F::One, F::Add, F::One, F::One, F::Add);
constexpr BlendMode BlendMultiply(F::DstColor, F::Zero, F::Add, F::DstColor, F::Zero, F::Add);
// OpenGL ignores the factors for the min and max equations, so One is only a filler here and in
// BlendMax.
constexpr BlendMode BlendMin(F::One, F::One, F::Min, F::One, F::One, F::Min);
constexpr BlendMode BlendMax(F::One, F::One, F::Max, F::One, F::One, F::Max);
constexpr BlendMode BlendNone(F::One, F::Zero, F::Add, F::One, F::Zero, F::Add);

// Constant-initialised too: every member has a constant default.
const RenderStates RenderStates::Default{BlendMode(F::SrcAlpha, F::OneMinusSrcAlpha, F::Add, F::One,
                                                   F::OneMinusSrcAlpha, F::Add),
                                         Transform(), nullptr, nullptr};

namespace priv
{
namespace
{
// Each warning group appears once per process, whatever the number of targets.
std::atomic<bool> equationFallbackWarned{false};
std::atomic<bool> equationsMissingWarned{false};

// One of the two is enough to go on; an equation whose own extension is lacking is caught later,
// in blendEquationToGl.
bool hasEquationExtensions()
{
    return GLFLAG_EXT_blend_minmax || GLFLAG_EXT_blend_subtract;
}

void warnEquationFallback()
{
    warnOnce(equationFallbackWarned,
             {"OpenGL extension EXT_blend_minmax or EXT_blend_subtract unavailable",
              "Some blending equations will fallback to zk::BlendMode::Add", hardwareAccelerationHint});
}

void warnEquationsMissing()
{
    warnOnce(equationsMissingWarned, {"OpenGL extension EXT_blend_minmax and EXT_blend_subtract unavailable",
                                      "Selecting a blend equation not possible", hardwareAccelerationHint});
}

void applyFactors(const BlendMode& mode)
{
    // Without separate factors the colour pair governs alpha too: BlendAlpha at 0.5 over 0.5 then
    // leaves an alpha of 0.5 * 0.5 + 0.5 * 0.5 = 0.5, not 0.75.
    if (GLFLAG_EXT_blend_func_separate)
        glBlendFuncSeparateEXT(blendFactorToGl(mode.colorSrcFactor), blendFactorToGl(mode.colorDstFactor),
                               blendFactorToGl(mode.alphaSrcFactor), blendFactorToGl(mode.alphaDstFactor));
    else
        glBlendFunc(blendFactorToGl(mode.colorSrcFactor), blendFactorToGl(mode.colorDstFactor));
}

void applyEquations(const BlendMode& mode)
{
    if (!hasEquationExtensions())
    {
        // Adding is OpenGL's fixed behaviour without these extensions, so a mode that only adds
        // loses nothing and stays silent.
        if (mode.colorEquation != BlendMode::Add || mode.alphaEquation != BlendMode::Add)
            warnEquationsMissing();
        return;
    }
    // The single call covers colour and alpha alike, so the mode's alpha equation is dropped
    // there.
    if (GLFLAG_EXT_blend_equation_separate)
        glBlendEquationSeparateEXT(blendEquationToGl(mode.colorEquation), blendEquationToGl(mode.alphaEquation));
    else
        glBlendEquationEXT(blendEquationToGl(mode.colorEquation));
}
} // namespace

GLenum blendFactorToGl(BlendMode::Factor factor)
{
    switch (factor)
    {
        case BlendMode::Zero: return gl::ZERO;
        case BlendMode::One: return gl::ONE;
        case BlendMode::SrcColor: return gl::SRC_COLOR;
        case BlendMode::OneMinusSrcColor: return gl::ONE_MINUS_SRC_COLOR;
        case BlendMode::DstColor: return gl::DST_COLOR;
        case BlendMode::OneMinusDstColor: return gl::ONE_MINUS_DST_COLOR;
        case BlendMode::SrcAlpha: return gl::SRC_ALPHA;
        case BlendMode::OneMinusSrcAlpha: return gl::ONE_MINUS_SRC_ALPHA;
        case BlendMode::DstAlpha: return gl::DST_ALPHA;
        case BlendMode::OneMinusDstAlpha: return gl::ONE_MINUS_DST_ALPHA;
    }
    // Reached only by a value that matches no case; unlike the extension warnings, this line is
    // written on every such call.
    err() << "Invalid value for zk::BlendMode::Factor! Fallback to zk::BlendMode::Zero." << std::endl;
    return gl::ZERO;
}

GLenum blendEquationToGl(BlendMode::Equation equation)
{
    switch (equation)
    {
        case BlendMode::Add: return gl::FUNC_ADD;
        case BlendMode::Subtract:
            if (GLFLAG_EXT_blend_subtract)
                return gl::FUNC_SUBTRACT;
            break;
        case BlendMode::ReverseSubtract:
            if (GLFLAG_EXT_blend_subtract)
                return gl::FUNC_REVERSE_SUBTRACT;
            break;
        case BlendMode::Min:
            if (GLFLAG_EXT_blend_minmax)
                return gl::MIN;
            break;
        case BlendMode::Max:
            if (GLFLAG_EXT_blend_minmax)
                return gl::MAX;
            break;
    }
    // An equation without its extension breaks out to here, as does a value that matches no case.
    warnEquationFallback();
    return gl::FUNC_ADD;
}

void applyBlendMode(const BlendMode& mode)
{
    applyFactors(mode);
    applyEquations(mode);
}
} // namespace priv
} // namespace zk
