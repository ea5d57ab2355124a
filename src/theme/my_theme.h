// The application's light and dark themes: the tonal-spot scheme of the seed colour,
// with primary and secondary set to the seed itself so the chosen colour shows
// exactly, plus the two display text styles the pages use. A theme is a plain value;
// the views read it through the Theme object.
#pragma once

#include "color_scheme.h"

#include <QString>

#include <optional>

namespace kestova {

// The scrim of modal dialogs lies over the window at this opacity (Material 3).
inline constexpr double kScrimOpacity = 0.32;

// Changes to one style of the toolkit's text theme; an empty field keeps the value
// the style inherits.
struct TextStyleOverride {
    std::optional<QString> fontFamily;
    std::optional<double> fontSize; // logical pixels
    std::optional<int> fontWeight; // 100..900, 400 regular, 500 medium

    friend bool operator==(const TextStyleOverride &, const TextStyleOverride &) = default;
};

struct ThemeData {
    ColorScheme colorScheme;
    TextStyleOverride displayLarge;
    TextStyleOverride displayMedium;

    Brightness brightness() const { return colorScheme.brightness; }

    friend bool operator==(const ThemeData &, const ThemeData &) = default;
};

class MyTheme {
public:
    static ThemeData light(Argb seed);
    static ThemeData dark(Argb seed);

    static const TextStyleOverride displayLargeOverride;
    static const TextStyleOverride displayMediumOverride;
};

} // namespace kestova
