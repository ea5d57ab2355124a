// CAM16 forward and inverse model (Li et al. 2017), with the achromatic-response
// sign handling of dynamic colour so that out-of-gamut cone responses stay finite.
#include "cam16.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestova::color {

namespace {

// Runs the colour model in both directions. ViewingConditions::make does the work that depends
// only on the surroundings, and fromArgb, fromJch and toArgb share the one cached result of
// standard(). fromXyz goes from cones through gains and compression to the opponent axes, and from
// there to hue, lightness and chroma. xyzIn walks the same steps backwards from hue, chroma and J
// alone, so q, m and s never feed the inverse. Both directions repeat the same constants, and a
// change to one has to be mirrored in the other.
constexpr double kPi = std::numbers::pi;

double signum(double x)
{
    return x < 0 ? -1.0 : (x == 0 ? 0.0 : 1.0);
}

double lerp(double from, double to, double amount)
{
    return (1.0 - amount) * from + amount * to;
}

// The post-adaptation compression of one cone response.
double adapted(double fl, double response)
{
    // Compresses the magnitude and restores the sign afterwards, because pow of a negative base
    // with exponent 0.42 is NaN. The result stays within -400..400.
    const double f = std::pow(fl * std::abs(response) / 100.0, 0.42);
    return signum(response) * 400.0 * f / (f + 27.13);
}

// Its inverse, before the division by fl.
double unadapted(double fl, double adaptedResponse)
{
    const double a = std::abs(adaptedResponse);
    // Solves y = 400f / (f + 27.13) for f. Above 400 the quotient turns negative, and max holds it
    // at 0 so that the fractional power below is not NaN.
    const double base = std::max(0.0, 27.13 * a / (400.0 - a));
    // The factor 100 / fl undoes the scaling in adapted(); the rgbD gains are still in the result
    // and xyzIn divides them out.
    return signum(adaptedResponse) * (100.0 / fl) * std::pow(base, 1.0 / 0.42);
}

} // namespace

const Mat3 &coneFromXyzMatrix()
{
    static const Mat3 m16 {{
        {0.401288, 0.650173, -0.051461},
        {-0.250268, 1.204414, 0.045854},
        {-0.002079, 0.048952, 0.953127},
    }};
    return m16;
}

ViewingConditions ViewingConditions::make(const Vec3 &whitePoint, double adaptingLuminance,
                                          double backgroundLstar, double surround,
                                          bool discountingIlluminant)
{
    const Vec3 coneWhite = multiply(coneFromXyzMatrix(), whitePoint);
    const double f = 0.8 + surround / 10.0;
    ViewingConditions vc;
    // Two straight segments that meet at c = 0.59 when f = 0.9. A surround of 2 gives f = 1.0 and
    // c = 0.69; a surround of 0 gives 0.525.
    vc.c = f >= 0.9 ? lerp(0.59, 0.69, (f - 0.9) * 10.0) : lerp(0.525, 0.59, (f - 0.8) * 10.0);
    // Under the standard conditions, f = 1 and a luminance near 11.7 give d of about 0.85.
    double d = discountingIlluminant
        ? 1.0
        : f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
    d = std::clamp(d, 0.0, 1.0);
    vc.nc = f;
    // With d = 1 the gain brings the cone response of white to exactly 100; with d = 0 the gain is
    // 1 and nothing adapts.
    for (int i = 0; i < 3; ++i)
        vc.rgbD[i] = d * (100.0 / coneWhite[i]) + 1.0 - d;
    const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
    const double k4 = k * k * k * k;
    const double k4F = 1.0 - k4;
    vc.fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
    // The background has to be lighter than L* 0, since nbb divides by a power of n.
    vc.n = yFromLstar(backgroundLstar) / whitePoint[1];
    vc.z = 1.48 + std::sqrt(vc.n);
    vc.nbb = 0.725 / std::pow(vc.n, 0.2);
    vc.ncb = vc.nbb;
    Vec3 whiteAdapted {};
    for (int i = 0; i < 3; ++i) {
        const double factor = std::pow(vc.fl * vc.rgbD[i] * coneWhite[i] / 100.0, 0.42);
        whiteAdapted[i] = 400.0 * factor / (factor + 27.13);
    }
    // These are the weights of p2 in fromXyz, so the white point itself reaches ac = aw and J =
    // 100.
    vc.aw = (2.0 * whiteAdapted[0] + whiteAdapted[1] + 0.05 * whiteAdapted[2]) * vc.nbb;
    vc.flRoot = std::pow(vc.fl, 0.25);
    return vc;
}

const ViewingConditions &ViewingConditions::standard()
{
    static const ViewingConditions vc
        = make(whitePointD65(), 200.0 / kPi * yFromLstar(50.0) / 100.0, 50.0, 2.0, false);
    return vc;
}

Cam16 Cam16::fromArgb(Argb argb)
{
    return fromXyz(xyzFromArgb(argb), ViewingConditions::standard());
}

