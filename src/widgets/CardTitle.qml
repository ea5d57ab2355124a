import QtQuick
import Kestova

// The heading over a result card and over the birth-date field: 20 px, medium weight,
// centred, in the ordinary text colour.
Text {
    width: parent ? parent.width : implicitWidth
    textFormat: Text.PlainText
    font.pixelSize: 20
    font.weight: Font.Medium
    color: Theme.onSurface
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
