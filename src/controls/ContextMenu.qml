import QtQuick
import QtQuick.Templates as T
import Kestova

// Its parts refer to each other by id, so they are built with the control rather than
// on demand; no user of it replaces them.
// qmllint disable deferred-property-id

// The Material 3 menu as a context menu: a surface-container sheet at elevation 2
// with 48 px items. `mirroredLayout` lays the items out right to left; a menu lives in
// the window's overlay, so it takes the direction from the control that opens it.
T.Menu {
    id: control

    property bool mirroredLayout: false

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)

    margins: 0
    topPadding: 8
    bottomPadding: 8
    overlap: 0

    delegate: ContextMenuItem {
    }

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

    contentItem: ListView {
        LayoutMirroring.enabled: control.mirroredLayout
        LayoutMirroring.childrenInherit: true
        implicitHeight: contentHeight
        implicitWidth: Math.max(112, Math.min(280, contentItem.childrenRect.width))
        model: control.contentModel
        interactive: Window.window ? contentHeight + control.topPadding + control.bottomPadding > Window.window.height : false
        clip: true
        currentIndex: control.currentIndex
    }

    background: Item {
        implicitWidth: 112
        implicitHeight: 48

        ElevationShadow {
            anchors.fill: sheet
            anchors.margins: -extent
            level: 2
            radius: sheet.radius
            color: Theme.shadow
        }
        Rectangle {
            id: sheet
            anchors.fill: parent
            radius: M3.cornerExtraSmall
            color: Theme.surfaceContainer
        }
    }

    T.Overlay.modal: Item {
    }
    T.Overlay.modeless: Item {
    }
}
