// Palettes of the tonal-spot scheme and the evaluation of every role.
#include "scheme_tonal_spot.h"

#include "hct/hct.h"

namespace kestova {

color::DynamicScheme schemeTonalSpot(Argb seed, bool isDark, double contrastLevel)
{
    // Of the seed only the hue is used. The chromas below are fixed, so a dull and a vivid seed of
    // equal hue yield the same palettes.
    const double hue = color::Hct::fromArgb(seed).hue();
    return color::DynamicScheme {
        .sourceColor = seed,
        .isDark = isDark,
        .contrastLevel = contrastLevel,
        .primaryPalette = {hue, 36.0},
        .secondaryPalette = {hue, 16.0},
        .tertiaryPalette = {color::sanitizeDegrees(hue + 60.0), 24.0},
        .neutralPalette = {hue, 6.0},
        .neutralVariantPalette = {hue, 8.0},
        // Error is the same red whatever the seed.
        .errorPalette = {25.0, 84.0},
    };
}

ColorScheme tonalSpotColorScheme(Argb seed, Brightness brightness)
{
    using namespace color::roles;
    struct Binding {
        Argb ColorScheme::*member;
        const color::DynamicColor &role;
    };
// Expanded once per role in the list: the name picks both the ColorScheme field and, through the
// using directive above, the DynamicColor object that computes it.
#define KESTOVA_ROLE_RULE(role) Binding {&ColorScheme::role, role},
    // Built on the first call and then reused, since the pairs do not depend on the seed.
    static const Binding bindings[] = {KESTOVA_COLOR_ROLES(KESTOVA_ROLE_RULE)};
#undef KESTOVA_ROLE_RULE

    const color::DynamicScheme scheme = schemeTonalSpot(seed, brightness == Brightness::Dark, 0.0);
    ColorScheme result;
    result.brightness = brightness;
    // themeOf later replaces two of these results, primary and secondary, with the seed.
    for (const Binding &binding : bindings)
        result.*binding.member = binding.role.getArgb(scheme);
    return result;
}

} // namespace kestova
