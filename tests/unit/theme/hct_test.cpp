// The colour space under the scheme: L* and the sRGB transfer curve, CAM16, and the
// solver that turns hue, chroma and tone back into an sRGB colour.
#include "theme/hct/cam16.h"
#include "theme/hct/hct.h"
#include "theme/hct/hct_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kestova::color {
namespace {

int channelDistance(Argb a, Argb b)
{
    return std::max({std::abs(redOf(a) - redOf(b)), std::abs(greenOf(a) - greenOf(b)),
                     std::abs(blueOf(a) - blueOf(b))});
}

TEST(ColorMath, TransferCurveRoundTripsEveryChannelValue)
{
    for (int code = 0; code <= 255; ++code)
        EXPECT_EQ(delinearized(linearized(code)), code) << code;
}

TEST(ColorMath, LstarOfWhiteBlackAndMidGrey)
{
    EXPECT_NEAR(lstarFromArgb(0xFFFFFFFF), 100.0, 1e-9);
    EXPECT_NEAR(lstarFromArgb(0xFF000000), 0.0, 1e-9);
    // sRGB 119 is the grey closest to L* 50.
    EXPECT_NEAR(lstarFromArgb(0xFF777777), 50.0, 0.1);
    for (double lstar = 0; lstar <= 100; lstar += 12.5)
        EXPECT_NEAR(lstarFromY(yFromLstar(lstar)), lstar, 1e-9) << lstar;
}

TEST(ColorMath, RoundHalfUpRoundsTiesTowardPositiveInfinity)
{
    EXPECT_EQ(roundHalfUp(0.5), 1.0);
    EXPECT_EQ(roundHalfUp(-0.5), 0.0);
    EXPECT_EQ(roundHalfUp(59.5), 60.0);
    EXPECT_EQ(roundHalfUp(0.49999999999999994), 0.0);
    EXPECT_EQ(roundHalfUp(-1.5), -1.0);
}

// The viewing conditions are built around their white: it must come out at J = 100
// (to the eight digits of the sRGB matrix).
TEST(Cam16, WhiteHasFullLightnessAndBlackNone)
{
    EXPECT_NEAR(Cam16::fromArgb(0xFFFFFFFF).j(), 100.0, 1e-6);
    EXPECT_NEAR(Cam16::fromArgb(0xFF000000).j(), 0.0, 1e-9);
}

TEST(Cam16, HuesOfThePrimariesFollowTheColourWheel)
{
    const double red = Cam16::fromArgb(0xFFFF0000).hue();
    const double yellow = Cam16::fromArgb(0xFFFFFF00).hue();
    const double green = Cam16::fromArgb(0xFF00FF00).hue();
    const double blue = Cam16::fromArgb(0xFF0000FF).hue();
    EXPECT_LT(red, yellow);
    EXPECT_LT(yellow, green);
    EXPECT_LT(green, blue);
    EXPECT_LT(blue, 360.0);
}

TEST(Cam16, JchBackToTheSameColour)
{
    for (const Argb argb :
         {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF6750A4u, 0xFF123456u, 0xFFE0A800u}) {
        const Cam16 cam = Cam16::fromArgb(argb);
        EXPECT_LE(channelDistance(Cam16::fromJch(cam.j(), cam.chroma(), cam.hue()).toArgb(), argb),
                  1)
            << std::hex << argb;
    }
}

// Every sRGB colour is its own HCT solution: measuring a colour and solving for what
// was measured gives the colour back. A coarse grid covers every face of the cube.
TEST(HctSolver, RoundTripsColoursOfTheWholeGamut)
{
    for (int r = 0; r <= 255; r += 15)
        for (int g = 0; g <= 255; g += 15)
            for (int b = 0; b <= 255; b += 15) {
                const Argb argb = argbFromRgb(r, g, b);
                const Hct hct = Hct::fromArgb(argb);
                const Argb solved = Hct::from(hct.hue(), hct.chroma(), hct.tone()).toArgb();
                ASSERT_EQ(solved, argb) << std::hex << argb;
            }
}

struct OutOfGamutCase {
    double hue, chroma, tone;
};

class HctSolverOutOfGamut : public ::testing::TestWithParam<OutOfGamutCase> { };

// A chroma the gamut cannot hold: the answer keeps tone and hue and gives up chroma.
TEST_P(HctSolverOutOfGamut, KeepsHueAndToneAndLowersChroma)
{
    const auto [hue, chroma, tone] = GetParam();
    const Hct hct = Hct::from(hue, chroma, tone);
    EXPECT_NEAR(hct.tone(), tone, 0.5);
    EXPECT_LT(hct.chroma(), chroma);
    EXPECT_GT(hct.chroma(), 5.0);
    const double hueError = 180.0 - std::abs(std::abs(hct.hue() - hue) - 180.0);
    EXPECT_LT(hueError, 4.0) << "hue " << hct.hue();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HctSolverOutOfGamut,
    ::testing::Values(OutOfGamutCase {25.0, 84.0, 90.0}, OutOfGamutCase {25.0, 150.0, 50.0},
                      OutOfGamutCase {120.0, 200.0, 30.0}, OutOfGamutCase {200.0, 200.0, 70.0},
                      OutOfGamutCase {282.0, 200.0, 20.0}, OutOfGamutCase {330.0, 200.0, 95.0}));

TEST(HctSolver, ExtremesAndNeutralsAreGreys)
{
    EXPECT_EQ(solveHct(120.0, 50.0, 0.0), 0xFF000000u);
    EXPECT_EQ(solveHct(120.0, 50.0, 100.0), 0xFFFFFFFFu);
    const Argb grey = solveHct(300.0, 0.0, 50.0);
    EXPECT_EQ(redOf(grey), greenOf(grey));
    EXPECT_EQ(greenOf(grey), blueOf(grey));
    EXPECT_NEAR(lstarFromArgb(grey), 50.0, 0.5);
}

TEST(HctSolver, HueIsTakenModulo360)
{
    const Argb reference = solveHct(40.0, 30.0, 60.0);
    EXPECT_EQ(solveHct(400.0, 30.0, 60.0), reference);
    EXPECT_EQ(solveHct(-320.0, 30.0, 60.0), reference);
}

} // namespace
} // namespace kestova::color
