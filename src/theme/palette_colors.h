// The twelve seed colours the settings page offers, in the order it shows them, each
// with its name in both languages for assistive technology.
#pragma once

#include "theme/color_scheme.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>

namespace kestova {

struct PaletteColor {
    Argb argb;
    QStringView englishName;
    QStringView arabicName;
};

inline constexpr std::size_t paletteSize = 12;

// The Material blue-grey, the palette's second entry: the seed while none is chosen.
inline constexpr Argb kDefaultSeedColor = 0xFF607D8B;

// Shades of the Material palette (500, or A200 for the two accents) and two plain values.
const std::array<PaletteColor, paletteSize> &paletteColors();

// The name of entry `index` in the language "ar" or "en" (any other gives English);
// empty for an index outside the palette.
QString paletteColorName(std::size_t index, QStringView languageCode);

} // namespace kestova
