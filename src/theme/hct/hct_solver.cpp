// The HCT solver. First a few Newton steps on CAM16 lightness J, which succeed for
// every colour inside the sRGB gamut; when they leave the gamut, a bisection on the
// surface of the RGB cube at the requested luminance finds the edge colour of the
// requested hue.
//
// Working space: linear RGB on 0..100. "Scaled discount" space is the CAM16 cone
// space with the adaptation gains and the luminance factor fl/100 already applied,
// so one matrix takes linear RGB straight to the input of the response compression.
#include "hct_solver.h"

#include "cam16.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace kestova::color {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kPlaneCount = 255;

double signum(double x)
{
    return x < 0 ? -1.0 : (x == 0 ? 0.0 : 1.0);
}

struct SolverSpace {
    Mat3 scaledDiscountFromLinearRgb {};
    Mat3 linearRgbFromScaledDiscount {};
    // criticalPlanes[i]: the linear value half-way between 8-bit codes i and i + 1,
    // where the rounded sRGB colour changes.
    std::array<double, kPlaneCount> criticalPlanes {};

    SolverSpace()
    {
        const ViewingConditions &vc = ViewingConditions::standard();
        Mat3 gains {};
        for (int i = 0; i < 3; ++i)
            gains[i][i] = vc.fl * vc.rgbD[i] / 100.0;
        scaledDiscountFromLinearRgb
            = multiply(gains, multiply(coneFromXyzMatrix(), xyzFromLinearRgbMatrix()));
        linearRgbFromScaledDiscount = inverse(scaledDiscountFromLinearRgb);
        for (int i = 0; i < kPlaneCount; ++i)
            criticalPlanes[i] = linearized(i + 0.5);
    }
};

const SolverSpace &space()
{
    static const SolverSpace s;
    return s;
}

double sanitizeRadians(double angle)
{
    return std::fmod(angle + kPi * 8, kPi * 2);
}

double compressResponse(double component)
{
    const double f = std::pow(std::abs(component), 0.42);
    return signum(component) * 400.0 * f / (f + 27.13);
}

double expandResponse(double adapted)
{
    const double a = std::abs(adapted);
    const double base = std::max(0.0, 27.13 * a / (400.0 - a));
    return signum(adapted) * std::pow(base, 1.0 / 0.42);
}

// The CAM16 hue angle (radians) of a linear RGB colour.
double hueOf(const Vec3 &linear)
{
    const Vec3 scaled = multiply(space().scaledDiscountFromLinearRgb, linear);
    const double rA = compressResponse(scaled[0]);
    const double gA = compressResponse(scaled[1]);
    const double bA = compressResponse(scaled[2]);
    const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    return std::atan2(b, a);
}

// Whether going counter-clockwise from a, b comes before c.
bool inCyclicOrder(double a, double b, double c)
{
    return sanitizeRadians(b - a) < sanitizeRadians(c - a);
}

Vec3 lerpPoint(const Vec3 &from, double t, const Vec3 &to)
{
    return {from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t,
            from[2] + (to[2] - from[2]) * t};
}

// The point on segment from-to whose `axis` coordinate is `coordinate`.
Vec3 pointAtCoordinate(const Vec3 &from, double coordinate, const Vec3 &to, int axis)
{
    const double t = (coordinate - from[axis]) / (to[axis] - from[axis]);
    return lerpPoint(from, t, to);
}

bool inUnitRange(double x)
{
    return 0.0 <= x && x <= 100.0;
}

// The twelve edges of the RGB cube each cross the plane of luminance y at most once;
// edge n holds two coordinates at 0 or 100 and solves for the third.
std::optional<Vec3> edgeAtLuminance(double y, int n)
{
    const Vec3 &k = kLuminanceFromLinearRgb;
    const double first = n % 4 <= 1 ? 0.0 : 100.0;
    const double second = n % 2 == 0 ? 0.0 : 100.0;
    Vec3 point {};
    int free = 0;
    if (n < 4) {
        point = {0.0, first, second};
        free = 0;
        point[0] = (y - point[1] * k[1] - point[2] * k[2]) / k[0];
    } else if (n < 8) {
        point = {second, 0.0, first};
        free = 1;
        point[1] = (y - point[0] * k[0] - point[2] * k[2]) / k[1];
    } else {
        point = {first, second, 0.0};
        free = 2;
        point[2] = (y - point[0] * k[0] - point[1] * k[1]) / k[2];
    }
    if (!inUnitRange(point[free]))
        return std::nullopt;
    return point;
}

struct Segment {
    Vec3 left, right;
};

