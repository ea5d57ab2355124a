// The layout rules that depend on the window: the side margin of the pages, the width
// of a widget's row inside the window, and how many palette buttons a row of the
// colour picker holds. Pure functions, so the views
// only bind to them and the tests can read them without a window.
#pragma once

namespace kestova::layout {

// The side margin of a page in a window `windowWidth` wide: 20 up to 800, and above
// that whatever keeps the content 760 wide and centred.
double pageMargin(double windowWidth);

// The width of a widget's framed row (the date field's box, a card's cells): the
// widget's own `width`, but never closer than 10 to either edge of a window
// `windowWidth` wide; the widget's width while it has no window (0 or NaN).
double rowWidth(double width, double windowWidth);

// How many 50-wide palette buttons (4 of spacing on every side, 58 in all) one row
// holds in `availableWidth`, chosen so that twelve buttons make rows of equal length:
// 12, 6, 4, 3, 2 or 1.
int buttonsPerRow(double availableWidth);

} // namespace kestova::layout
