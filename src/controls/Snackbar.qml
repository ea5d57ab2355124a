import QtQuick
import QtQuick.Templates as T
import Kestova

// Its parts refer to each other by id, so they are built with the control rather than
// on demand; no user of it replaces them.
// qmllint disable deferred-property-id

// The Material 3 snackbar: one short message about something that just happened, in the
// inverse surface colours near the bottom of the window, gone again after a few seconds.
// It takes no focus itself; screen readers meet it as an alert with its text as its
// name. With `actionText` it offers one action (Undo) at its end, a text button in the
// inverse primary colour that the keyboard reaches like any other; the action hides it.
T.Control {
    id: control

    // The message; the caller keeps it in the current language.
    property string text
    // How long it stays, in milliseconds (Material 3: four to ten seconds).
    property int duration: 6000
    readonly property bool shown: timer.running
    // The one action's label; none without it.
    property string actionText
    readonly property alias actionButton: action

    signal actionTriggered

    // Shows the message (again, from the start, if it is already up).
    function show() {
        fadeOut.stop();
        fadeIn.restart();
        timer.restart();
    }
    // Hides it at once, as after its action.
    function hide() {
        timer.stop();
        fadeIn.stop();
        fadeOut.start();
    }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 16
    rightPadding: actionText.length > 0 ? 8 : 16
    // The action's 48 px target fills the bar's height; a message alone keeps its margins.
    topPadding: actionText.length > 0 ? 0 : 14
    bottomPadding: actionText.length > 0 ? 0 : 14
    font.pixelSize: M3.bodyMedium

    // Animations that exist only while it comes and goes: nothing runs while it is hidden.
    opacity: 0
    visible: opacity > 0
    NumberAnimation {
        id: fadeIn
        target: control
        property: "opacity"
        to: 1
        duration: M3.durationShort
    }
    NumberAnimation {
        id: fadeOut
        target: control
        property: "opacity"
        to: 0
        duration: M3.durationShort
    }

    Accessible.role: Accessible.AlertMessage
    Accessible.name: control.text

    Timer {
        id: timer
        interval: control.duration
        onTriggered: fadeOut.start()
    }

    contentItem: Item {
        implicitWidth: message.implicitWidth + (action.visible ? 8 + action.implicitWidth : 0)
        implicitHeight: action.visible ? Math.max(message.implicitHeight + 28, action.height) : message.implicitHeight

        Text {
            id: message
            anchors.left: parent.left
            anchors.right: action.visible ? action.left : parent.right
            anchors.rightMargin: action.visible ? 8 : 0
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            textFormat: Text.PlainText
            font: control.font
            color: Theme.inverseOnSurface
            wrapMode: Text.Wrap
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
        }
        TextButton {
            id: action
            objectName: "snackbarAction"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: control.actionText.length > 0
            text: control.actionText
            labelColor: Theme.inversePrimary
            // The action runs while the message is still up, then the message goes.
            onClicked: {
                control.actionTriggered();
                control.hide();
            }
        }
    }

    background: Rectangle {
        radius: M3.cornerExtraSmall
        color: Theme.inverseSurface
    }
}
