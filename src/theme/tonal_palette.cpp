// Tones are solved on demand; a scheme asks for each tone once, so there is no cache.
#include "tonal_palette.h"

#include "hct/hct_solver.h"

namespace kestova::color {

Argb TonalPalette::tone(double tone) const
{
    return solveHct(hue_, chroma_, tone);
}

} // namespace kestova::color
