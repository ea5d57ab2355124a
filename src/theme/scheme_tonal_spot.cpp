// Palettes of the tonal-spot scheme and the evaluation of every role.
#include "scheme_tonal_spot.h"

#include "hct/hct.h"

namespace kestova {

color::DynamicScheme schemeTonalSpot(Argb seed, bool isDark, double contrastLevel)
{
    const double hue = color::Hct::fromArgb(seed).hue();
    return color::DynamicScheme {
        .sourceColor = seed,
        .isDark = isDark,
        .contrastLevel = contrastLevel,
        .primaryPalette = { hue, 36.0 },
        .secondaryPalette = { hue, 16.0 },
        .tertiaryPalette = { color::sanitizeDegrees(hue + 60.0), 24.0 },
        .neutralPalette = { hue, 6.0 },
        .neutralVariantPalette = { hue, 8.0 },
        // Error is the same red whatever the seed.
        .errorPalette = { 25.0, 84.0 },
    };
}

ColorScheme tonalSpotColorScheme(Argb seed, Brightness brightness)
{
    using namespace color::roles;
    struct Binding {
        Argb ColorScheme::*member;
        const color::DynamicColor &role;
    };
    static const Binding bindings[] = {
        { &ColorScheme::primary, primary },
        { &ColorScheme::onPrimary, onPrimary },
        { &ColorScheme::primaryContainer, primaryContainer },
        { &ColorScheme::onPrimaryContainer, onPrimaryContainer },
        { &ColorScheme::primaryFixed, primaryFixed },
        { &ColorScheme::primaryFixedDim, primaryFixedDim },
        { &ColorScheme::onPrimaryFixed, onPrimaryFixed },
        { &ColorScheme::onPrimaryFixedVariant, onPrimaryFixedVariant },
        { &ColorScheme::secondary, secondary },
        { &ColorScheme::onSecondary, onSecondary },
        { &ColorScheme::secondaryContainer, secondaryContainer },
        { &ColorScheme::onSecondaryContainer, onSecondaryContainer },
        { &ColorScheme::secondaryFixed, secondaryFixed },
        { &ColorScheme::secondaryFixedDim, secondaryFixedDim },
        { &ColorScheme::onSecondaryFixed, onSecondaryFixed },
        { &ColorScheme::onSecondaryFixedVariant, onSecondaryFixedVariant },
        { &ColorScheme::tertiary, tertiary },
        { &ColorScheme::onTertiary, onTertiary },
        { &ColorScheme::tertiaryContainer, tertiaryContainer },
        { &ColorScheme::onTertiaryContainer, onTertiaryContainer },
        { &ColorScheme::tertiaryFixed, tertiaryFixed },
        { &ColorScheme::tertiaryFixedDim, tertiaryFixedDim },
        { &ColorScheme::onTertiaryFixed, onTertiaryFixed },
        { &ColorScheme::onTertiaryFixedVariant, onTertiaryFixedVariant },
        { &ColorScheme::error, error },
        { &ColorScheme::onError, onError },
        { &ColorScheme::errorContainer, errorContainer },
        { &ColorScheme::onErrorContainer, onErrorContainer },
        { &ColorScheme::surface, surface },
        { &ColorScheme::onSurface, onSurface },
        { &ColorScheme::surfaceDim, surfaceDim },
        { &ColorScheme::surfaceBright, surfaceBright },
        { &ColorScheme::surfaceContainerLowest, surfaceContainerLowest },
        { &ColorScheme::surfaceContainerLow, surfaceContainerLow },
        { &ColorScheme::surfaceContainer, surfaceContainer },
        { &ColorScheme::surfaceContainerHigh, surfaceContainerHigh },
        { &ColorScheme::surfaceContainerHighest, surfaceContainerHighest },
        { &ColorScheme::onSurfaceVariant, onSurfaceVariant },
        { &ColorScheme::outline, outline },
        { &ColorScheme::outlineVariant, outlineVariant },
        { &ColorScheme::shadow, shadow },
        { &ColorScheme::scrim, scrim },
        { &ColorScheme::inverseSurface, inverseSurface },
        { &ColorScheme::inverseOnSurface, inverseOnSurface },
        { &ColorScheme::inversePrimary, inversePrimary },
        { &ColorScheme::surfaceTint, surfaceTint },
    };
    static_assert(std::size(bindings) == kColorRoles.size(), "a role has no rule");

    const color::DynamicScheme scheme = schemeTonalSpot(seed, brightness == Brightness::Dark, 0.0);
    ColorScheme result;
    result.brightness = brightness;
    for (const Binding &binding : bindings)
        result.*binding.member = binding.role.getArgb(scheme);
    return result;
}

} // namespace kestova
