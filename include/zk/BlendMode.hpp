#pragma once

#include <zk/Config.hpp>

namespace zk
{
/// How a drawn fragment combines with what the target holds, for the colour channels
/// and the alpha channel separately: result = src * srcFactor (equation) dst * dstFactor.
struct ZK_GRAPHICS_API BlendMode
{
    enum Factor : Uint32
    {
        Zero,
        One,
        SrcColor,
        OneMinusSrcColor,
        DstColor,
        OneMinusDstColor,
        SrcAlpha,
        OneMinusSrcAlpha,
        DstAlpha,
        OneMinusDstAlpha
    };

    enum Equation : Uint32
    {
        Add,
        Subtract,
        ReverseSubtract,
        Min,
        Max
    };

    /// Alpha blending.
    constexpr BlendMode() = default;
    constexpr BlendMode(Factor colorSource, Factor colorDestination, Equation colorEq, Factor alphaSource,
                        Factor alphaDestination, Equation alphaEq)
        : colorSrcFactor(colorSource), colorDstFactor(colorDestination), colorEquation(colorEq),
          alphaSrcFactor(alphaSource), alphaDstFactor(alphaDestination), alphaEquation(alphaEq)
    {
    }

    Factor colorSrcFactor = SrcAlpha;
    Factor colorDstFactor = OneMinusSrcAlpha;
    Equation colorEquation = Add;
    Factor alphaSrcFactor = One;
    Factor alphaDstFactor = OneMinusSrcAlpha;
    Equation alphaEquation = Add;
};

constexpr bool operator==(const BlendMode& l, const BlendMode& r)
{
    return l.colorSrcFactor == r.colorSrcFactor && l.colorDstFactor == r.colorDstFactor &&
           l.colorEquation == r.colorEquation && l.alphaSrcFactor == r.alphaSrcFactor &&
           l.alphaDstFactor == r.alphaDstFactor && l.alphaEquation == r.alphaEquation;
}

constexpr bool operator!=(const BlendMode& l, const BlendMode& r)
{
    return !(l == r);
}

// Constant-initialised, so they are valid while other statics are being constructed.
ZK_GRAPHICS_API extern const BlendMode BlendAlpha;
ZK_GRAPHICS_API extern const BlendMode BlendAdd;
ZK_GRAPHICS_API extern const BlendMode BlendMultiply;
ZK_GRAPHICS_API extern const BlendMode BlendMin;
ZK_GRAPHICS_API extern const BlendMode BlendMax;
ZK_GRAPHICS_API extern const BlendMode BlendNone;
} // namespace zk
