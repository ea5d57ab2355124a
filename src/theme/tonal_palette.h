// A tonal palette: one hue and one chroma at every tone from 0 (black) to 100 (white).
// Where the gamut cannot hold the chroma at some tone, that tone gets the most the
// gamut has, so the palette stays the same hue throughout.
#pragma once

#include "hct/hct.h"

namespace kestova::color {

class TonalPalette {
public:
    constexpr TonalPalette(double hue, double chroma)
        : hue_(hue)
        , chroma_(chroma)
    {
    }

    double hue() const { return hue_; }
    double chroma() const { return chroma_; }
    // Tones need not be whole numbers: contrast adjustments land between them.
    Argb tone(double tone) const;

private:
    double hue_;
    double chroma_;
};

} // namespace kestova::color
