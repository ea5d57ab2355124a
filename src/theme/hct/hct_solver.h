// Finds the sRGB colour of a given HCT hue, chroma and tone. When the requested
// chroma is out of gamut, the result keeps hue and tone and takes the most chroma
// the gamut has there.
#pragma once

#include "color_math.h"

namespace kestova::color {

Argb solveHct(double hueDegrees, double chroma, double lstar);

} // namespace kestova::color
