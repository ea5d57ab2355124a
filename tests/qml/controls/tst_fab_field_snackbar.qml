import QtQuick
// As in the application: the Material style is loaded, with its Material 2 fonts.
import QtQuick.Controls
import QtTest
import Kestova

// The extended floating action button's measures in both reading directions, the
// outlined text field's label and error, and the snackbar's one action.
TestCase {
    id: testCase
    name: "FabFieldSnackbar"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: fabComponent
        Item {
            property alias fab: fab
            anchors.fill: parent
            LayoutMirroring.childrenInherit: true
            ExtendedFab {
                id: fab
                x: 100
                y: 100
                icon.source: "qrc:/Kestova/icons/add.svg"
                text: "Add person"
            }
        }
    }
    Component {
        id: fieldComponent
        Column {
            property alias field: field
            property alias other: other
            x: 20
            y: 20
            spacing: 30
            OutlinedTextField {
                id: field
                label: "Name"
            }
            TextInput {
                id: other
                width: 100
                height: 20
            }
        }
    }
    Component {
        id: snackbarComponent
        Snackbar {
            x: 20
            y: 300
            width: 400
            text: "Removed Sara"
        }
    }
    Component {
        id: spyComponent
        SignalSpy {
        }
    }

    function init() {
        failOnWarning(/.?/);
        L10n.applyStoredLanguage("en");
    }

    function test_fabMeasures_data() {
        return [{
                "tag": "left to right",
                "mirrored": false
            }, {
                "tag": "right to left",
                "mirrored": true
            },];
    }

    function test_fabMeasures(data) {
        const holder = createTemporaryObject(fabComponent, testCase);
        holder.LayoutMirroring.enabled = data.mirrored;
        const fab = holder.fab;
        waitForRendering(fab);
        compare(fab.height, 56);
        compare(findChild(fab, "container").radius, 16);
        const icon = findChild(fab, "icon");
        compare(icon.width, 24);
        const iconX = icon.mapToItem(fab, 0, 0).x;
        // 16 from the start edge to the icon, 20 from the label to the end edge.
        if (data.mirrored)
            compare(fab.width - (iconX + icon.width), 16);
        else
            compare(iconX, 16);
        compare(fab.width, 16 + 24 + 12 + fab.contentItem.children[1].implicitWidth + 20);
        compare(fab.Accessible.role, Accessible.Button);
        compare(fab.Accessible.name, "Add person");
        const clicks = createTemporaryObject(spyComponent, testCase, {
                "target": fab,
                "signalName": "clicked"
            });
        mouseClick(fab);
        fab.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Return);
        compare(clicks.count, 2);
    }

    function test_fieldLabelAndError() {
        const column = createTemporaryObject(fieldComponent, testCase);
        const field = column.field;
        const label = findChild(field, "label");
        const support = findChild(field, "supportingText");
        compare(field.height, 56);
        compare(field.Accessible.role, Accessible.EditableText);
        compare(field.Accessible.name, "Name");
        // The label rests inside the box while the field is empty and unfocused.
        verify(!field.labelRaised);
        verify(label.y > 0);
        mouseClick(field);
        verify(field.activeFocus);
        verify(field.labelRaised);
        verify(label.y < 0);
        compare(label.font.pixelSize, M3.bodySmall);
        verify(!support.visible);
        field.errorText = "Enter a name";
        verify(support.visible);
        verify(support.y >= field.height);
        compare(field.background.border.color, Theme.error);
        compare(field.Accessible.description, "Enter a name");
        // A hint under the box gives way to the error, and comes back after it.
        field.supportingText = "As on your passport";
        compare(support.text, "Enter a name");
        field.errorText = "";
        compare(support.text, "As on your passport");
        compare(support.color, Theme.onSurfaceVariant);
        compare(field.Accessible.description, "As on your passport");
        compare(field.background.border.color, Theme.primary);
        field.supportingText = "";
        verify(!support.visible);
        // Text keeps the label up after the focus has gone.
        keyClick(Qt.Key_S);
        column.other.forceActiveFocus();
        verify(field.labelRaised);
        field.text = "";
        verify(!field.labelRaised);
    }

    function test_snackbarAction_data() {
        return [{
                "tag": "no action",
                "action": ""
            }, {
                "tag": "Undo",
                "action": "Undo"
            },];
    }

    function test_snackbarAction(data) {
        const bar = createTemporaryObject(snackbarComponent, testCase, {
                "actionText": data.action
            });
        const button = findChild(bar, "snackbarAction");
        const triggered = createTemporaryObject(spyComponent, testCase, {
                "target": bar,
                "signalName": "actionTriggered"
            });
        bar.show();
        tryCompare(bar, "opacity", 1);
        compare(button.visible, data.action.length > 0);
        compare(bar.height, 48);
        compare(bar.Accessible.role, Accessible.AlertMessage);
        compare(bar.Accessible.name, "Removed Sara");
        if (data.action.length === 0)
            return;
        compare(button.Accessible.name, "Undo");
        // The action sits at the bar's end, inside it.
        const end = button.mapToItem(bar, button.width, 0).x;
        verify(end <= bar.width && end >= bar.width - 16);
        // What the action undoes is still on offer while it runs.
        let shownDuringAction = false;
        bar.actionTriggered.connect(() => {
                shownDuringAction = bar.shown;
            });
        mouseClick(button);
        compare(triggered.count, 1);
        verify(shownDuringAction);
        verify(!bar.shown);
        tryCompare(bar, "visible", false);
    }
}
