import QtQuick
import QtQuick.Templates as T
import Kestova

// The Material 3 plain tooltip: a short label in the inverse surface colours, centred
// below the control it names, or beside it (`edge` Qt.LeftEdge or Qt.RightEdge) where
// the space below holds something the user is watching.
T.ToolTip {
    id: control

    property int edge: Qt.BottomEdge

    x: !parent ? 0 : edge === Qt.RightEdge ? parent.width + 4 : edge === Qt.LeftEdge ? -width - 4 : (parent.width - width) / 2
    y: !parent ? 0 : edge === Qt.BottomEdge ? parent.height + 4 : (parent.height - height) / 2

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(24, implicitContentHeight + topPadding + bottomPadding)

    margins: 8
    leftPadding: 8
    rightPadding: 8
    topPadding: 4
    bottomPadding: 4
    delay: 500
    font.pixelSize: M3.bodySmall
    font.weight: Font.Medium

    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: M3.durationShort
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "opacity"
            from: 1
            to: 0
            duration: M3.durationShort
        }
    }

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: Theme.inverseOnSurface
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        radius: M3.cornerExtraSmall
        color: Theme.inverseSurface
    }
}
