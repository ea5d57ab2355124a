import QtQuick
import Kestova

// The time left until the next birthday: months, days, hours, minutes and seconds.
FiguresCard {
    // [months, days, hours, minutes, seconds]
    property var remainingTime: ["0", "0", "0", "0", "0"]

    units: [L10n.table.monthUnit, L10n.table.dayUnit, L10n.table.hourUnit, L10n.table.minuteUnit, L10n.table.secondUnit]
    values: remainingTime
}
