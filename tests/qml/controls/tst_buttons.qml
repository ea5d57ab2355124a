import QtQuick
// As in the application: the Material style is loaded, with its Material 2 fonts.
import QtQuick.Controls
import QtTest
import Kestova

// Icon and text buttons: state layers, activation by pointer and keyboard, the
// accessible name and press action, the tooltip.
TestCase {
    id: testCase
    name: "Buttons"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: iconButton
        IconButton {
            x: 100
            y: 100
            icon.source: "qrc:/Kestova/icons/settings.svg"
            toolTip: "Settings"
        }
    }
    Component {
        id: textButton
        TextButton {
            x: 100
            y: 100
            text: "Cancel"
        }
    }
    Component {
        id: focusBefore
        Rectangle {
            x: 0
            y: 0
            width: 10
            height: 10
            activeFocusOnTab: true
            focus: true
        }
    }
    Component {
        id: clicks
        SignalSpy {
            signalName: "clicked"
        }
    }

    function init() {
        failOnWarning(/.?/);
        L10n.applyStoredLanguage("en");
    }

    function make(name) {
        return createTemporaryObject(name === "IconButton" ? iconButton : textButton, testCase);
    }

    function test_stateLayer_data() {
        const rows = [];
        for (const control of ["IconButton", "TextButton"]) {
            rows.push({
                    "tag": control + " at rest",
                    "control": control,
                    "state": "rest",
                    "opacity": 0
                });
            rows.push({
                    "tag": control + " hovered",
                    "control": control,
                    "state": "hover",
                    "opacity": 0.08
                });
            rows.push({
                    "tag": control + " focused by Tab",
                    "control": control,
                    "state": "focus",
                    "opacity": 0.10
                });
            rows.push({
                    "tag": control + " pressed",
                    "control": control,
                    "state": "press",
                    "opacity": 0.10
                });
            rows.push({
                    "tag": control + " disabled and hovered",
                    "control": control,
                    "state": "disabled",
                    "opacity": 0
                });
        }
        return rows;
    }

    function test_stateLayer(data) {
        const before = createTemporaryObject(focusBefore, testCase);
        const control = make(data.control);
        before.forceActiveFocus();
        if (data.state === "hover" || data.state === "disabled") {
            control.enabled = data.state !== "disabled";
            mouseMove(control, control.width / 2, control.height / 2);
        } else if (data.state === "focus") {
            keyClick(Qt.Key_Tab);
            verify(control.visualFocus);
        } else if (data.state === "press") {
            mousePress(control, control.width / 2, control.height / 2);
        }
        const layer = findChild(control, "stateLayer");
        verify(layer);
        compare(layer.stateOpacity, data.opacity);
        // The focus ring shows for keyboard focus only, not for the focus of a press.
        compare(findChild(control, "focusRing").visible, data.state === "focus");
        if (data.state === "press")
            mouseRelease(control, control.width / 2, control.height / 2);
    }

    function test_activation_data() {
        return [{
                "tag": "IconButton by click",
                "control": "IconButton",
                "how": "click"
            }, {
                "tag": "IconButton by Space",
                "control": "IconButton",
                "how": "space"
            }, {
                "tag": "IconButton by Enter",
                "control": "IconButton",
                "how": "enter"
            }, {
                "tag": "IconButton by accessibility",
                "control": "IconButton",
                "how": "a11y"
            }, {
                "tag": "TextButton by click",
                "control": "TextButton",
                "how": "click"
            }, {
                "tag": "TextButton by Space",
                "control": "TextButton",
                "how": "space"
            }, {
                "tag": "TextButton by Enter",
                "control": "TextButton",
                "how": "enter"
            }, {
                "tag": "TextButton by accessibility",
                "control": "TextButton",
                "how": "a11y"
            },];
    }

    function test_activation(data) {
        const control = make(data.control);
        const spy = createTemporaryObject(clicks, testCase, {
                "target": control
            });
        control.forceActiveFocus(Qt.TabFocusReason);
        if (data.how === "click")
            mouseClick(control);
        else if (data.how === "space")
            keyClick(Qt.Key_Space);
        else if (data.how === "enter")
            keyClick(Qt.Key_Return);
        else
            control.accessiblePressAction(); // what a screen reader's Press runs
        compare(spy.count, 1);
    }

    function test_disabledIgnoresClicks() {
        const control = make("IconButton");
        const spy = createTemporaryObject(clicks, testCase, {
                "target": control
            });
        control.enabled = false;
        mouseClick(control);
        compare(spy.count, 0);
        const icon = control.contentItem.children[0];
        compare(icon.opacity, 0.38);
    }

    function test_accessibleNames() {
        const icon = make("IconButton");
        compare(icon.Accessible.role, Accessible.Button);
        compare(icon.Accessible.name, "Settings");
        const text = make("TextButton");
        compare(text.Accessible.role, Accessible.Button);
        compare(text.Accessible.name, "Cancel");
    }

    function test_labelsKeepTheirCase() {
        // The Material 2 style under the templates capitalises button labels.
        const text = make("TextButton");
        compare(text.contentItem.font.capitalization, Font.MixedCase);
    }

    function test_iconButtonMeasures() {
        const control = make("IconButton");
        compare(control.width, 48);
        compare(control.height, 48);
        const layer = findChild(control, "stateLayer");
        compare(layer.width, 40);
        compare(layer.radius, 20);
        const text = make("TextButton");
        compare(text.height, 48);
        compare(findChild(text, "stateLayer").height, 40);
    }

    // The tooltip opens for a pointer that moves onto the button, not for one resting
    // where the button appears (a page slid in beneath it): that hover has no move.
    function test_toolTipWaitsForThePointerToMove_data() {
        return [{
                "tag": "pointer moved onto the button",
                "underRestingPointer": false
            }, {
                "tag": "button slid under a resting pointer",
                "underRestingPointer": true
            },];
    }

    // The tooltip is made when it is first wanted; a button under a resting pointer
    // wants none, made or not.
    function test_toolTipWaitsForThePointerToMove(data) {
        const control = make("IconButton");
        if (data.underRestingPointer) {
            mouseMove(testCase, control.x + 224, control.y + 24);
            control.x += 200;
            tryCompare(control, "hovered", true);
            wait(600); // longer than the tooltip's 500 ms delay
            const early = findChild(control, "toolTip");
            verify(!early || !early.visible);
        }
        mouseMove(control, control.width / 2, control.height / 2);
        mouseMove(control, control.width / 2 + 2, control.height / 2);
        tryVerify(() => findChild(control, "toolTip")?.opened ?? false);
        const tip = findChild(control, "toolTip");
        compare(tip.text, "Settings");
        // Below the button, centred.
        compare(tip.y, control.height + 4);
        fuzzyCompare(tip.x + tip.width / 2, control.width / 2, 1);
        mouseMove(testCase, 5, 280);
        tryCompare(tip, "visible", false);
    }

    function test_directionalIconTurnsInRightToLeft() {
        const control = make("IconButton");
        control.iconMirrored = true;
        const icon = findChild(control, "icon");
        compare(icon.mirror, false);
        control.LayoutMirroring.enabled = true;
        compare(icon.mirror, true);
        control.iconMirrored = false;
        compare(icon.mirror, false);
    }
}
