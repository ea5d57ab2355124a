// The colours of one Material 3 scheme, each role a 32-bit ARGB value (0xAARRGGBB),
// and the table that names them, so code that handles every role (views, tests,
// serialisation) walks one list instead of repeating it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Every role of a scheme, by its name in the reference schemes. The one list makes the
// fields of ColorScheme, kColorRoles and the rule that computes each role (see
// scheme_tonal_spot.cpp), so a role cannot be missing from any of them.
// clang-format off
#define KESTOVA_COLOR_ROLES(X) \
    X(primary) \
    X(onPrimary) \
    X(primaryContainer) \
    X(onPrimaryContainer) \
    X(primaryFixed) \
    X(primaryFixedDim) \
    X(onPrimaryFixed) \
    X(onPrimaryFixedVariant) \
    X(secondary) \
    X(onSecondary) \
    X(secondaryContainer) \
    X(onSecondaryContainer) \
    X(secondaryFixed) \
    X(secondaryFixedDim) \
    X(onSecondaryFixed) \
    X(onSecondaryFixedVariant) \
    X(tertiary) \
    X(onTertiary) \
    X(tertiaryContainer) \
    X(onTertiaryContainer) \
    X(tertiaryFixed) \
    X(tertiaryFixedDim) \
    X(onTertiaryFixed) \
    X(onTertiaryFixedVariant) \
    X(error) \
    X(onError) \
    X(errorContainer) \
    X(onErrorContainer) \
    X(surface) \
    X(onSurface) \
    X(surfaceDim) \
    X(surfaceBright) \
    X(surfaceContainerLowest) \
    X(surfaceContainerLow) \
    X(surfaceContainer) \
    X(surfaceContainerHigh) \
    X(surfaceContainerHighest) \
    X(onSurfaceVariant) \
    X(outline) \
    X(outlineVariant) \
    X(shadow) \
    X(scrim) \
    X(inverseSurface) \
    X(inverseOnSurface) \
    X(inversePrimary) \
    X(surfaceTint)
// clang-format on

namespace kestova {

using Argb = std::uint32_t;

enum class Brightness { Light, Dark };

struct ColorScheme {
    Brightness brightness = Brightness::Light;
#define KESTOVA_COLOR_FIELD(role) Argb role = 0;
    KESTOVA_COLOR_ROLES(KESTOVA_COLOR_FIELD)
#undef KESTOVA_COLOR_FIELD

    friend bool operator==(const ColorScheme &, const ColorScheme &) = default;
};

struct ColorRole {
    std::string_view name;
    Argb ColorScheme::*member;
};

// Every role of ColorScheme, by the name it has there.
#define KESTOVA_COLOR_ROLE(role) ColorRole {#role, &ColorScheme::role},
inline constexpr auto kColorRoles
    = std::to_array<ColorRole>({KESTOVA_COLOR_ROLES(KESTOVA_COLOR_ROLE)});
#undef KESTOVA_COLOR_ROLE

} // namespace kestova
