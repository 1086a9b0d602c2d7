// The score that ranks pixel formats against a request: lower is better.
#include "context/GlContext.hpp"

#include <gtest/gtest.h>

#include <string>

namespace
{
using zk::ContextSettings;
using zk::priv::GlContext;

// One pixel format as the scoring sees it; a case lists the values in this order.
struct Offer
{
    int colorBits;
    int depthBits;
    int stencilBits;
    int aaLevel;
    bool accelerated;
    bool srgb;
};

struct ScoreCase
{
    std::string name;
    // The colour depth asked for. It is passed apart from the request, which has no field for it.
    unsigned int bitsPerPixel;
    ContextSettings request;
    Offer offer;
    int score;
};

class PixelFormatScore : public ::testing::TestWithParam<ScoreCase>
{
};

// A pure calculation on the numbers passed in: no context, window or driver is needed.
TEST_P(PixelFormatScore, WeighsShortfallsAboveSurplusesAndAccelerationAboveAll)
{
    const ScoreCase& c = GetParam();
    EXPECT_EQ(GlContext::scorePixelFormat(c.bitsPerPixel, c.request, c.offer.colorBits, c.offer.depthBits,
                                          c.offer.stencilBits, c.offer.aaLevel, c.offer.accelerated, c.offer.srgb),
              c.score);
}

const ContextSettings depth24Stencil8(24, 8);
const ContextSettings aa4(0, 0, 4);
const ContextSettings srgb(0, 0, 0, 1, 1, ContextSettings::None, true);

// Each missing bit or sample costs 100000 and each surplus one costs 1: depth 16 for 24 gives 8 *
// 100000 = 800000, depth 32 gives 8. Missing sRGB adds 10000000 and missing acceleration
// 100000000, so an unaccelerated exact match still loses to an accelerated one without sRGB. The
// last case sums 8 surplus colour bits, 8 missing depth bits, 8 missing stencil bits and 2 surplus
// samples to 1600010.
INSTANTIATE_TEST_SUITE_P(
    Cases, PixelFormatScore,
    ::testing::Values(
        ScoreCase{"ExactMatch", 32, depth24Stencil8, {32, 24, 8, 0, true, false}, 0},
        ScoreCase{"NoAlphaIsEightColourBitsShort", 32, depth24Stencil8, {24, 24, 8, 0, true, false}, 800000},
        ScoreCase{"Unaccelerated", 32, depth24Stencil8, {32, 24, 8, 0, false, false}, 100000000},
        ScoreCase{"DeeperDepthCostsItsSurplus", 32, depth24Stencil8, {32, 32, 8, 0, true, false}, 8},
        ScoreCase{"ShallowerDepthCostsItsShortfall", 32, depth24Stencil8, {32, 16, 8, 0, true, false}, 800000},
        ScoreCase{"NoSampleBuffers", 32, aa4, {32, 0, 0, 0, true, false}, 400000},
        ScoreCase{"MoreSamples", 32, aa4, {32, 0, 0, 8, true, false}, 4},
        ScoreCase{"MissingSrgb", 32, srgb, {32, 0, 0, 0, true, false}, 10000000},
        ScoreCase{"SrgbUnaccelerated", 32, srgb, {32, 0, 0, 0, false, true}, 100000000},
        ScoreCase{"SrgbOfferedButNotAsked", 32, ContextSettings(), {32, 0, 0, 0, true, true}, 0},
        ScoreCase{"DifferencesAddUp", 24, depth24Stencil8, {32, 16, 0, 2, true, false}, 8 + 800000 + 800000 + 2}),
    [](const ::testing::TestParamInfo<ScoreCase>& info) { return info.param.name; });
} // namespace
