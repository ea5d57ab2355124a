pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kestova

// Its parts refer to each other by id, so they are built with the control rather than
// on demand; no user of it replaces them.
// qmllint disable deferred-property-id

// The Material 3 outlined segmented button for a choice of one: segments of one width in
// a 40 px pill with a 1 px outline and dividers, the chosen one filled in the secondary
// container colour with an 18 px check before its label, each 48 px tall to the pointer.
// To assistive technology each segment is a radio button, checked while chosen. The
// group is one stop of the Tab chain, on the chosen segment; the arrow keys choose the
// segment beside it in the reading direction, and a click, Space, Return or Enter
// choose the one pressed. The owner keeps the choice: `currentIndex` is meant to be
// bound to it, and a choice only emits `activated`.
Item {
    id: group

    // The segments' labels, in reading order.
    property var labels: []
    property int currentIndex: 0
    // Whether the keyboard has brought the focus into the group, which rings the pill.
    readonly property bool focusShown: visualFocusIndex >= 0
    // The segment the keyboard's focus is on, -1 when none.
    property int visualFocusIndex: -1

    signal activated(int index)

    readonly property real segmentWidth: {
        let widest = 48;
        for (let i = 0; i < segments.count; ++i)
            widest = Math.max(widest, segments.itemAt(i)?.implicitWidth ?? 0);
        return widest;
    }

    implicitWidth: segments.count * segmentWidth
    implicitHeight: M3.touchTarget

    // The outline's pill, which the fills and state layers are cut to.
    Item {
        id: pill
        y: (group.height - height) / 2
        width: group.width
        height: M3.stateLayerSize
    }

    Row {
        anchors.fill: parent

        Repeater {
            id: segments
            model: group.labels

            delegate: T.RadioButton {
                id: segment

                required property int index
                required property string modelData
                readonly property bool chosen: index === group.currentIndex

                objectName: "segment" + index
                width: group.segmentWidth
                height: group.height
                implicitWidth: leftPadding + check.width + spacing + label.implicitWidth + rightPadding
                leftPadding: 12
                rightPadding: 12
                spacing: 8
                text: modelData
                checked: chosen
                autoExclusive: false
                // Tab stops at the chosen segment only.
                focusPolicy: Qt.StrongFocus
                activeFocusOnTab: chosen
                hoverEnabled: true
                font.pixelSize: M3.labelLarge
                font.weight: Font.Medium

                onVisualFocusChanged: {
                    if (visualFocus)
                        group.visualFocusIndex = segment.index;
                    else if (group.visualFocusIndex === segment.index)
                        group.visualFocusIndex = -1;
                }
                // A press chooses; `checked` goes back to the owner's choice.
                onClicked: {
                    segment.checked = Qt.binding(() => segment.chosen);
                    group.activated(segment.index);
                }
                Keys.onReturnPressed: segment.clicked()
                Keys.onEnterPressed: segment.clicked()
                Keys.onPressed: event => {
                    const forward = segment.mirrored ? -1 : 1;
                    const step = event.key === Qt.Key_Right ? forward : event.key === Qt.Key_Left ? -forward : 0;
                    const next = segment.index + step;
                    if (step === 0 || next < 0 || next >= segments.count)
                        return;
                    event.accepted = true;
                    segments.itemAt(next).forceActiveFocus(Qt.TabFocusReason);
                    group.activated(next);
                }

                indicator: null
                contentItem: Item {
                    implicitHeight: label.implicitHeight
                    // The check and the label, centred together.
                    readonly property real pairWidth: (segment.chosen ? check.width + segment.spacing : 0) + label.implicitWidth

                    SvgIcon {
                        id: check
                        objectName: "check"
                        visible: segment.chosen
                        width: 18
                        height: 18
                        x: segment.mirrored ? parent.width - (parent.width - parent.pairWidth) / 2 - width : (parent.width - parent.pairWidth) / 2
                        anchors.verticalCenter: parent.verticalCenter
                        source: "qrc:/Kestova/icons/check.svg"
                        color: Theme.onSecondaryContainer
                    }
                    Text {
                        id: label
                        objectName: "label"
                        x: segment.mirrored ? (parent.width - parent.pairWidth) / 2 : parent.width - (parent.width - parent.pairWidth) / 2 - implicitWidth
                        anchors.verticalCenter: parent.verticalCenter
                        text: segment.text
                        textFormat: Text.PlainText
                        font: segment.font
                        color: segment.chosen ? Theme.onSecondaryContainer : Theme.onSurface
                    }
                }

                // The fill and the state layer are the whole pill, cut to this segment's
                // part of it: the ends keep their round corners, the joins are straight.
                background: Item {
                    Item {
                        y: pill.y
                        width: parent.width
                        height: pill.height
                        clip: true

                        Rectangle {
                            x: -segment.x
                            width: pill.width
                            height: pill.height
                            radius: height / 2
                            color: Theme.secondaryContainer
                            visible: segment.chosen
                        }
                        StateLayer {
                            x: -segment.x
                            width: pill.width
                            height: pill.height
                            radius: height / 2
                            color: segment.chosen ? Theme.onSecondaryContainer : Theme.onSurface
                            hovered: segment.hovered
                            pressed: segment.down
                            focused: segment.visualFocus
                        }
                    }
                }

                // The radio-button role brings its own Toggle and Press actions; both choose
                // the segment.
                function accessibleToggleAction() {
                    segment.clicked();
                }
                function accessiblePressAction() {
                    segment.clicked();
                }

                Accessible.role: Accessible.RadioButton
                Accessible.name: text
                Accessible.checkable: true
                Accessible.focusable: true
            }
        }
    }

    // The outline and the dividers over the fills, and the keyboard's ring round the pill.
    Rectangle {
        objectName: "outline"
        x: pill.x
        y: pill.y
        width: pill.width
        height: pill.height
        radius: height / 2
        color: M3.transparent
        border.width: 1
        border.color: Theme.outline

        Repeater {
            model: Math.max(0, segments.count - 1)
            delegate: Rectangle {
                required property int index
                x: (index + 1) * group.segmentWidth
                width: 1
                height: parent.height
                color: Theme.outline
            }
        }
    }
    FocusRing {
        target: pill
        targetRadius: pill.height / 2
        visible: group.focusShown
    }
}
