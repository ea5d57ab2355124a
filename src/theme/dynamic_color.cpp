// The tone rules of the Material 3 roles (2021 role tones) and the contrast solver
// that adjusts them.
#include "dynamic_color.h"

#include <algorithm>
#include <cmath>

namespace kestova::color {

namespace contrast {

namespace {

// Turns a role's rule into a tone from 0 (black) to 100 (white), and that into a colour of the
// role's palette. getTone() takes the preferred tone and the role's background, whose own tone it
// finds the same way, and moves the tone when the contrast falls short; the contrast functions
// solve for luminance and convert back. Paired roles are solved together by pairedTone(), and
// roles on two backgrounds go through one more step. The table at the end supplies the tones,
// backgrounds, contrast curves and partners that steer this.
double ratioOfYs(double y1, double y2)
{
    const double lighterY = std::max(y1, y2);
    const double darkerY = lighterY == y2 ? y1 : y2;
    return (lighterY + 5.0) / (darkerY + 5.0);
}

} // namespace

// Tones outside 0 to 100 are clamped rather than refused. The result runs from 1 for equal tones
// to 21 for black against white, (100 + 5) / (0 + 5), in either argument order.
double ratioOfTones(double toneA, double toneB)
{
    return ratioOfYs(yFromLstar(std::clamp(toneA, 0.0, 100.0)),
                     yFromLstar(std::clamp(toneB, 0.0, 100.0)));
}

// The 0.4 tone margin keeps the ratio met after the tone is rounded to an sRGB colour.
double lighter(double tone, double ratio)
{
    if (tone < 0.0 || tone > 100.0)
        return -1.0;
    const double darkY = yFromLstar(tone);
    // The contrast formula solved for the lighter side: from black at 4.5 it gives 4.5 * 5 - 5 =
    // 17.5, about tone 48.9, or 49.3 with the margin.
    const double lightY = ratio * (darkY + 5.0) - 5.0;
    const double real = ratioOfYs(lightY, darkY);
    if (real < ratio && std::abs(real - ratio) > 0.04)
        return -1.0;
    const double result = lstarFromY(lightY) + 0.4;
    // The margin counts against the range too: black at 21 needs exactly white, lands on 100.4 and
    // gives -1.
    return result < 0 || result > 100 ? -1.0 : result;
}

double darker(double tone, double ratio)
{
    if (tone < 0.0 || tone > 100.0)
        return -1.0;
    const double lightY = yFromLstar(tone);
    // The same formula solved for the darker side: from white at 4.5 it gives 105 / 4.5 - 5 =
    // 18.3, about tone 49.9, or 49.5 once the margin is taken off.
    const double darkY = (lightY + 5.0) / ratio - 5.0;
    const double real = ratioOfYs(lightY, darkY);
    if (real < ratio && std::abs(real - ratio) > 0.04)
        return -1.0;
    const double result = lstarFromY(darkY) - 0.4;
    return result < 0 || result > 100 ? -1.0 : result;
}

double lighterUnsafe(double tone, double ratio)
{
    // White stands in when the ratio is out of reach, so the caller gets a usable tone but must
    // measure the ratio itself if it matters.
    const double safe = lighter(tone, ratio);
    return safe < 0.0 ? 100.0 : safe;
}

double darkerUnsafe(double tone, double ratio)
{
    const double safe = darker(tone, ratio);
    return safe < 0.0 ? 0.0 : safe;
}

} // namespace contrast

namespace {

double lerp(double from, double to, double amount)
{
    return (1.0 - amount) * from + amount * to;
}

// Tones 50 to 59 are avoided for backgrounds: neither black nor white text reaches
// 4.5:1 on all of them.
bool inAwkwardBand(double tone)
{
    return 50 <= tone && tone < 60;
}

} // namespace

double ContrastCurve::get(double level) const
{
    // The four values sit at levels -1, 0, 0.5 and 1, with straight lines between them and the end
    // values held beyond. At 0.25 a curve of 4.5, 7, 11, 21 gives 9, halfway from 7 to 11.
    if (level <= -1.0)
        return low;
    if (level < 0.0)
        return lerp(low, normal, (level - (-1)) / 1);
    if (level < 0.5)
        return lerp(normal, medium, (level - 0) / 0.5);
    if (level < 1.0)
        return lerp(medium, high, (level - 0.5) / 0.5);
    return high;
}

bool DynamicColor::tonePrefersLightForeground(double tone)
{
    // Rounding comes first: 59.4 still takes light text, while 59.5 counts as 60 and does not.
    return roundHalfUp(tone) < 60.0;
}

double DynamicColor::foregroundTone(double bgTone, double ratio)
{
    const double lighterTone = contrast::lighterUnsafe(bgTone, ratio);
    const double darkerTone = contrast::darkerUnsafe(bgTone, ratio);
    const double lighterRatio = contrast::ratioOfTones(lighterTone, bgTone);
    const double darkerRatio = contrast::ratioOfTones(darkerTone, bgTone);
    // A preference and not a promise: on tone 50 at 4.5 white reaches about 4.48 and a near-black
    // 4.54, so the dark tone is returned.
    if (tonePrefersLightForeground(bgTone)) {
        // When neither side reaches the ratio and they are about as good, stay light.
        const bool negligibleDifference = std::abs(lighterRatio - darkerRatio) < 0.1
            && lighterRatio < ratio && darkerRatio < ratio;
        return lighterRatio >= ratio || lighterRatio >= darkerRatio || negligibleDifference
            ? lighterTone
            : darkerTone;
    }
    return darkerRatio >= ratio || darkerRatio >= lighterRatio ? darkerTone : lighterTone;
}

Argb DynamicColor::getArgb(const DynamicScheme &scheme) const
{
    return (scheme.*palette).tone(getTone(scheme));
}

namespace {

// The preferred tone when it stands out enough from the background, else the tone that
// does; at reduced contrast always the latter, so that the roles come nearer together.
double contrastingTone(double preferred, double bgTone, double ratio, bool decreasingContrast)
{
    if (decreasingContrast || contrast::ratioOfTones(bgTone, preferred) < ratio)
        return DynamicColor::foregroundTone(bgTone, ratio);
    return preferred;
}

// The two tones of a pair; `expansion` points away from the background: +1 (lighter)
// on a dark scheme, -1 on a light one.
struct PairTones {
    double nearer;
    double farther;
    double expansion;
};

// Opens the gap to `delta`, moving the farther role first and the nearer one only when
// the farther one hits the end of the tone range.
void openGap(PairTones &tones, double delta)
{
    const double e = tones.expansion;
    if ((tones.farther - tones.nearer) * e >= delta)
        return;
    // On a light scheme with a delta of 10, nearer 31 and farther 31 become 31 and 21. Near the
    // end of the range, 5 and 3 give 0 for the farther role, and the nearer one then moves up to
    // 10.
    tones.farther = std::clamp(tones.nearer + delta * e, 0.0, 100.0);
    if ((tones.farther - tones.nearer) * e < delta)
        tones.nearer = std::clamp(tones.farther - delta * e, 0.0, 100.0);
}

// The nearer role goes to the edge of the awkward band away from the background, and
// the farther one keeps at least `delta` beyond it.
void moveBothOutOfAwkwardBand(PairTones &tones, double delta)
{
    const double e = tones.expansion;
    if (e > 0) {
        tones.nearer = 60;
        tones.farther = std::max(tones.farther, tones.nearer + delta * e);
    } else {
        tones.nearer = 49;
        tones.farther = std::min(tones.farther, tones.nearer + delta * e);
    }
}

void leaveAwkwardBand(PairTones &tones, const ToneDeltaPair &pair)
{
    // A farther role alone in the band may leave by itself, since it moves away from the nearer
    // one and the gap grows. In a light scheme at level -1 primary solves to about 51.4 and its
    // container to 86.6, so primary goes to 49 and the container stays.
    if (inAwkwardBand(tones.nearer) || (inAwkwardBand(tones.farther) && pair.stayTogether))
        moveBothOutOfAwkwardBand(tones, pair.delta);
    else if (inAwkwardBand(tones.farther))
        tones.farther = tones.expansion > 0 ? 60 : 49;
}

// The tone of a role that is one of a pair kept `delta` apart: both roles are solved
// against the background, then pushed apart and out of the awkward band together.
double pairedTone(const DynamicColor &role, const DynamicScheme &scheme)
{
    const ToneDeltaPair pair = role.toneDeltaPair(scheme);
    // The partner is measured against this background too. Both members of each pair below name
    // the same one, so asking for either gives the same two tones.
    const double bgTone = role.background(scheme)->getTone(scheme);
    // The background is light on a light scheme, so there the lighter role is the nearer one, and
    // on a dark scheme the darker: primaryFixed is nearer when light, primaryFixedDim when dark.
    const bool aIsNearer = pair.polarity == TonePolarity::Nearer
        || (pair.polarity == TonePolarity::Lighter && !scheme.isDark)
        || (pair.polarity == TonePolarity::Darker && scheme.isDark);
    const DynamicColor &nearer = aIsNearer ? *pair.roleA : *pair.roleB;
    const DynamicColor &farther = aIsNearer ? *pair.roleB : *pair.roleA;
    const bool decreasingContrast = scheme.contrastLevel < 0;

    // The roles' own tone rules are used here, not getTone(): that would come back to this
    // function for the same pair without end.
    PairTones tones {
        contrastingTone(nearer.tone(scheme), bgTone,
                        nearer.contrastCurve->get(scheme.contrastLevel), decreasingContrast),
        contrastingTone(farther.tone(scheme), bgTone,
                        farther.contrastCurve->get(scheme.contrastLevel), decreasingContrast),
        scheme.isDark ? 1.0 : -1.0,
    };
    openGap(tones, pair.delta);
    leaveAwkwardBand(tones, pair);
    // Told apart by address, so a copy of a role would be taken for the farther one.
    return &role == &nearer ? tones.nearer : tones.farther;
}

// A role drawn on two backgrounds (on-fixed roles on fixed and fixed-dim) must meet the
// ratio against both, so it goes above the lighter or below the darker.
double toneOnTwoBackgrounds(double answer, double bgTone1, double bgTone2, double ratio)
{
    // Text above both backgrounds has its least contrast with the lighter one, and text below both
    // with the darker, so these two limit the solving below.
    const double upper = std::max(bgTone1, bgTone2);
    const double lower = std::min(bgTone1, bgTone2);
    if (contrast::ratioOfTones(upper, answer) >= ratio
        && contrast::ratioOfTones(lower, answer) >= ratio)
        return answer;
    const double lightOption = contrast::lighter(upper, ratio);
    const double darkOption = contrast::darker(lower, ratio);
    if (DynamicColor::tonePrefersLightForeground(bgTone1)
        || DynamicColor::tonePrefersLightForeground(bgTone2))
        return lightOption < 0 ? 100 : lightOption;
    // When one side alone reaches the ratio it is taken; when both or neither do, the dark side
    // is, with black as the last resort.
    const int available = (lightOption != -1 ? 1 : 0) + (darkOption != -1 ? 1 : 0);
    if (available == 1)
        return lightOption != -1 ? lightOption : darkOption;
    return darkOption < 0 ? 0 : darkOption;
}

} // namespace

double DynamicColor::getTone(const DynamicScheme &scheme) const
{
    if (toneDeltaPair)
        return pairedTone(*this, scheme);
    if (!background)
        return tone(scheme);

    // This recursion ends at a role without a background: onPrimary asks primary, which asks
    // surfaceDim or surfaceBright. A chain of backgrounds that came back to its start would not
    // end.
    const double bgTone = background(scheme)->getTone(scheme);
    const double desiredRatio = contrastCurve->get(scheme.contrastLevel);
    double answer = contrastingTone(tone(scheme), bgTone, desiredRatio, scheme.contrastLevel < 0);
    // A role not marked as a background may stay in the band, as outline does at 50 on a light
    // scheme.
    if (isBackground && inAwkwardBand(answer))
        answer = contrast::ratioOfTones(49, bgTone) >= desiredRatio ? 49 : 60;
    if (!secondBackground)
        return answer;
    return toneOnTwoBackgrounds(answer, bgTone, secondBackground(scheme)->getTone(scheme),
                                desiredRatio);
}

// ---- The roles -------------------------------------------------------------------

namespace roles {

namespace {

// The surface hardest to stand out from: at level 0 a light scheme has 87 here, below the 90 of
// surfaceContainerHighest, and a dark one 24, above its 22. Dark text on light, or light text on
// dark, that meets its ratio here meets it on the other surface steps too.
const DynamicColor *highestSurface(const DynamicScheme &s)
{
    return s.isDark ? &surfaceBright : &surfaceDim;
}

template <double Light, double Dark> double tones(const DynamicScheme &s)
{
    return s.isDark ? Dark : Light;
}

template <double Tone> double fixedTone(const DynamicScheme &)
{
    return Tone;
}

template <const DynamicColor *Role> const DynamicColor *on(const DynamicScheme &)
{
    return Role;
}

// Contrast level applied to the tone itself (surface steps spread at high contrast).
template <double LightLow, double LightNormal, double LightMedium, double LightHigh, double DarkLow,
          double DarkNormal, double DarkMedium, double DarkHigh>
double curvedTones(const DynamicScheme &s)
{
    // The contrast curve is reused with tones in place of ratios: surfaceContainer in a light
    // scheme at 0.25 is 93, halfway from 94 to 92.
    return s.isDark
        ? ContrastCurve {DarkLow, DarkNormal, DarkMedium, DarkHigh}.get(s.contrastLevel)
        : ContrastCurve {LightLow, LightNormal, LightMedium, LightHigh}.get(s.contrastLevel);
}

// Both members of a pair must be given the same arguments in the same order, because the polarity
// speaks of A; 10 is the gap in tones.
template <const DynamicColor *A, const DynamicColor *B, TonePolarity Polarity, bool StayTogether>
ToneDeltaPair pairOf(const DynamicScheme &)
{
    return {A, B, 10, Polarity, StayTogether};
}

constexpr ContrastCurve kText {4.5, 7, 11, 21};
constexpr ContrastCurve kSecondaryText {3, 4.5, 7, 11};
constexpr ContrastCurve kAccent {3, 4.5, 7, 7};
// Any two tones have a ratio of at least 1, so at level 0 a container keeps its preferred tone;
// above that the target climbs and can move it.
constexpr ContrastCurve kContainer {1, 1, 3, 4.5};

constexpr auto kNeutral = &DynamicScheme::neutralPalette;
constexpr auto kNeutralVariant = &DynamicScheme::neutralVariantPalette;
constexpr auto kPrimary = &DynamicScheme::primaryPalette;
constexpr auto kSecondary = &DynamicScheme::secondaryPalette;
constexpr auto kTertiary = &DynamicScheme::tertiaryPalette;
constexpr auto kError = &DynamicScheme::errorPalette;

constexpr auto kNearer = TonePolarity::Nearer;
constexpr auto kLighter = TonePolarity::Lighter;

} // namespace

// Surfaces.
const DynamicColor surface {"surface", kNeutral, tones<98.0, 6.0>, true};
const DynamicColor surfaceDim {"surfaceDim", kNeutral,
                               curvedTones<87.0, 87.0, 80.0, 75.0, 6.0, 6.0, 6.0, 6.0>, true};
const DynamicColor surfaceBright {
    "surfaceBright", kNeutral, curvedTones<98.0, 98.0, 98.0, 98.0, 24.0, 24.0, 29.0, 34.0>, true};
const DynamicColor surfaceContainerLowest {
    "surfaceContainerLowest", kNeutral, curvedTones<100.0, 100.0, 100.0, 100.0, 4.0, 4.0, 2.0, 0.0>,
    true};
const DynamicColor surfaceContainerLow {"surfaceContainerLow", kNeutral,
                                        curvedTones<96.0, 96.0, 96.0, 95.0, 10.0, 10.0, 11.0, 12.0>,
                                        true};
const DynamicColor surfaceContainer {"surfaceContainer", kNeutral,
                                     curvedTones<94.0, 94.0, 92.0, 90.0, 12.0, 12.0, 16.0, 20.0>,
                                     true};
const DynamicColor surfaceContainerHigh {
    "surfaceContainerHigh", kNeutral, curvedTones<92.0, 92.0, 88.0, 85.0, 17.0, 17.0, 21.0, 25.0>,
    true};
const DynamicColor surfaceContainerHighest {
    "surfaceContainerHighest", kNeutral,
    curvedTones<90.0, 90.0, 84.0, 80.0, 22.0, 22.0, 26.0, 30.0>, true};
const DynamicColor onSurface {"onSurface", kNeutral, tones<10.0, 90.0>, false, highestSurface,
                              nullptr,     kText};
const DynamicColor onSurfaceVariant {"onSurfaceVariant", kNeutralVariant, tones<30.0, 80.0>, false,
                                     highestSurface,     nullptr,         kSecondaryText};
const DynamicColor inverseSurface {"inverseSurface", kNeutral, tones<20.0, 90.0>};
const DynamicColor inverseOnSurface {
    "inverseOnSurface", kNeutral, tones<95.0, 20.0>, false, on<&inverseSurface>, nullptr, kText};
const DynamicColor outline {"outline",
                            kNeutralVariant,
                            tones<50.0, 60.0>,
                            false,
                            highestSurface,
                            nullptr,
                            ContrastCurve {1.5, 3, 4.5, 7}};
const DynamicColor outlineVariant {"outlineVariant", kNeutralVariant, tones<80.0, 30.0>, false,
                                   highestSurface,   nullptr,         kContainer};
const DynamicColor shadow {"shadow", kNeutral, fixedTone<0.0>};
const DynamicColor scrim {"scrim", kNeutral, fixedTone<0.0>};
// Starts from primary's tones but has neither background nor partner, so the two differ once
// contrast moves primary.
const DynamicColor surfaceTint {"surfaceTint", kPrimary, tones<40.0, 80.0>, true};

// Accents and their containers; an accent keeps 10 tones from its container.
const DynamicColor primary {"primary",         kPrimary,
                            tones<40.0, 80.0>, true,
                            highestSurface,    nullptr,
                            kAccent,           pairOf<&primaryContainer, &primary, kNearer, false>};
// Solved against primary's final tone. White on 40 reaches about 6.46 where 7 is asked, and stays
// because black would give 3.25.
const DynamicColor onPrimary {"onPrimary", kPrimary, tones<100.0, 20.0>, false, on<&primary>,
                              nullptr,     kText};
const DynamicColor primaryContainer {
    "primaryContainer", kPrimary,
    tones<90.0, 30.0>,  true,
    highestSurface,     nullptr,
    kContainer,         pairOf<&primaryContainer, &primary, kNearer, false>};
const DynamicColor onPrimaryContainer {"onPrimaryContainer",  kPrimary, tones<30.0, 90.0>, false,
                                       on<&primaryContainer>, nullptr,  kSecondaryText};
// Its tones are the reverse of primary's, 80 on light and 40 on dark, because inverseSurface is
// dark where the scheme is light.
const DynamicColor inversePrimary {
    "inversePrimary", kPrimary, tones<80.0, 40.0>, false, on<&inverseSurface>, nullptr, kAccent};

// Follows primary's rules with its own palette, written out again, so a change to primary does not
// reach it. Tertiary and error are laid out the same way.
const DynamicColor secondary {
    "secondary",       kSecondary,
    tones<40.0, 80.0>, true,
    highestSurface,    nullptr,
    kAccent,           pairOf<&secondaryContainer, &secondary, kNearer, false>};
const DynamicColor onSecondary {
    "onSecondary", kSecondary, tones<100.0, 20.0>, false, on<&secondary>, nullptr, kText};
const DynamicColor secondaryContainer {
    "secondaryContainer", kSecondary,
    tones<90.0, 30.0>,    true,
    highestSurface,       nullptr,
    kContainer,           pairOf<&secondaryContainer, &secondary, kNearer, false>};
const DynamicColor onSecondaryContainer {
    "onSecondaryContainer",  kSecondary, tones<30.0, 90.0>, false,
    on<&secondaryContainer>, nullptr,    kSecondaryText};

const DynamicColor tertiary {
    "tertiary",        kTertiary,
    tones<40.0, 80.0>, true,
    highestSurface,    nullptr,
    kAccent,           pairOf<&tertiaryContainer, &tertiary, kNearer, false>};
const DynamicColor onTertiary {"onTertiary", kTertiary, tones<100.0, 20.0>, false, on<&tertiary>,
                               nullptr,      kText};
const DynamicColor tertiaryContainer {
    "tertiaryContainer", kTertiary,
    tones<90.0, 30.0>,   true,
    highestSurface,      nullptr,
    kContainer,          pairOf<&tertiaryContainer, &tertiary, kNearer, false>};
const DynamicColor onTertiaryContainer {"onTertiaryContainer",  kTertiary, tones<30.0, 90.0>, false,
                                        on<&tertiaryContainer>, nullptr,   kSecondaryText};

const DynamicColor error {
    "error",        kError,  tones<40.0, 80.0>, true,
    highestSurface, nullptr, kAccent,           pairOf<&errorContainer, &error, kNearer, false>};
const DynamicColor onError {"onError", kError, tones<100.0, 20.0>, false, on<&error>,
                            nullptr,   kText};
const DynamicColor errorContainer {
    "errorContainer", kError,  tones<90.0, 30.0>, true,
    highestSurface,   nullptr, kContainer,        pairOf<&errorContainer, &error, kNearer, false>};
const DynamicColor onErrorContainer {"onErrorContainer",  kError,  tones<30.0, 90.0>, false,
                                     on<&errorContainer>, nullptr, kSecondaryText};

// Fixed roles keep their tones in both brightnesses; the dim twin sits 10 tones below.
const DynamicColor primaryFixed {
    "primaryFixed",  kPrimary,
    fixedTone<90.0>, true,
    highestSurface,  nullptr,
    kContainer,      pairOf<&primaryFixed, &primaryFixedDim, kLighter, true>};
// The fixed tones hold at level 0, where the ratio asked is 1. At level 1 on a light scheme both
// twins solve to about 31 against 75, and this one moves on to 21.
const DynamicColor primaryFixedDim {
    "primaryFixedDim", kPrimary,
    fixedTone<80.0>,   true,
    highestSurface,    nullptr,
    kContainer,        pairOf<&primaryFixed, &primaryFixedDim, kLighter, true>};
// The dim twin is the first background and the full one the second. At level 1 on a light scheme
// they are about 21 and 31, no tone reaches 21:1 on them, and the result is white.
const DynamicColor onPrimaryFixed {
    "onPrimaryFixed",  kPrimary, fixedTone<10.0>, false, on<&primaryFixedDim>,
    on<&primaryFixed>, kText};
const DynamicColor onPrimaryFixedVariant {
    "onPrimaryFixedVariant", kPrimary,          fixedTone<30.0>, false,
    on<&primaryFixedDim>,    on<&primaryFixed>, kSecondaryText};

const DynamicColor secondaryFixed {
    "secondaryFixed", kSecondary,
    fixedTone<90.0>,  true,
    highestSurface,   nullptr,
    kContainer,       pairOf<&secondaryFixed, &secondaryFixedDim, kLighter, true>};
const DynamicColor secondaryFixedDim {
    "secondaryFixedDim", kSecondary,
    fixedTone<80.0>,     true,
    highestSurface,      nullptr,
    kContainer,          pairOf<&secondaryFixed, &secondaryFixedDim, kLighter, true>};
const DynamicColor onSecondaryFixed {
    "onSecondaryFixed",  kSecondary, fixedTone<10.0>, false, on<&secondaryFixedDim>,
    on<&secondaryFixed>, kText};
const DynamicColor onSecondaryFixedVariant {
    "onSecondaryFixedVariant", kSecondary,          fixedTone<30.0>, false,
    on<&secondaryFixedDim>,    on<&secondaryFixed>, kSecondaryText};

const DynamicColor tertiaryFixed {
    "tertiaryFixed", kTertiary,
    fixedTone<90.0>, true,
    highestSurface,  nullptr,
    kContainer,      pairOf<&tertiaryFixed, &tertiaryFixedDim, kLighter, true>};
const DynamicColor tertiaryFixedDim {
    "tertiaryFixedDim", kTertiary,
    fixedTone<80.0>,    true,
    highestSurface,     nullptr,
    kContainer,         pairOf<&tertiaryFixed, &tertiaryFixedDim, kLighter, true>};
const DynamicColor onTertiaryFixed {
    "onTertiaryFixed",  kTertiary, fixedTone<10.0>, false, on<&tertiaryFixedDim>,
    on<&tertiaryFixed>, kText};
// At level 0 tone 30 has about 5.5 against the dim 80, over the 4.5 asked, and more against 90, so
// it stays.
const DynamicColor onTertiaryFixedVariant {
    "onTertiaryFixedVariant", kTertiary,          fixedTone<30.0>, false,
    on<&tertiaryFixedDim>,    on<&tertiaryFixed>, kSecondaryText};

} // namespace roles

} // namespace kestova::color
