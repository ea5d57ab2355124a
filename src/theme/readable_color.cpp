// Contrast by the WCAG 2.1 formulas, and the search along the seed's tonal palette.
#include "theme/readable_color.h"

#include "theme/hct/hct.h"
#include "theme/tonal_palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kestova {
namespace {

using color::alphaOf;
using color::blueOf;
using color::greenOf;
using color::redOf;

double exactChannelLuminance(double code)
{
    const double c = code / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Pixels hold whole codes; a search measures thousands of them.
const std::array<double, 256> &channelLuminances()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> values {};
        for (std::size_t code = 0; code < values.size(); ++code)
            values[code] = exactChannelLuminance(double(code));
        return values;
    }();
    return table;
}

double channelLuminance(double code)
{
    if (code >= 0 && code <= 255 && code == std::floor(code))
        return channelLuminances()[std::size_t(code)];
    return exactChannelLuminance(code);
}

double luminance(double red, double green, double blue)
{
    return 0.2126 * channelLuminance(red) + 0.7152 * channelLuminance(green)
        + 0.0722 * channelLuminance(blue);
}

double ratio(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Rgb {
    double red, green, blue;
};

Rgb blend(Argb top, double alpha, const Rgb &under)
{
    return {redOf(top) * alpha + under.red * (1 - alpha),
            greenOf(top) * alpha + under.green * (1 - alpha),
            blueOf(top) * alpha + under.blue * (1 - alpha)};
}

Rgb rgbOf(Argb argb)
{
    return {double(redOf(argb)), double(greenOf(argb)), double(blueOf(argb))};
}

// The gradient and the state layers vary smoothly; a quarter of an alpha step is finer
// than any pixel can tell apart.
constexpr int kAlphaSubsteps = 4;

} // namespace

double relativeLuminance(Argb argb)
{
    return luminance(redOf(argb), greenOf(argb), blueOf(argb));
}

double contrastRatio(Argb a, Argb b)
{
    return ratio(relativeLuminance(a), relativeLuminance(b));
}

namespace {

// Calls `visit` with every pixel the backdrops can show under `text`.
template <typename Visit>
void forEachPixel(Argb text, std::span<const Backdrop> backdrops, bool tintedByText, Visit visit)
{
    for (const Backdrop &backdrop : backdrops) {
        if (backdrop.tint.has_value() == tintedByText)
            continue;
        const Argb tint = backdrop.tint.value_or(text);
        // A veil of the text's own colour only brings the pixel nearer to the text; its
        // whole steps are enough, and they keep the search over many texts quick.
        const int substeps = tintedByText ? 1 : kAlphaSubsteps;
        for (int step = backdrop.minAlpha * substeps; step <= backdrop.maxAlpha * substeps;
             ++step) {
            const double alpha = double(step) / (255.0 * substeps);
            const Rgb pixel = blend(tint, alpha, rgbOf(backdrop.base));
            // The pixel lands on one of two codes per channel; the worst of them is
            // either all rounded down or all rounded up, as luminance grows with each.
            visit(Rgb {std::floor(pixel.red), std::floor(pixel.green), std::floor(pixel.blue)});
            visit(Rgb {std::ceil(pixel.red), std::ceil(pixel.green), std::ceil(pixel.blue)});
        }
    }
}

// The backdrops with their fixed pixels' luminances worked out once, for the many
// opaque candidates of one search.
class Measure {
public:
    explicit Measure(std::span<const Backdrop> backdrops)
        : backdrops_(backdrops)
    {
        forEachPixel(0, backdrops, false, [this](const Rgb &pixel) {
            fixed_.push_back(luminance(pixel.red, pixel.green, pixel.blue));
        });
    }

    double worst(Argb text) const
    {
        if (alphaOf(text) != 0xFF)
            return worstContrast(text, backdrops_);
        const double own = relativeLuminance(text);
        double worst = 21.0;
        for (const double under : fixed_)
            worst = std::min(worst, ratio(own, under));
        forEachPixel(text, backdrops_, true, [&](const Rgb &pixel) {
            worst = std::min(worst, ratio(own, luminance(pixel.red, pixel.green, pixel.blue)));
        });
        return worst;
    }

private:
    std::span<const Backdrop> backdrops_;
    std::vector<double> fixed_;
};

} // namespace

double worstContrast(Argb text, std::span<const Backdrop> backdrops)
{
    const double textAlpha = alphaOf(text) / 255.0;
    double worst = 21.0;
    const auto measure = [&](const Rgb &under) {
        const Rgb drawn = blend(text, textAlpha, under);
        worst = std::min(worst,
                         ratio(luminance(drawn.red, drawn.green, drawn.blue),
                               luminance(under.red, under.green, under.blue)));
    };
    forEachPixel(text, backdrops, false, measure);
    forEachPixel(text, backdrops, true, measure);
    return worst;
}

ReadableTone readableText(Argb seed, std::span<const Backdrop> backdrops, double minimum)
{
    const color::Hct hct = color::Hct::fromArgb(seed);
    if (worstContrast(seed, backdrops) >= minimum)
        return {seed, true, hct.tone()};

    const Measure measure(backdrops);
    const color::TonalPalette palette(hct.hue(), hct.chroma());
    const auto reads = [&](double tone) { return measure.worst(palette.tone(tone)) >= minimum; };
    // Outward from the seed's tone in coarse steps to the first tone that reads on
    // either side, then back in fine steps over the stretch before it, where 8-bit
    // rounding can let a slightly nearer tone through.
    constexpr double coarse = 0.5;
    constexpr double fine = 0.01;
    const double start = hct.tone();
    std::optional<double> found;
    for (double distance = coarse; !found && distance < 100 + coarse; distance += coarse) {
        for (const double direction : {-1.0, 1.0}) {
            const double tone = std::clamp(start + direction * distance, 0.0, 100.0);
            if (reads(tone) && (!found || std::abs(tone - start) < std::abs(*found - start)))
                found = tone;
        }
    }
    if (!found) {
        const Argb black = palette.tone(0), white = palette.tone(100);
        const bool whiteWins = measure.worst(white) > measure.worst(black);
        return {whiteWins ? white : black, false, whiteWins ? 100.0 : 0.0};
    }
    const double nearest = std::abs(*found - start);
    bool refined = false;
    for (double distance = std::max(0.0, nearest - coarse); !refined && distance < nearest;
         distance += fine) {
        for (const double direction : {-1.0, 1.0}) {
            const double tone = start + direction * distance;
            if (tone >= 0 && tone <= 100 && reads(tone)) {
                found = tone;
                refined = true;
                break;
            }
        }
    }
    return {palette.tone(*found), false, *found};
}

Argb checkMarkOn(Argb swatch)
{
    constexpr Argb white = 0xFFFFFFFF, black = 0xFF000000;
    return contrastRatio(white, swatch) >= kGraphicsContrast ? white : black;
}

std::vector<Backdrop> cardBackdrops(const ColorScheme &scheme)
{
    return {
        {scheme.surface, scheme.primary, kCardGradientAlphas.front(), kCardGradientAlphas.back()}};
}

std::vector<Backdrop> surfaceBackdrops(const ColorScheme &scheme)
{
    std::vector<Backdrop> backdrops;
    for (const Argb base : {scheme.surface, scheme.surfaceContainerHigh}) {
        backdrops.push_back({base, scheme.primary, 0, kStateLayerAlpha});
        backdrops.push_back({base, std::nullopt, 0, kStateLayerAlpha});
    }
    return backdrops;
}

} // namespace kestova
