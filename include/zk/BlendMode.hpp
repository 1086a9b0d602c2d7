#pragma once

#include <zk/Config.hpp>

namespace zk
{
/// How a drawn fragment combines with what the target holds, for the colour channels
/// and the alpha channel separately: result = src * srcFactor (equation) dst * dstFactor.
struct ZK_GRAPHICS_API BlendMode
{
    /// What the source or the destination value is multiplied by.
    enum Factor : Uint32
    {
        Zero,             ///< (0, 0, 0, 0)
        One,              ///< (1, 1, 1, 1)
        SrcColor,         ///< the source colour
        OneMinusSrcColor, ///< 1 minus the source colour
        DstColor,         ///< the destination colour
        OneMinusDstColor, ///< 1 minus the destination colour
        SrcAlpha,         ///< the source alpha
        OneMinusSrcAlpha, ///< 1 minus the source alpha
        DstAlpha,         ///< the destination alpha
        OneMinusDstAlpha  ///< 1 minus the destination alpha
    };

    /// How the two weighted values are combined. All but Add need a driver extension;
    /// without it a draw falls back to Add and writes a warning to err() once.
    enum Equation : Uint32
    {
        Add,             ///< src + dst
        Subtract,        ///< src - dst
        ReverseSubtract, ///< dst - src
        Min,             ///< the smaller of src and dst, per channel
        Max              ///< the larger of src and dst, per channel
    };

    /// Alpha blending.
    constexpr BlendMode() = default;
    /// Gives the factors and the equation of the colour channels, then those of alpha.
    constexpr BlendMode(Factor colorSource, Factor colorDestination, Equation colorEq, Factor alphaSource,
                        Factor alphaDestination, Equation alphaEq)
        : colorSrcFactor(colorSource), colorDstFactor(colorDestination), colorEquation(colorEq),
          alphaSrcFactor(alphaSource), alphaDstFactor(alphaDestination), alphaEquation(alphaEq)
    {
    }

    Factor colorSrcFactor = SrcAlpha;         ///< multiplies the source colour
    Factor colorDstFactor = OneMinusSrcAlpha; ///< multiplies the destination colour
    Equation colorEquation = Add;             ///< combines the colour channels
    Factor alphaSrcFactor = One;              ///< multiplies the source alpha
    Factor alphaDstFactor = OneMinusSrcAlpha; ///< multiplies the destination alpha
    Equation alphaEquation = Add;             ///< combines the alpha channel
};

/// Equal when all six factors and equations are.
constexpr bool operator==(const BlendMode& l, const BlendMode& r)
{
    return l.colorSrcFactor == r.colorSrcFactor && l.colorDstFactor == r.colorDstFactor &&
           l.colorEquation == r.colorEquation && l.alphaSrcFactor == r.alphaSrcFactor &&
           l.alphaDstFactor == r.alphaDstFactor && l.alphaEquation == r.alphaEquation;
}

/// Differs in at least one factor or equation.
constexpr bool operator!=(const BlendMode& l, const BlendMode& r)
{
    return !(l == r);
}

// Constant-initialised, so they are valid while other statics are being constructed.
ZK_GRAPHICS_API extern const BlendMode BlendAlpha;    ///< drawn over what is there by its alpha; the default
ZK_GRAPHICS_API extern const BlendMode BlendAdd;      ///< added to what is there, weighted by its alpha
ZK_GRAPHICS_API extern const BlendMode BlendMultiply; ///< multiplies what is there
ZK_GRAPHICS_API extern const BlendMode BlendMin;      ///< keeps the smaller value of each channel
ZK_GRAPHICS_API extern const BlendMode BlendMax;      ///< keeps the larger value of each channel
ZK_GRAPHICS_API extern const BlendMode BlendNone;     ///< replaces what is there
} // namespace zk
