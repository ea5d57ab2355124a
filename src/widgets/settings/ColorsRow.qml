pragma ComponentBehavior: Bound

import QtQuick
import Kestova

// One row of the palette: the entries of `colors` from `start` up to but not including
// `end`, each a `buttonSize` button filled with its colour, with `spacing` on every
// side. The entry whose ARGB value equals `selectedColor` carries the check mark and is
// the checked one for assistive technology; a press on an entry emits `colorChanged`
// with its ARGB value.
Item {
    id: root

    property var colors: []
    property int start: 0
    property int end: 0
    property real buttonSize: 50
    property real spacing: 4
    // Qt.AlignHCenter centres the row; anything else puts it at the start edge.
    property int alignment: Qt.AlignHCenter
    property var selectedColor
    signal colorChanged(var argb)

    readonly property int count: entries.count

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row
        anchors.horizontalCenter: root.alignment === Qt.AlignHCenter ? parent.horizontalCenter
                                                                      : undefined
        anchors.left: root.alignment === Qt.AlignHCenter ? undefined : parent.left
        padding: root.spacing
        spacing: 2 * root.spacing

        Repeater {
            id: entries
            model: Math.max(0, root.end - root.start)

            IconButton {
                required property int index
                readonly property int position: root.start + index
                readonly property var argb: root.colors[position]
                readonly property bool selected: argb === root.selectedColor

                objectName: "paletteEntry" + position
                width: root.buttonSize
                height: root.buttonSize
                containerSize: root.buttonSize
                containerColor: SeedPalette.toColor(argb)
                iconColor: SeedPalette.checkMarkColor(argb)
                icon.source: selected ? "qrc:/Kestova/icons/check.svg" : ""
                toolTip: SeedPalette.colorName(position, L10n.languageCode)

                onClicked: root.colorChanged(argb)

                // Read with its state, "Green, checked". (Qt 6.4 gives a button the role
                // Button whatever is asked for, so the state carries the choice.)
                Accessible.checkable: true
                Accessible.checked: selected
            }
        }
    }
}
