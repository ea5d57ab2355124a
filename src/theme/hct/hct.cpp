// HCT values are always measured back from the solved sRGB colour, so an HCT never
// claims more chroma than its colour has.
#include "hct.h"

#include "cam16.h"
#include "hct_solver.h"

namespace kestova::color {

Hct::Hct(Argb argb)
    : argb_(argb)
{
    const Cam16 cam = Cam16::fromArgb(argb);
    hue_ = cam.hue();
    chroma_ = cam.chroma();
    tone_ = lstarFromArgb(argb);
}

Hct Hct::from(double hue, double chroma, double tone)
{
    return Hct(solveHct(hue, chroma, tone));
}

Hct Hct::fromArgb(Argb argb)
{
    return Hct(argb);
}

} // namespace kestova::color
