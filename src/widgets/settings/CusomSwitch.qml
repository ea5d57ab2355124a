import QtQuick
import Kestova

// A labelled switch on a sinking card: a bold title, a subtitle, and the switch at the
// end of the line. `value` is the position to show; a toggle by the user emits
// `changed` with the new position and the switch goes back to showing `value`, so it
// never shows a choice the settings did not take.
CustomCard {
    id: root

    property string title
    property string subtitle
    property bool value
    signal changed(bool position)

    borderRadius: 15
    margin: 15
    maximumWidth: 1000

    SwitchListEntry {
        id: entry
        objectName: "switchEntry"

        title: root.title
        subtitle: root.subtitle
        checked: root.value
        radius: 15
        padding: 15
        topPadding: 15
        bottomPadding: 15
        font.pixelSize: 18
        font.weight: Font.Bold
        subtitleFont: Qt.font({
                "family": Fonts.subtitleFamily,
                "pixelSize": 14
            })

        onToggled: {
            root.changed(entry.checked);
            entry.checked = Qt.binding(() => root.value);
        }
    }
}
