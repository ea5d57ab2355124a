// The theme factories. Both brightnesses are built the same way here: the toolkit's
// defaults that are not colours or these two text styles live in the views.
#include "my_theme.h"

#include "scheme_tonal_spot.h"

namespace kestova {

namespace {

ThemeData themeOf(Argb seed, Brightness brightness)
{
    ThemeData theme;
    theme.colorScheme = tonalSpotColorScheme(seed, brightness);
    // The seed is shown as chosen, alpha included, not as a tone of its palette.
    theme.colorScheme.primary = seed;
    theme.colorScheme.secondary = seed;
    theme.displayLarge = MyTheme::displayLargeOverride;
    theme.displayMedium = MyTheme::displayMediumOverride;
    return theme;
}

} // namespace

const TextStyleOverride MyTheme::displayLargeOverride {std::nullopt, 18.0, std::nullopt};
const TextStyleOverride MyTheme::displayMediumOverride {QStringLiteral("OpenSans"), 20.0, 500};

ThemeData MyTheme::light(Argb seed)
{
    return themeOf(seed, Brightness::Light);
}

ThemeData MyTheme::dark(Argb seed)
{
    return themeOf(seed, Brightness::Dark);
}

} // namespace kestova
