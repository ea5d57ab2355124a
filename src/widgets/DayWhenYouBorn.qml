import QtQuick
import Kestova

// The weekday and the Hijri date of birth, one line each, on one decorated box under
// the card's own title. A long line wraps within the box; an empty line (no date yet)
// is kept out of the screen reader's way.
Column {
    id: card

    property string dayName
    property string hijriText

    readonly property real boxWidth: PageLayout.rowWidth(card.width, card.Window.width)

    Item {
        width: 1
        height: 10
    }
    CardTitle {
        objectName: "cardTitle"
        text: L10n.table.dayWhenYouBornTitle
    }
    Item {
        width: 1
        height: 8
    }
    Item {
        id: box
        objectName: "box"
        anchors.horizontalCenter: parent.horizontalCenter
        width: card.boxWidth
        height: 80

        readonly property real gap: Math.max(0, (height - dayText.height - hijri.height) / 3)

        CardDecoration {
            anchors.fill: parent
            color: Theme.primary
            borderColor: Theme.decorationBorder
        }
        SelectableText {
            id: dayText
            objectName: "dayName"
            x: 8
            y: box.gap
            width: box.width - 16
            text: card.dayName
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 18
            color: Theme.primaryTextOnCard
            tabStop: false
            accessibleText: dayText.text.length > 0
        }
        SelectableText {
            id: hijri
            objectName: "hijriText"
            x: 8
            y: 2 * box.gap + dayText.height
            width: box.width - 16
            text: card.hijriText
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 18
            color: Theme.primaryTextOnCard
            tabStop: false
            accessibleText: hijri.text.length > 0
        }
    }
}
