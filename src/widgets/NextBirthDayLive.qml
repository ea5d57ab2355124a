import QtQuick
import Kestova

// The play/pause button under the next-birthday card. While it is on, it hands the
// page's birth date back through `refresh` once a second, just after each whole second
// of the clock, so the page recomputes its countdown in step with the clock. The birth
// date is read when each refresh is due, so a date chosen meanwhile is the one handed
// back; the toggle never looks inside it.
IconButton {
    id: control

    property var birthDate
    readonly property bool live: countdown.live

    signal refresh(var birthDate)

    objectName: "liveToggle"
    iconSize: 50
    // The Material 3 state layer keeps 8 on every side of the icon.
    containerSize: iconSize + 16
    iconColor: Theme.primary
    // Beside the button, where it covers none of the figures above it.
    toolTipAtEnd: true
    icon.source: live ? "qrc:/Kestova/icons/pause.svg" : "qrc:/Kestova/icons/play_arrow.svg"
    toolTip: live ? L10n.table.pauseLiveTooltip : L10n.table.playLiveTooltip

    onClicked: countdown.toggle()

    // A child of the button: its pending wakes go with the button.
    LiveCountdown {
        id: countdown
        onRefreshDue: control.refresh(control.birthDate)
    }
}
