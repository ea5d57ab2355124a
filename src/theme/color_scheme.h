// The colours of one Material 3 scheme, each role a 32-bit ARGB value (0xAARRGGBB),
// and the table that names them, so code that handles every role (views, tests,
// serialisation) walks one list instead of repeating it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kestova {

using Argb = std::uint32_t;

enum class Brightness { Light, Dark };

struct ColorScheme {
    Brightness brightness = Brightness::Light;
    Argb primary = 0, onPrimary = 0, primaryContainer = 0, onPrimaryContainer = 0;
    Argb primaryFixed = 0, primaryFixedDim = 0, onPrimaryFixed = 0, onPrimaryFixedVariant = 0;
    Argb secondary = 0, onSecondary = 0, secondaryContainer = 0, onSecondaryContainer = 0;
    Argb secondaryFixed = 0, secondaryFixedDim = 0, onSecondaryFixed = 0,
         onSecondaryFixedVariant = 0;
    Argb tertiary = 0, onTertiary = 0, tertiaryContainer = 0, onTertiaryContainer = 0;
    Argb tertiaryFixed = 0, tertiaryFixedDim = 0, onTertiaryFixed = 0, onTertiaryFixedVariant = 0;
    Argb error = 0, onError = 0, errorContainer = 0, onErrorContainer = 0;
    Argb surface = 0, onSurface = 0, surfaceDim = 0, surfaceBright = 0;
    Argb surfaceContainerLowest = 0, surfaceContainerLow = 0, surfaceContainer = 0,
         surfaceContainerHigh = 0, surfaceContainerHighest = 0;
    Argb onSurfaceVariant = 0, outline = 0, outlineVariant = 0;
    Argb shadow = 0, scrim = 0;
    Argb inverseSurface = 0, inverseOnSurface = 0, inversePrimary = 0, surfaceTint = 0;

    friend bool operator==(const ColorScheme &, const ColorScheme &) = default;
};

struct ColorRole {
    std::string_view name;
    Argb ColorScheme::*member;
};

// Every role of ColorScheme, by the name it has there.
inline constexpr std::array<ColorRole, 46> kColorRoles { {
    { "primary", &ColorScheme::primary },
    { "onPrimary", &ColorScheme::onPrimary },
    { "primaryContainer", &ColorScheme::primaryContainer },
    { "onPrimaryContainer", &ColorScheme::onPrimaryContainer },
    { "primaryFixed", &ColorScheme::primaryFixed },
    { "primaryFixedDim", &ColorScheme::primaryFixedDim },
    { "onPrimaryFixed", &ColorScheme::onPrimaryFixed },
    { "onPrimaryFixedVariant", &ColorScheme::onPrimaryFixedVariant },
    { "secondary", &ColorScheme::secondary },
    { "onSecondary", &ColorScheme::onSecondary },
    { "secondaryContainer", &ColorScheme::secondaryContainer },
    { "onSecondaryContainer", &ColorScheme::onSecondaryContainer },
    { "secondaryFixed", &ColorScheme::secondaryFixed },
    { "secondaryFixedDim", &ColorScheme::secondaryFixedDim },
    { "onSecondaryFixed", &ColorScheme::onSecondaryFixed },
    { "onSecondaryFixedVariant", &ColorScheme::onSecondaryFixedVariant },
    { "tertiary", &ColorScheme::tertiary },
    { "onTertiary", &ColorScheme::onTertiary },
    { "tertiaryContainer", &ColorScheme::tertiaryContainer },
    { "onTertiaryContainer", &ColorScheme::onTertiaryContainer },
    { "tertiaryFixed", &ColorScheme::tertiaryFixed },
    { "tertiaryFixedDim", &ColorScheme::tertiaryFixedDim },
    { "onTertiaryFixed", &ColorScheme::onTertiaryFixed },
    { "onTertiaryFixedVariant", &ColorScheme::onTertiaryFixedVariant },
    { "error", &ColorScheme::error },
    { "onError", &ColorScheme::onError },
    { "errorContainer", &ColorScheme::errorContainer },
    { "onErrorContainer", &ColorScheme::onErrorContainer },
    { "surface", &ColorScheme::surface },
    { "onSurface", &ColorScheme::onSurface },
    { "surfaceDim", &ColorScheme::surfaceDim },
    { "surfaceBright", &ColorScheme::surfaceBright },
    { "surfaceContainerLowest", &ColorScheme::surfaceContainerLowest },
    { "surfaceContainerLow", &ColorScheme::surfaceContainerLow },
    { "surfaceContainer", &ColorScheme::surfaceContainer },
    { "surfaceContainerHigh", &ColorScheme::surfaceContainerHigh },
    { "surfaceContainerHighest", &ColorScheme::surfaceContainerHighest },
    { "onSurfaceVariant", &ColorScheme::onSurfaceVariant },
    { "outline", &ColorScheme::outline },
    { "outlineVariant", &ColorScheme::outlineVariant },
    { "shadow", &ColorScheme::shadow },
    { "scrim", &ColorScheme::scrim },
    { "inverseSurface", &ColorScheme::inverseSurface },
    { "inverseOnSurface", &ColorScheme::inverseOnSurface },
    { "inversePrimary", &ColorScheme::inversePrimary },
    { "surfaceTint", &ColorScheme::surfaceTint },
} };

} // namespace kestova
