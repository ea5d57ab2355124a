import QtQuick
import Kestova

// The total age: years, months and days, each a finished text.
FiguresCard {
    // [years, months, days]
    property var age: ["0", "0", "0"]

    units: [L10n.table.yearUnit, L10n.table.monthUnit, L10n.table.dayUnit]
    values: age
}
