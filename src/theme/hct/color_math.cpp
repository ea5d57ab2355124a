// sRGB, XYZ and L* conversions (IEC 61966-2-1 transfer curve, CIE 1976 lightness).
#include "color_math.h"

#include <algorithm>
#include <cmath>

namespace kestova::color {

namespace {

// CIE constants: epsilon = (6/29)^3 and kappa = (29/3)^3, as exact ratios.
constexpr double kEpsilon = 216.0 / 24389.0;
// kKappa * kEpsilon is exactly 8, so the linear and cube-root parts of the curve meet at L* 8.
constexpr double kKappa = 24389.0 / 27.0;

double labF(double t)
{
    // The straight part also covers t = 0, giving 16/116 and therefore L* 0.
    return t > kEpsilon ? std::pow(t, 1.0 / 3.0) : (kKappa * t + 16.0) / 116.0;
}

double labInverseF(double ft)
{
    const double cube = ft * ft * ft;
    // Tests the cube, which is the candidate t, against the threshold labF uses, so each branch
    // undoes its counterpart.
    return cube > kEpsilon ? cube : (116.0 * ft - 16.0) / kKappa;
}

} // namespace

double roundHalfUp(double value)
{
    const double floor = std::floor(value);
    return value - floor >= 0.5 ? floor + 1.0 : floor;
}

const Mat3 &xyzFromLinearRgbMatrix()
{
    // The middle row reuses the shared luminance weights, so Y from this matrix agrees with
    // luminance computed directly from them.
    static const Mat3 matrix {{
        {0.41233895, 0.35762064, 0.18051042},
        {kLuminanceFromLinearRgb[0], kLuminanceFromLinearRgb[1], kLuminanceFromLinearRgb[2]},
        {0.01932141, 0.11916382, 0.95034478},
    }};
    return matrix;
}

const Vec3 &whitePointD65()
{
    static const Vec3 white {95.047, 100.0, 108.883};
    return white;
}

double linearized(double component)
{
    const double normalized = component / 255.0;
    // The limit is 12.92 * 0.0031308, the point where delinearizedUnrounded switches too. Code 10
    // (0.0392) takes the linear part, code 11 (0.0431) the power.
    if (normalized <= 0.040449936)
        return normalized / 12.92 * 100.0;
    return std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
}

double delinearizedUnrounded(double linear)
{
    const double normalized = linear / 100.0;
    // Negative input stays on the linear part and never reaches pow. The result is not clamped and
    // may lie outside 0..255.
    const double encoded = normalized <= 0.0031308
        ? normalized * 12.92
        : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    return encoded * 255.0;
}

int delinearized(double linear)
{
    const double code = roundHalfUp(delinearizedUnrounded(linear));
    // Clamps before the cast, because converting a double that int cannot hold is undefined
    // behaviour.
    return static_cast<int>(std::clamp(code, 0.0, 255.0));
}

Argb argbFromLinearRgb(const Vec3 &linear)
{
    return argbFromRgb(delinearized(linear[0]), delinearized(linear[1]), delinearized(linear[2]));
}

Argb argbFromXyz(double x, double y, double z)
{
    static const Mat3 rgbFromXyz = inverse(xyzFromLinearRgbMatrix());
    return argbFromLinearRgb(multiply(rgbFromXyz, Vec3 {x, y, z}));
}

Vec3 xyzFromArgb(Argb argb)
{
    return multiply(
        xyzFromLinearRgbMatrix(),
        Vec3 {linearized(redOf(argb)), linearized(greenOf(argb)), linearized(blueOf(argb))});
}

double yFromLstar(double lstar)
{
    // For L* 50, 66/116 is about 0.569 and its cube 0.184, so Y is about 18.4.
    return 100.0 * labInverseF((lstar + 16.0) / 116.0);
}

double lstarFromY(double y)
{
    return labF(y / 100.0) * 116.0 - 16.0;
}

double lstarFromArgb(Argb argb)
{
    return 116.0 * labF(xyzFromArgb(argb)[1] / 100.0) - 16.0;
}

Argb argbFromLstar(double lstar)
{
    // The luminance weights sum to 1, so equal linear channels of value Y have luminance Y. L* 50
    // gives code 119; values beyond 0..100 end as black or white.
    const int component = delinearized(yFromLstar(lstar));
    return argbFromRgb(component, component, component);
}

double sanitizeDegrees(double degrees)
{
    // fmod keeps the sign of its input, hence the correction below: -30 becomes 330, while 750
    // becomes 30.
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

Vec3 multiply(const Mat3 &m, const Vec3 &v)
{
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

Mat3 multiply(const Mat3 &a, const Mat3 &b)
{
    // Applying the product to a vector applies b first and then a.
    Mat3 product {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            product[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return product;
}

Mat3 inverse(const Mat3 &m)
{
    // Cofactors of the first row, used for the determinant and again as the first column of the
    // result. The matrix must be invertible, as the determinant is not checked before the
    // division.
    const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    return {{
        {c00 / det, (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det,
         (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det},
        {c01 / det, (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det,
         (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det},
        {c02 / det, (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det,
         (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det},
    }};
}

} // namespace kestova::color
