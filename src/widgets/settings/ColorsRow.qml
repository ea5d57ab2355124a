pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kestova

// The entries' parts refer to each other by id, so they are built with the entry
// rather than on demand.
// qmllint disable deferred-property-id

// One row of the palette: the entries of `colors` from `start` up to but not including
// `end`, each a `buttonSize` round button filled with its colour, with `spacing` on
// every side. The entries are radio buttons named by their colour: the entry whose
// ARGB value equals `selectedColor` is the checked one and carries the check mark. A press on an
// entry emits `colorChanged` with its ARGB value; the mark moves when `selectedColor`
// does.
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
        anchors.horizontalCenter: root.alignment === Qt.AlignHCenter ? parent.horizontalCenter : undefined
        anchors.left: root.alignment === Qt.AlignHCenter ? undefined : parent.left
        padding: root.spacing
        spacing: 2 * root.spacing

        Repeater {
            id: entries
            model: Math.max(0, root.end - root.start)

            T.RadioButton {
                id: entry

                required property int index
                readonly property int position: root.start + index
                readonly property var argb: root.colors[position]
                readonly property bool selected: argb === root.selectedColor

                objectName: "paletteEntry" + position
                implicitWidth: root.buttonSize
                implicitHeight: root.buttonSize
                padding: 0
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                // Checked is derived from `selectedColor` alone. An exclusive group would
                // uncheck entries imperatively, breaking this binding, and an entry that
                // moves to another position when the rows are laid out anew would then
                // stay unchecked when it becomes the chosen colour.
                autoExclusive: false
                checked: selected
                text: SeedPalette.colorName(position, L10n.languageCode)
                icon.source: selected ? "qrc:/Kestova/icons/check.svg" : ""
                icon.width: M3.iconSize
                icon.height: M3.iconSize
                icon.color: SeedPalette.checkMarkColor(entry.argb)

                // The mark follows `selectedColor`, not the press: the choice is shown
                // once the settings have taken it.
                onClicked: {
                    root.colorChanged(argb);
                    entry.checked = Qt.binding(() => entry.selected);
                }
                Keys.onReturnPressed: entry.clicked()
                Keys.onEnterPressed: entry.clicked()

                indicator: null
                contentItem: Item {
                    SvgIcon {
                        anchors.centerIn: parent
                        width: entry.icon.width
                        height: entry.icon.height
                        source: entry.icon.source
                        color: entry.icon.color
                    }
                }
                background: Item {
                    Rectangle {
                        id: swatch
                        anchors.fill: parent
                        radius: width / 2
                        color: SeedPalette.toColor(entry.argb)
                    }
                    InteractionLayer {
                        control: entry
                        anchors.fill: swatch
                        radius: swatch.radius
                        color: entry.icon.color
                    }
                }

                HoverIntent {
                    id: pointing
                }
                PlainToolTip {
                    objectName: "toolTip"
                    text: entry.text
                    visible: pointing.moved || entry.visualFocus
                }

                // The radio-button role brings its own Toggle and Press actions; both
                // choose the entry (a handler on Accessible would list them twice).
                function accessiblePressAction() {
                    entry.clicked();
                }
                function accessibleToggleAction() {
                    entry.clicked();
                }

                Accessible.name: text
                Accessible.checkable: true
                Accessible.focusable: true
            }
        }
    }
}
