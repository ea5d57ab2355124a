import QtQuick
import QtQuick.Templates as T
import Kestova

// The Material 3 snackbar: one short message about something that just went wrong, in the
// inverse surface colours near the bottom of the window, gone again after a few seconds.
// It takes no focus; screen readers meet it as an alert with its text as its name.
T.Control {
    id: control

    // The message; the caller keeps it in the current language.
    property string text
    // How long it stays, in milliseconds (Material 3: four to ten seconds).
    property int duration: 6000
    readonly property bool shown: timer.running

    // Shows the message (again, from the start, if it is already up).
    function show() {
        fadeOut.stop();
        fadeIn.restart();
        timer.restart();
    }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 16
    rightPadding: 16
    topPadding: 14
    bottomPadding: 14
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

    contentItem: Text {
        text: control.text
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