Cam16 Cam16::fromXyz(const Vec3 &xyz, const ViewingConditions &vc)
{
    const Vec3 cone = multiply(coneFromXyzMatrix(), xyz);
    const double rA = adapted(vc.fl, vc.rgbD[0] * cone[0]);
    const double gA = adapted(vc.fl, vc.rgbD[1] * cone[1]);
    const double bA = adapted(vc.fl, vc.rgbD[2] * cone[2]);

    // Equal responses cancel in both axes (11 - 12 + 1 and 1 + 1 - 2), which is what makes a
    // colour neutral.
    const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0; // red-green
    const double b = (rA + gA - 2.0 * bA) / 9.0; // yellow-blue
    const double u = (20.0 * rA + 20.0 * gA + 21.0 * bA) / 20.0;
    const double p2 = (40.0 * rA + 20.0 * gA + bA) / 20.0;

    const double degrees = std::atan2(b, a) * 180.0 / kPi;
    // atan2 returns -180..180, so -30 becomes 330. When a and b are both 0 it yields hue 0, not
    // NaN.
    const double hue = degrees < 0 ? degrees + 360.0 : (degrees >= 360 ? degrees - 360.0 : degrees);

    const double ac = p2 * vc.nbb;
    const double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
    const double q = 4.0 / vc.c * std::sqrt(j / 100.0) * (vc.aw + 4.0) * vc.flRoot;
    // Adding 360 leaves the cosine below unchanged, which is why xyzIn can skip this step and
    // still get the same eHue.
    const double huePrime = hue < 20.14 ? hue + 360 : hue;
    const double eHue = 0.25 * (std::cos(huePrime * kPi / 180.0 + 2.0) + 3.8);
    const double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
    // The 0.305 keeps the divisor above zero for black, where all three responses are 0; xyzIn
    // carries the same offset.
    const double t = p1 * std::sqrt(a * a + b * b) / (u + 0.305);
    const double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    const double chroma = alpha * std::sqrt(j / 100.0);
    const double m = chroma * vc.flRoot;
    const double s = 50.0 * std::sqrt(alpha * vc.c / (vc.aw + 4.0));
    return Cam16(hue, chroma, j, q, m, s);
}

Cam16 Cam16::fromJch(double j, double chroma, double hue)
{
    // Hue, chroma and J are stored as passed, without a range or gamut check; the other values
    // follow by the formulas of fromXyz.
    const ViewingConditions &vc = ViewingConditions::standard();
    const double q = 4.0 / vc.c * std::sqrt(j / 100.0) * (vc.aw + 4.0) * vc.flRoot;
    const double m = chroma * vc.flRoot;
    const double alpha = chroma / std::sqrt(j / 100.0);
    const double s = 50.0 * std::sqrt(alpha * vc.c / (vc.aw + 4.0));
    return Cam16(hue, chroma, j, q, m, s);
}

Vec3 Cam16::xyzIn(const ViewingConditions &vc) const
{
    // Black would divide by zero here. An alpha of 0 makes t, a and b zero, so the result is
    // neutral.
    const double alpha = chroma_ == 0.0 || j_ == 0.0 ? 0.0 : chroma_ / std::sqrt(j_ / 100.0);
    const double t = std::pow(alpha / std::pow(1.64 - std::pow(0.29, vc.n), 0.73), 1.0 / 0.9);
    const double hRad = hue_ * kPi / 180.0;
    const double eHue = 0.25 * (std::cos(hRad + 2.0) + 3.8);
    const double ac = vc.aw * std::pow(j_ / 100.0, 1.0 / vc.c / vc.z);
    const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
    const double p2 = ac / vc.nbb;
    const double hSin = std::sin(hRad);
    const double hCos = std::cos(hRad);
    // Solves the chroma equation of fromXyz for the distance from neutral along the hue direction.
    // The sine and cosine terms appear in the divisor because u there also depends on a and b.
    const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
    const double a = gamma * hCos;
    const double b = gamma * hSin;
    // Inverts the p2, a and b sums of fromXyz. For a neutral colour all three responses equal 460
    // * p2 / 1403.
    const double rA = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
    const double gA = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
    const double bA = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
    const Vec3 cone {unadapted(vc.fl, rA) / vc.rgbD[0], unadapted(vc.fl, gA) / vc.rgbD[1],
                     unadapted(vc.fl, bA) / vc.rgbD[2]};
    static const Mat3 xyzFromCone = inverse(coneFromXyzMatrix());
    return multiply(xyzFromCone, cone);
}

Argb Cam16::toArgb() const
{
    const Vec3 xyz = xyzIn(ViewingConditions::standard());
    // Channels are clamped one by one, so a colour outside the gamut can come back with a
    // different hue.
    return argbFromXyz(xyz[0], xyz[1], xyz[2]);
}

} // namespace kestova::color
