// Readable seed-coloured text and check marks: measured against every pixel the result
// cards and the surfaces can show beneath them, for every palette colour and a few
// stored ones, in light and dark.
#include "theme/hct/hct.h"
#include "theme/my_theme.h"
#include "theme/palette_colors.h"
#include "theme/readable_color.h"
#include "theme/tonal_palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kestova {
namespace {

// The WCAG 2.1 definitions, written out here from the standard so that the code's own
// arithmetic is not what the figures are checked with.
double wcagLuminance(int r, int g, int b)
{
    const auto channel = [](int code) {
        const double c = code / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

struct Pixel {
    int r, g, b;
    auto operator<=>(const Pixel &) const = default;
};

Pixel pixelOf(Argb argb)
{
    return {int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF)};
}

// `top` at strength `alpha` (0..1) over an opaque pixel, rounded to 8 bits.
Pixel over(Argb top, double alpha, Pixel under)
{
    const Pixel t = pixelOf(top);
    const auto mix
        = [alpha](int a, int b) { return int(std::lround(a * alpha + b * (1 - alpha))); };
    return {mix(t.r, under.r), mix(t.g, under.g), mix(t.b, under.b)};
}

// A blended pixel may land on either neighbouring code of each channel, depending on
// the painter; both count.
void insertBlend(std::set<Pixel> &pixels, Argb top, double alpha, Pixel under)
{
    const Pixel t = pixelOf(top);
    for (const auto round :
         {+[](double v) { return std::floor(v); }, +[](double v) { return std::ceil(v); }}) {
        const auto mix = [&](int a, int b) { return int(round(a * alpha + b * (1 - alpha))); };
        pixels.insert({mix(t.r, under.r), mix(t.g, under.g), mix(t.b, under.b)});
    }
}

double contrastOn(Argb text, Pixel under)
{
    const Pixel drawn = over(text, ((text >> 24) & 0xFF) / 255.0, under);
    const double a = wcagLuminance(drawn.r, drawn.g, drawn.b);
    const double b = wcagLuminance(under.r, under.g, under.b);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double worstOn(Argb text, const std::set<Pixel> &pixels)
{
    double worst = 21;
    for (const Pixel &pixel : pixels)
        worst = std::min(worst, contrastOn(text, pixel));
    return worst;
}

enum class Beneath { Card, Surfaces };

// Every pixel the card's diagonal gradient paints over the window: the primary at
// 26/255 in the top-left corner rising evenly to 102/255 in the bottom-right.
std::set<Pixel> cardPixels(const ColorScheme &scheme)
{
    std::set<Pixel> pixels;
    for (double alpha = 26; alpha <= 102; alpha += 0.25)
        insertBlend(pixels, scheme.primary, alpha / 255, pixelOf(scheme.surface));
    return pixels;
}

// The window's surface and the dialog's container, each under a state layer (up to
// 0.10) of the primary or of the label's own colour.
std::set<Pixel> surfacePixels(const ColorScheme &scheme, Argb label)
{
    std::set<Pixel> pixels;
    for (const Argb base : {scheme.surface, scheme.surfaceContainerHigh}) {
        for (const Argb tint : {scheme.primary, label}) {
            for (int alpha = 0; alpha <= 26; ++alpha)
                insertBlend(pixels, tint, alpha / 255.0, pixelOf(base));
        }
    }
    return pixels;
}

struct Case {
    Argb seed;
    Brightness brightness;
    Beneath beneath;
};

std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    std::ostringstream name;
    name << std::hex << std::uppercase << std::setw(8) << std::setfill('0') << info.param.seed
         << (info.param.brightness == Brightness::Dark ? "_dark" : "_light")
         << (info.param.beneath == Beneath::Card ? "_card" : "_surfaces");
    return name.str();
}

std::vector<Case> cases()
{
    std::vector<Argb> seeds;
    for (const PaletteColor &color : paletteColors())
        seeds.push_back(color.argb);
    // Stored colours outside the palette: the palest and darkest there are, a yellow
    // brighter than any entry, a half-transparent one and a fully transparent one.
    for (const Argb stored : {0xFFFFFF00u, 0xFF000000u, 0xFFFFFFFFu, 0x80607D8Bu, 0x00000000u})
        seeds.push_back(stored);
    std::vector<Case> all;
    for (const Argb seed : seeds) {
        for (const Brightness brightness : {Brightness::Light, Brightness::Dark}) {
            for (const Beneath beneath : {Beneath::Card, Beneath::Surfaces})
                all.push_back({seed, brightness, beneath});
        }
    }
    return all;
}

class ReadableTextTest : public ::testing::TestWithParam<Case> {
protected:
    ColorScheme scheme() const
    {
        const Case &c = GetParam();
        return (c.brightness == Brightness::Dark ? MyTheme::dark(c.seed) : MyTheme::light(c.seed))
            .colorScheme;
    }
    ReadableTone chosen() const
    {
        const ColorScheme s = scheme();
        return readableText(s.primary,
                            GetParam().beneath == Beneath::Card ? cardBackdrops(s)
                                                                : surfaceBackdrops(s));
    }
    std::set<Pixel> pixelsUnder(Argb text) const
    {
        const ColorScheme s = scheme();
        return GetParam().beneath == Beneath::Card ? cardPixels(s) : surfacePixels(s, text);
    }
};

TEST_P(ReadableTextTest, ReachesTextContrastOnEveryPixelBeneath)
{
    const Argb text = chosen().argb;
    EXPECT_GE(worstOn(text, pixelsUnder(text)), 4.5) << std::hex << text;
}

TEST_P(ReadableTextTest, KeepsTheSeedExactlyWhereTheSeedReads)
{
    const Argb seed = GetParam().seed;
    const ReadableTone tone = chosen();
    const bool seedReads = worstOn(seed, pixelsUnder(seed)) >= 4.5;
    EXPECT_EQ(tone.seedKept, seedReads);
    if (seedReads)
        EXPECT_EQ(tone.argb, seed);
    else
        EXPECT_NE(tone.argb, seed);
}

TEST_P(ReadableTextTest, OtherwiseTakesTheNearestToneOfTheSeedsHueAndChroma)
{
    const ReadableTone tone = chosen();
    // A seed that reads is its own nearest tone.
    if (tone.seedKept) {
        EXPECT_EQ(tone.argb, GetParam().seed);
        return;
    }
    const color::Hct seed = color::Hct::fromArgb(GetParam().seed);
    const color::TonalPalette palette(seed.hue(), seed.chroma());
    EXPECT_EQ(tone.argb, palette.tone(tone.tone));
    EXPECT_EQ(tone.argb >> 24, 0xFFu);
    // No tone nearer to the seed's reads, on either side.
    const double reach = std::abs(tone.tone - seed.tone()) - 0.02;
    for (double distance = 0; distance < reach; distance += 0.05) {
        for (const double t : {seed.tone() - distance, seed.tone() + distance}) {
            if (t < 0 || t > 100)
                continue;
            const Argb nearer = palette.tone(t);
            EXPECT_LT(worstOn(nearer, pixelsUnder(nearer)), 4.5)
                << "tone " << t << " reads, nearer than " << tone.tone;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PaletteAndStored, ReadableTextTest, ::testing::ValuesIn(cases()),
                         caseName);

TEST(ReadableText, TheSeedsThatReadAndThoseThatDoNot)
{
    struct {
        Argb seed;
        Brightness brightness;
        Beneath beneath;
        bool kept;
    } const table[] = {
        // On the strongest point of the cards' gradient blue grey falls to about 2.5:1
        // in light and dark, lime in light to about 1.2:1.
        {0xFF607D8B, Brightness::Light, Beneath::Card, false},
        {0xFF607D8B, Brightness::Dark, Beneath::Card, false},
        {0xFFCDDC39, Brightness::Light, Beneath::Card, false},
        // On the plain surfaces indigo and brown read in light, lime and amber in dark.
        {0xFF3F51B5, Brightness::Light, Beneath::Surfaces, true},
        {0xFF795548, Brightness::Light, Beneath::Surfaces, true},
        {0xFFCDDC39, Brightness::Dark, Beneath::Surfaces, true},
        {0xFFE0A800, Brightness::Dark, Beneath::Surfaces, true},
        {0xFF3F51B5, Brightness::Dark, Beneath::Surfaces, false},
    };
    for (const auto &row : table) {
        const ColorScheme scheme = (row.brightness == Brightness::Dark ? MyTheme::dark(row.seed)
                                                                       : MyTheme::light(row.seed))
                                       .colorScheme;
        const auto backdrops
            = row.beneath == Beneath::Card ? cardBackdrops(scheme) : surfaceBackdrops(scheme);
        EXPECT_EQ(readableText(row.seed, backdrops).seedKept, row.kept) << std::hex << row.seed;
        EXPECT_EQ(worstContrast(row.seed, backdrops) >= 4.5, row.kept) << std::hex << row.seed;
    }
    const ColorScheme lime = MyTheme::light(0xFFCDDC39).colorScheme;
    EXPECT_LT(worstContrast(0xFFCDDC39, cardBackdrops(lime)), 1.3);
}

TEST(ReadableText, ContrastRatioFollowsWcag)
{
    struct {
        Argb a, b;
        double ratio;
    } const table[] = {
        {0xFFFFFFFF, 0xFF000000, 21.0},
        {0xFF000000, 0xFFFFFFFF, 21.0},
        {0xFF777777, 0xFFFFFFFF, 4.48},
        {0xFF767676, 0xFFFFFFFF, 4.54},
        {0xFF607D8B, 0xFF607D8B, 1.0},
        // Alpha takes no part.
        {0x00FFFFFF, 0xFF000000, 21.0},
    };
    for (const auto &row : table)
        EXPECT_NEAR(contrastRatio(row.a, row.b), row.ratio, 0.005) << std::hex << row.a;
}

TEST(CheckMark, ReachesGraphicsContrastOnEveryPaletteSwatch)
{
    for (const PaletteColor &color : paletteColors()) {
        const Argb mark = checkMarkOn(color.argb);
        EXPECT_TRUE(mark == 0xFFFFFFFFu || mark == 0xFF000000u) << std::hex << mark;
        EXPECT_GE(contrastOn(mark, pixelOf(color.argb)), 3.0) << std::hex << color.argb;
        // White stays wherever it shows.
        if (contrastOn(0xFFFFFFFF, pixelOf(color.argb)) >= 3.0) {
            EXPECT_EQ(mark, 0xFFFFFFFFu) << std::hex << color.argb;
        }
    }
    EXPECT_EQ(checkMarkOn(0xFFCDDC39), 0xFF000000u); // lime
    EXPECT_EQ(checkMarkOn(0xFF3F51B5), 0xFFFFFFFFu); // indigo
}

} // namespace
} // namespace kestova
