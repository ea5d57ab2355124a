// The page margin, a widget's row width and the palette's buttons per row, across their
// breakpoints.
#include "layout/page_layout.h"

#include <gtest/gtest.h>

#include <limits>

namespace kestova::layout {
namespace {

// Pins the page's three width calculations at their breakpoints with small tables of input and
// expected result. The cases sit on, just above or just below a limit, and include zero, negative
// or NaN widths where a calculation has to cope with them.
TEST(PageLayout, MarginIsTwentyUpTo800ThenCentresA760Column)
{
    struct Case {
        double width;
        double margin;
    };
    // Above 800 the margin is half of what 760 leaves over: (801 - 760) / 2 = 20.5 and (1800 -
    // 760) / 2 = 520. At 800 that formula also gives 20, so the margin does not jump.
    for (const Case c : {Case {0, 20}, Case {320, 20}, Case {600, 20}, Case {800, 20},
                         Case {801, 20.5}, Case {1000, 120}, Case {1800, 520}}) {
        EXPECT_DOUBLE_EQ(pageMargin(c.width), c.margin) << "width " << c.width;
        if (c.width > 800) {
            EXPECT_DOUBLE_EQ(c.width - 2 * pageMargin(c.width), 760) << "width " << c.width;
        }
    }
    EXPECT_DOUBLE_EQ(pageMargin(std::numeric_limits<double>::quiet_NaN()), 20);
}

TEST(PageLayout, RowKeepsTenFromEachWindowEdge)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double width;
        double windowWidth;
        double row;
    };
    // The row is capped at the window less 20: 470 in 480 becomes 460. With a window width of 0 or
    // NaN, the row's own width loses the 20 and 300 becomes 280.
    for (const Case c : {Case {440, 480, 440}, Case {460, 480, 460}, Case {470, 480, 460},
                         Case {760, 1000, 760}, Case {300, 0, 280}, Case {300, kNaN, 280}}) {
        EXPECT_DOUBLE_EQ(rowWidth(c.width, c.windowWidth), c.row)
            << "width " << c.width << " in " << c.windowWidth;
    }
}

TEST(PageLayout, PaletteRowsAlwaysSplitTwelveEvenly)
{
    struct Case {
        double width;
        int perRow;
    };
    // The limits are multiples of 58 per button: 12 * 58 = 696 and 6 * 58 = 348. A width of 300
    // has room for five, but five does not divide twelve, so four are placed.
    for (const Case c :
         {Case {700, 12}, Case {696, 12}, Case {695.9, 6}, Case {400, 6}, Case {348, 6},
          Case {347, 4}, Case {300, 4}, Case {232, 4}, Case {200, 3}, Case {174, 3}, Case {116, 2},
          Case {115, 1}, Case {57, 1}, Case {0, 1}, Case {-10, 1}, Case {5000, 12}}) {
        const int n = buttonsPerRow(c.width);
        EXPECT_EQ(n, c.perRow) << "width " << c.width;
        EXPECT_EQ(12 % n, 0) << "width " << c.width;
    }
}

} // namespace
} // namespace kestova::layout