// The two vertices of the luminance plane's polygon whose hues bracket targetHue.
Segment bracketHue(double y, double targetHue)
{
    Segment segment {{-1.0, -1.0, -1.0}, {-1.0, -1.0, -1.0}};
    double leftHue = 0.0;
    double rightHue = 0.0;
    bool initialized = false;
    bool uncut = true;
    for (int n = 0; n < 12; ++n) {
        const std::optional<Vec3> mid = edgeAtLuminance(y, n);
        if (!mid)
            continue;
        const double midHue = hueOf(*mid);
        if (!initialized) {
            segment = {*mid, *mid};
            leftHue = rightHue = midHue;
            initialized = true;
            continue;
        }
        if (uncut || inCyclicOrder(leftHue, midHue, rightHue)) {
            uncut = false;
            if (inCyclicOrder(leftHue, targetHue, midHue)) {
                segment.right = *mid;
                rightHue = midHue;
            } else {
                segment.left = *mid;
                leftHue = midHue;
            }
        }
    }
    return segment;
}

// Narrows the bracketing segment, axis by axis, to two neighbouring 8-bit planes;
// nothing finer can change the rounded colour.
Vec3 bisectToLimit(double y, double targetHue)
{
    Segment segment = bracketHue(y, targetHue);
    Vec3 &left = segment.left;
    Vec3 &right = segment.right;
    double leftHue = hueOf(left);
    for (int axis = 0; axis < 3; ++axis) {
        if (left[axis] == right[axis])
            continue;
        const double leftCode = delinearizedUnrounded(left[axis]);
        const double rightCode = delinearizedUnrounded(right[axis]);
        int lPlane, rPlane;
        if (left[axis] < right[axis]) {
            lPlane = static_cast<int>(std::floor(leftCode - 0.5));
            rPlane = static_cast<int>(std::ceil(rightCode - 0.5));
        } else {
            lPlane = static_cast<int>(std::ceil(leftCode - 0.5));
            rPlane = static_cast<int>(std::floor(rightCode - 0.5));
        }
        for (int i = 0; i < 8 && std::abs(rPlane - lPlane) > 1; ++i) {
            const int mPlane = static_cast<int>(std::floor((lPlane + rPlane) / 2.0));
            const Vec3 mid = pointAtCoordinate(left, space().criticalPlanes[mPlane], right, axis);
            const double midHue = hueOf(mid);
            if (inCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rPlane = mPlane;
            } else {
                left = mid;
                leftHue = midHue;
                lPlane = mPlane;
            }
        }
    }
    return {(left[0] + right[0]) / 2, (left[1] + right[1]) / 2, (left[2] + right[2]) / 2};
}

// Newton's method on J for the luminance y; empty when the colour leaves the gamut.
std::optional<Argb> solveByLightness(double hueRadians, double chroma, double y)
{
    const ViewingConditions &vc = ViewingConditions::standard();
    const double tInnerCoeff = 1 / std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    const double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
    const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
    const double hSin = std::sin(hueRadians);
    const double hCos = std::cos(hueRadians);
    const Vec3 &k = kLuminanceFromLinearRgb;

    double j = std::sqrt(y) * 11.0;
    for (int round = 0; round < 5; ++round) {
        const double jNormalized = j / 100.0;
        const double alpha = chroma == 0.0 || j == 0.0 ? 0.0 : chroma / std::sqrt(jNormalized);
        const double t = std::pow(alpha * tInnerCoeff, 1.0 / 0.9);
        const double ac = vc.aw * std::pow(jNormalized, 1.0 / vc.c / vc.z);
        const double p2 = ac / vc.nbb;
        const double gamma
            = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11 * t * hCos + 108.0 * t * hSin);
        const double a = gamma * hCos;
        const double b = gamma * hSin;
        const double rA = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
        const double gA = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
        const double bA = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
        const Vec3 linear
            = multiply(space().linearRgbFromScaledDiscount,
                       Vec3 {expandResponse(rA), expandResponse(gA), expandResponse(bA)});
        if (linear[0] < 0 || linear[1] < 0 || linear[2] < 0)
            return std::nullopt;
        const double fnj = k[0] * linear[0] + k[1] * linear[1] + k[2] * linear[2];
        if (fnj <= 0)
            return std::nullopt;
        if (round == 4 || std::abs(fnj - y) < 0.002) {
            if (linear[0] > 100.01 || linear[1] > 100.01 || linear[2] > 100.01)
                return std::nullopt;
            return argbFromLinearRgb(linear);
        }
        // Luminance grows roughly with J squared, hence the halved Newton step.
        j = j - (fnj - y) * j / (2 * fnj);
    }
    return std::nullopt;
}

} // namespace

Argb solveHct(double hueDegrees, double chroma, double lstar)
{
    if (chroma < 0.0001 || lstar < 0.0001 || lstar > 99.9999)
        return argbFromLstar(lstar);
    const double hueRadians = sanitizeDegrees(hueDegrees) / 180 * kPi;
    const double y = yFromLstar(lstar);
    if (const std::optional<Argb> exact = solveByLightness(hueRadians, chroma, y))
        return *exact;
    return argbFromLinearRgb(bisectToLimit(y, hueRadians));
}

} // namespace kestova::color
