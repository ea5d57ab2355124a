import QtQuick
import QtTest
import Kestova
import KestovaTest

// Every control that shows a text handed in from outside (a saved person's name, a file's
// name or what a file says, once a page passes it on) shows it as typed: a text written
// like markup is drawn as its characters, not as what its tags say.
TestCase {
    id: testCase
    name: "CallerText"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: snackbarComponent
        Snackbar {
            width: 400
        }
    }
    Component {
        id: textButtonComponent
        TextButton {
        }
    }
    Component {
        id: iconTextButtonComponent
        TextButton {
            icon.source: "qrc:/Kestova/icons/arrow_drop_down.svg"
            iconAtEnd: true
        }
    }
    Component {
        id: menuItemComponent
        ContextMenuItem {
        }
    }
    Component {
        id: toolTipComponent
        PlainToolTip {
        }
    }
    Component {
        id: switchEntryComponent
        SwitchListEntry {
            width: 300
        }
    }
    Component {
        id: appBarComponent
        TopAppBar {
            width: 400
        }
    }
    Component {
        id: fabComponent
        ExtendedFab {
            icon.source: "qrc:/Kestova/icons/add.svg"
        }
    }
    Component {
        id: fieldComponent
        OutlinedTextField {
        }
    }
    Component {
        id: cardTitleComponent
        CardTitle {
        }
    }
    Component {
        id: selectableComponent
        SelectableText {
            width: 300
        }
    }

    readonly property string markup: "<b>Bold</b> &amp; <a href=\"x\">link</a> <font color=\"red\">red</font>"

    function init() {
        failOnWarning(/.?/);
    }

    function test_shownAsTyped_data() {
        return [{
                "tag": "Snackbar's message",
                "component": snackbarComponent,
                "properties": {
                    "text": markup
                }
            }, {
                "tag": "Snackbar's action",
                "component": snackbarComponent,
                "properties": {
                    "text": "Removed",
                    "actionText": markup
                }
            }, {
                "tag": "TextButton",
                "component": textButtonComponent,
                "properties": {
                    "text": markup
                }
            }, {
                "tag": "TextButton with an icon",
                "component": iconTextButtonComponent,
                "properties": {
                    "text": markup
                }
            }, {
                "tag": "ContextMenuItem",
                "component": menuItemComponent,
                "properties": {
                    "text": markup
                }
            }, {
                "tag": "PlainToolTip",
                "component": toolTipComponent,
                "properties": {
                    "text": markup,
                    "visible": true
                },
                "popup": true
            }, {
                "tag": "SwitchListEntry's title",
                "component": switchEntryComponent,
                "properties": {
                    "title": markup
                }
            }, {
                "tag": "SwitchListEntry's subtitle",
                "component": switchEntryComponent,
                "properties": {
                    "title": "Remind",
                    "subtitle": markup
                }
            }, {
                "tag": "TopAppBar",
                "component": appBarComponent,
                "properties": {
                    "title": markup
                }
            }, {
                "tag": "ExtendedFab",
                "component": fabComponent,
                "properties": {
                    "text": markup
                }
            }, {
                "tag": "OutlinedTextField's label",
                "component": fieldComponent,
                "properties": {
                    "label": markup
                }
            }, {
                "tag": "OutlinedTextField's error",
                "component": fieldComponent,
                "properties": {
                    "label": "Name",
                    "errorText": markup
                }
            }, {
                "tag": "CardTitle",
                "component": cardTitleComponent,
                "properties": {
                    "text": markup
                }
            }, {
                "tag": "SelectableText",
                "component": selectableComponent,
                "properties": {
                    "text": markup
                }
            }];
    }

    function test_shownAsTyped(data) {
        const control = createTemporaryObject(data.component, testCase, data.properties);
        verify(control);
        // A tooltip comes after its delay.
        if (data.popup)
            tryCompare(control, "opened", true);
        const result = PlainTextProbe.check(testCase, markup, "Bold");
        verify(result.showing.length >= 1, JSON.stringify(result.showing));
        compare(result.faults, [], JSON.stringify(result.faults));
    }
}
