import QtQuick
import QtQuick.Templates as T
import Kestova

// Its parts refer to each other by id, so they are built with the control rather than
// on demand; no user of it replaces them.
// qmllint disable deferred-property-id

// The Material 3 outlined text field: a 56 px box with a 1 px outline (2 px in the
// primary colour while focused, in the error colour while `errorText` is set) and 4 px
// corners. Its label sits inside the box while it is empty and unfocused, and otherwise
// small in a gap of the top outline, painted over in `notchColor`, the colour the field
// lies on. `errorText` shows under the box, or else the optional `supportingText` (a
// hint), and assistive technology reads the line shown as the field's description; the
// field's name is its label.
T.TextField {
    id: control

    property string label
    property string errorText
    property string supportingText
    property color notchColor: Theme.surface
    readonly property bool hasError: errorText.length > 0
    readonly property bool labelRaised: activeFocus || length > 0 || preeditText.length > 0

    implicitWidth: 280
    implicitHeight: 56
    // Room under the box for the supporting line; a layout gives the field this much
    // more height than the box.
    readonly property real supportingHeight: 20

    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8
    verticalAlignment: TextInput.AlignVCenter
    horizontalAlignment: TextInput.AlignLeft

    font.pixelSize: M3.bodyLarge
    color: Theme.onSurface
    // As selectable text marks its selection: a pair that keeps the text readable with
    // every seed colour.
    selectionColor: Theme.primaryContainer
    selectedTextColor: Theme.onPrimaryContainer
    placeholderTextColor: Theme.onSurfaceVariant
    selectByMouse: true

    background: Rectangle {
        implicitWidth: 280
        implicitHeight: 56
        radius: M3.cornerExtraSmall
        color: M3.transparent
        border.width: control.activeFocus ? 2 : 1
        border.color: control.hasError ? Theme.error : control.activeFocus ? Theme.primary : Theme.outline

        // The gap in the top outline under the raised label.
        Rectangle {
            visible: control.labelRaised
            anchors.left: parent.left
            anchors.leftMargin: 12
            y: 0
            width: floating.implicitWidth + 8
            height: parent.border.width
            color: control.notchColor
        }
        Text {
            id: floating
            objectName: "label"
            text: control.label
            textFormat: Text.PlainText
            font.pixelSize: control.labelRaised ? M3.bodySmall : M3.bodyLarge
            color: control.hasError ? Theme.error : control.activeFocus ? Theme.primaryText : Theme.onSurfaceVariant
            anchors.left: parent.left
            anchors.leftMargin: 16
            y: control.labelRaised ? -implicitHeight / 2 : (parent.height - implicitHeight) / 2
        }
    }

    Text {
        objectName: "supportingText"
        x: 16
        y: control.height + 4
        width: control.width - 32
        visible: text.length > 0
        text: control.hasError ? control.errorText : control.supportingText
        textFormat: Text.PlainText
        font.pixelSize: M3.bodySmall
        color: control.hasError ? Theme.error : Theme.onSurfaceVariant
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
        Accessible.ignored: true
    }

    // The template makes its placeholder (which this field does not draw) the accessible
    // description once assistive technology comes on, over the binding below: both are
    // the line under the box.
    placeholderText: hasError ? errorText : supportingText

    Accessible.role: Accessible.EditableText
    Accessible.name: label
    Accessible.description: hasError ? errorText : supportingText
}
