// The window-dependent layout rules of the pages.
#include "layout/page_layout.h"

#include <algorithm>
#include <cmath>

namespace kestova::layout {

namespace {
// Works out page margins, row widths and palette columns from widths alone, keeping no state
// between calls.
constexpr double kNarrowMargin = 20.0;
constexpr double kWideFrom = 800.0;
constexpr double kRowInset = 20.0;
constexpr double kPaletteCell = 50.0 + 2 * 4.0;
constexpr int kPaletteSize = 12;
} // namespace

double pageMargin(double windowWidth)
{
    if (!(windowWidth > kWideFrom)) // also NaN, before the window has a size
        return kNarrowMargin;
    // At 1000 the margin is 20 + 200 / 2 = 120, which leaves 1000 - 240 = 760 for the content.
    return kNarrowMargin + (windowWidth - kWideFrom) / 2.0;
}

double rowWidth(double width, double windowWidth)
{
    if (windowWidth == 0 || std::isnan(windowWidth))
        windowWidth = width;
    return std::min(width, windowWidth - kRowInset);
}

int buttonsPerRow(double availableWidth)
{
    const double fits = std::floor(availableWidth / kPaletteCell);
    // Below 58, or for NaN, one button remains. A width of 300 fits 5, which drops to 4 so that
    // twelve buttons fill three rows.
    int n = fits >= kPaletteSize ? kPaletteSize : fits >= 1 ? static_cast<int>(fits) : 1;
    if (n < kPaletteSize) {
        if (n >= 6)
            n = 6;
        else if (n == 5)
            n = 4;
    }
    return n;
}

} // namespace kestova::layout
