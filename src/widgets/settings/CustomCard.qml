import QtQuick
import Kestova

// A card that sinks a little while it is pressed: `_elevation` starts at 1, halves when
// the pressed highlight of the card's ink surface comes on (a press anywhere on the
// card, also on a control inside it) and doubles when it goes off. The card is at most
// `maximumWidth` wide and centred in the space its `margin` leaves.
Item {
    id: root

    default property alias child: card.contentItem
    property real borderRadius: M3.cornerMedium
    // Between the card's edge and its content.
    property real contentHorizontalInset: 0
    property real contentVerticalInset: 0
    property real margin: 0
    property real maximumWidth: Infinity
    readonly property alias inkPressed: card.inkPressed
    // The width the card leaves to its content.
    readonly property real contentWidth: card.availableWidth

    property real _elevation: 1.0

    implicitWidth: card.implicitWidth + 2 * margin
    implicitHeight: card.implicitHeight + 2 * margin

    Card {
        id: card
        objectName: "card"

        anchors.horizontalCenter: parent.horizontalCenter
        y: root.margin
        width: Math.max(0, Math.min(root.maximumWidth, root.width - 2 * root.margin))
        height: Math.max(0, root.height - 2 * root.margin)
        radius: root.borderRadius
        elevation: root._elevation
        leftPadding: root.contentHorizontalInset
        rightPadding: root.contentHorizontalInset
        topPadding: root.contentVerticalInset
        bottomPadding: root.contentVerticalInset
        // The card only frames its content: the controls inside take focus and are
        // what assistive technology meets.
        focusPolicy: Qt.NoFocus
        Accessible.ignored: true

        onInkPressedChanged: root._elevation = inkPressed ? root._elevation / 2 : root._elevation * 2
    }
}
