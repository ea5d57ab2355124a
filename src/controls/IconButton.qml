pragma ComponentBehavior: Bound
import QtQuick
import Kestova

// Its parts refer to each other by id, so they are built with the control rather than
// on demand; no user of it replaces them.
// qmllint disable deferred-property-id

// The Material 3 standard icon button: a 24 px icon on a 40 px round state layer in a
// 48 px touch target. Its tooltip names it, on screen and for assistive technology; it
// opens when the pointer moves onto the button or the keyboard reaches it, below the
// button or, with `toolTipAtEnd`, beside it on the end side. An optional container
// colour and size make a filled round button of any size.
ButtonBase {
    id: control

    property string toolTip
    property bool toolTipAtEnd: false
    property color iconColor: Theme.onSurfaceVariant
    property real iconSize: M3.iconSize
    // Directional icons (chevrons, arrows) turn round in a right-to-left layout.
    property bool iconMirrored: false
    property color containerColor: M3.transparent
    property real containerSize: M3.stateLayerSize

    implicitWidth: Math.max(M3.touchTarget, containerSize)
    implicitHeight: Math.max(M3.touchTarget, containerSize)

    icon.width: iconSize
    icon.height: iconSize
    icon.color: enabled ? iconColor : Theme.onSurface

    contentItem: Item {
        SvgIcon {
            anchors.centerIn: parent
            width: control.icon.width
            height: control.icon.height
            source: control.icon.source
            color: control.icon.color
            objectName: "icon"
            opacity: control.enabled ? 1 : M3.disabledContentOpacity
            mirror: control.iconMirrored && control.mirrored
        }
    }

    background: Item {
        implicitWidth: M3.touchTarget
        implicitHeight: M3.touchTarget

        Rectangle {
            id: container
            anchors.centerIn: parent
            width: Math.min(control.containerSize, parent.width)
            height: width
            radius: width / 2
            color: control.containerColor
        }
        InteractionLayer {
            control: control
            anchors.fill: container
            radius: container.radius
            color: control.iconColor
        }
    }

    HoverIntent {
        id: pointing
        enabled: control.hoverEnabled
    }

    // The tooltip is made the first time it is wanted, then kept (it fades out). It is
    // made by address, so the first frame loads no tooltip type.
    readonly property bool _toolTipWanted: control.toolTip.length > 0 && (pointing.moved || control.visualFocus)
    property var _toolTipPopup: null
    on_ToolTipWantedChanged: {
        if (!control._toolTipWanted || control._toolTipPopup)
            return;
        const component = Qt.createComponent(Qt.resolvedUrl("PlainToolTip.qml"));
        control._toolTipPopup = component.createObject(control, {
                "objectName": "toolTip",
                "text": Qt.binding(() => control.toolTip),
                "edge": Qt.binding(() => !control.toolTipAtEnd ? Qt.BottomEdge : control.mirrored ? Qt.LeftEdge : Qt.RightEdge),
                "visible": Qt.binding(() => control._toolTipWanted)
            });
    }

    // Its tooltip is its name, a text it does not show.
    Accessible.name: toolTip
}
