import QtQuick
import QtQuick.Templates as T
import Kestova

// The Material 3 linear progress indicator, determinate: a 4 px line whose active part,
// in the primary colour, grows from the start of the reading direction over the track,
// a 4 px gap between them and the stop dot at the end. Screen readers meet it as a
// progress bar with its value; its user gives it a name.
T.ProgressBar {
    id: control

    readonly property int gap: 4

    from: 0
    to: 1
    implicitWidth: 240
    implicitHeight: 4
    Accessible.role: Accessible.ProgressBar

    contentItem: Item {
        readonly property real activeWidth: Math.round(control.position * width)
        // Where the track begins, from the start edge: after the active part and the gap.
        readonly property real trackStart: activeWidth > 0 ? activeWidth + control.gap : 0

        implicitHeight: 4

        Rectangle {
            objectName: "track"
            x: control.mirrored ? 0 : parent.trackStart
            width: Math.max(0, parent.width - parent.trackStart)
            height: parent.height
            radius: height / 2
            color: Theme.secondaryContainer
        }
        Rectangle {
            objectName: "activeIndicator"
            x: control.mirrored ? parent.width - width : 0
            width: parent.activeWidth
            height: parent.height
            radius: height / 2
            visible: width > 0
            color: Theme.primary
        }
        // The stop dot marks where the line ends.
        Rectangle {
            objectName: "stopIndicator"
            x: control.mirrored ? 0 : parent.width - width
            width: parent.height
            height: parent.height
            radius: height / 2
            visible: parent.width - parent.trackStart >= width
            color: Theme.primary
        }
    }
}
