// sRGB, CIE XYZ and L* arithmetic shared by the colour-appearance model and the
// dynamic-colour rules. Linear RGB components are on a 0..100 scale throughout, the
// scale the CAM16 equations are written for.
#pragma once

#include <array>
#include <cstdint>

namespace kestova::color {

using Argb = std::uint32_t;
using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

constexpr int alphaOf(Argb argb)
{
    return static_cast<int>((argb >> 24) & 0xFF);
}
constexpr int redOf(Argb argb)
{
    return static_cast<int>((argb >> 16) & 0xFF);
}
constexpr int greenOf(Argb argb)
{
    return static_cast<int>((argb >> 8) & 0xFF);
}
constexpr int blueOf(Argb argb)
{
    return static_cast<int>(argb & 0xFF);
}

// An opaque colour from 8-bit channels.
constexpr Argb argbFromRgb(int red, int green, int blue)
{
    return 0xFF000000u | (static_cast<Argb>(red & 0xFF) << 16)
        | (static_cast<Argb>(green & 0xFF) << 8) | static_cast<Argb>(blue & 0xFF);
}

// Rounds half-way cases up (toward +infinity), the rounding the published reference
// values were made with; std::round would round -0.5 and 0.5 asymmetrically.
double roundHalfUp(double value);

// The relative luminance Y (0..100) of the D65 sRGB primaries.
inline constexpr Vec3 kLuminanceFromLinearRgb {0.2126, 0.7152, 0.0722};

// The sRGB to XYZ matrix (D65, Y of white = 100 when applied to 0..100 components).
const Mat3 &xyzFromLinearRgbMatrix();
const Vec3 &whitePointD65();

// An sRGB channel (0..255; fractional codes lie between two 8-bit values) to a linear
// component on 0..100, and back to an 8-bit code (clamped, rounded).
double linearized(double component);
int delinearized(double linear);
// The same inverse transfer without rounding, on the 0..255 scale: the solver needs
// to know where between two 8-bit codes a linear value falls.
double delinearizedUnrounded(double linear);

Argb argbFromLinearRgb(const Vec3 &linear);
Argb argbFromXyz(double x, double y, double z);
Vec3 xyzFromArgb(Argb argb);

// CIE L* (0..100) and luminance Y (0..100).
double yFromLstar(double lstar);
double lstarFromY(double y);
double lstarFromArgb(Argb argb);
// The grey of the given L*.
Argb argbFromLstar(double lstar);

// Angles in degrees folded into [0, 360).
double sanitizeDegrees(double degrees);

Vec3 multiply(const Mat3 &matrix, const Vec3 &v);
Mat3 multiply(const Mat3 &a, const Mat3 &b);
Mat3 inverse(const Mat3 &m);

} // namespace kestova::color
