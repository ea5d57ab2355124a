// HCT: CAM16 hue and chroma with CIE L* as tone. Tone alone decides contrast, so a
// scheme can pick tones for legibility and keep hue and chroma from the seed.
#pragma once

#include "color_math.h"

namespace kestova::color {

class Hct {
public:
    // The in-gamut colour nearest to the request: hue and tone as asked, chroma as
    // much of the request as the gamut allows there.
    static Hct from(double hue, double chroma, double tone);
    // Alpha takes no part in hue, chroma and tone; toArgb() returns the colour as given.
    static Hct fromArgb(Argb argb);

    double hue() const { return hue_; }
    double chroma() const { return chroma_; }
    double tone() const { return tone_; }
    Argb toArgb() const { return argb_; }

private:
    explicit Hct(Argb argb);

    Argb argb_;
    double hue_, chroma_, tone_;
};

} // namespace kestova::color
