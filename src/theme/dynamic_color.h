// Dynamic colour: every role of a scheme is a palette plus a rule for its tone. The
// rule starts from a preferred tone, then moves it until the role stands out enough
// from the role it is drawn on (a contrast curve over the contrast level), and keeps
// paired roles (a container and its accent, a fixed role and its dim twin) a set
// number of tones apart.
#pragma once

#include "hct/hct.h"
#include "tonal_palette.h"

#include <optional>

namespace kestova::color {

// The palettes and settings a scheme's roles are computed from.
struct DynamicScheme {
    Argb sourceColor = 0;
    bool isDark = false;
    // -1 (reduced) .. 0 (standard) .. 1 (high).
    double contrastLevel = 0.0;
    TonalPalette primaryPalette;
    TonalPalette secondaryPalette;
    TonalPalette tertiaryPalette;
    TonalPalette neutralPalette;
    TonalPalette neutralVariantPalette;
    TonalPalette errorPalette;
};

// WCAG contrast ratios between tones (L*), from 1 (equal) to 21 (black on white).
namespace contrast {
double ratioOfTones(double toneA, double toneB);
// The tone that has `ratio` against `tone` on its lighter (darker) side, or -1 when
// none exists inside 0..100.
double lighter(double tone, double ratio);
double darker(double tone, double ratio);
// As above, but 100 (0) when the ratio cannot be met.
double lighterUnsafe(double tone, double ratio);
double darkerUnsafe(double tone, double ratio);
} // namespace contrast

// The contrast ratio a role needs at the reduced, standard, medium and high levels.
struct ContrastCurve {
    double low, normal, medium, high;
    double get(double contrastLevel) const;
};

struct DynamicColor;

// What roleA is meant to be within its pair. Nearer: nearer to the background (when
// the pair must be pushed apart, roleB moves first). Lighter or Darker: the lighter or darker of
// the two, which makes it the nearer one in a light or a dark scheme respectively. Farther: roleB
// is the nearer one.
enum class TonePolarity { Darker, Lighter, Nearer, Farther };

struct ToneDeltaPair {
    const DynamicColor *roleA;
    const DynamicColor *roleB;
    double delta;
    TonePolarity polarity;
    // When the farther role falls into the 50..59 band, move both out of it together.
    bool stayTogether;
};

struct DynamicColor {
    using ToneRule = double (*)(const DynamicScheme &);
    using RoleRule = const DynamicColor *(*)(const DynamicScheme &);
    using PairRule = ToneDeltaPair (*)(const DynamicScheme &);

    const char *name;
    TonalPalette DynamicScheme::*palette;
    ToneRule tone;
    bool isBackground = false;
    RoleRule background = nullptr;
    RoleRule secondBackground = nullptr;
    std::optional<ContrastCurve> contrastCurve = std::nullopt;
    PairRule toneDeltaPair = nullptr;

    double getTone(const DynamicScheme &scheme) const;
    Argb getArgb(const DynamicScheme &scheme) const;

    // The tone with `ratio` against bgTone, on the side that suits that background.
    static double foregroundTone(double bgTone, double ratio);
    static bool tonePrefersLightForeground(double tone);
};

// The roles of a Material 3 scheme.
namespace roles {
extern const DynamicColor surface, surfaceDim, surfaceBright, surfaceContainerLowest,
    surfaceContainerLow, surfaceContainer, surfaceContainerHigh, surfaceContainerHighest, onSurface,
    onSurfaceVariant, inverseSurface, inverseOnSurface, outline, outlineVariant, shadow, scrim,
    surfaceTint, primary, onPrimary, primaryContainer, onPrimaryContainer, inversePrimary,
    secondary, onSecondary, secondaryContainer, onSecondaryContainer, tertiary, onTertiary,
    tertiaryContainer, onTertiaryContainer, error, onError, errorContainer, onErrorContainer,
    primaryFixed, primaryFixedDim, onPrimaryFixed, onPrimaryFixedVariant, secondaryFixed,
    secondaryFixedDim, onSecondaryFixed, onSecondaryFixedVariant, tertiaryFixed, tertiaryFixedDim,
    onTertiaryFixed, onTertiaryFixedVariant;
} // namespace roles

} // namespace kestova::color
