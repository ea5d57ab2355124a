import QtQuick
// As in the application: the Material style is loaded, with its Material 2 fonts.
import QtQuick.Controls
import QtTest
import Kestova

// The switch and the switch list entry: toggling by pointer and keyboard, Material 3
// handle sizes and colours per state, placement in both reading directions.
TestCase {
    id: testCase
    name: "Switches"
    width: 500
    height: 300
    visible: true
    when: windowShown

    Component {
        id: switchComponent
        M3Switch {
            x: 50
            y: 50
            text: "Dark theme"
        }
    }
    Component {
        id: entryComponent
        SwitchListEntry {
            x: 0
            y: 100
            width: 400
            title: "Theme Mode"
            subtitle: "Display Dark Theme"
        }
    }
    Component {
        id: mirroredParent
        Item {
            width: 500
            height: 300
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true
        }
    }
    Component {
        // What the root does for an Arabic window.
        id: languageParent
        Item {
            width: 500
            height: 300
            LayoutMirroring.enabled: L10n.textDirection === Qt.RightToLeft
            LayoutMirroring.childrenInherit: true
        }
    }
    Component {
        id: toggles
        SignalSpy {
            signalName: "toggled"
        }
    }

    function init() {
        failOnWarning(/.?/);
        L10n.applyStoredLanguage("en");
    }

    function make(kind, parent) {
        return createTemporaryObject(kind === "switch" ? switchComponent : entryComponent, parent ?? testCase);
    }

    function test_toggle_data() {
        return [{
                "tag": "switch by click",
                "kind": "switch",
                "how": "click"
            }, {
                "tag": "switch by Space",
                "kind": "switch",
                "how": "space"
            }, {
                "tag": "switch by accessibility",
                "kind": "switch",
                "how": "a11y"
            }, {
                "tag": "entry by a click on its title",
                "kind": "entry",
                "how": "title"
            }, {
                "tag": "entry by a click on its subtitle",
                "kind": "entry",
                "how": "subtitle"
            }, {
                "tag": "entry by a click on its switch",
                "kind": "entry",
                "how": "indicator"
            }, {
                "tag": "entry by Space",
                "kind": "entry",
                "how": "space"
            }, {
                "tag": "entry by Enter",
                "kind": "entry",
                "how": "enter"
            }, {
                "tag": "entry by accessibility",
                "kind": "entry",
                "how": "a11y"
            },];
    }

    function test_toggle(data) {
        const control = make(data.kind);
        const spy = createTemporaryObject(toggles, testCase, {
                "target": control
            });
        control.forceActiveFocus(Qt.TabFocusReason);
        const act = () => {
            if (data.how === "click")
                mouseClick(control);
            else if (data.how === "title")
                mouseClick(findChild(control, "title"), 5, 5);
            else if (data.how === "subtitle")
                mouseClick(findChild(control, "subtitle"), 5, 5);
            else if (data.how === "indicator")
                mouseClick(control.indicator);
            else if (data.how === "space")
                keyClick(Qt.Key_Space);
            else if (data.how === "enter")
                keyClick(Qt.Key_Return);
            else
                control.accessibleToggleAction(); // what a screen reader's Toggle runs
        };
        act();
        verify(control.checked);
        compare(spy.count, 1);
        act();
        verify(!control.checked);
        compare(spy.count, 2);
    }

    function test_handle_data() {
        return [{
                "tag": "off",
                "checked": false,
                "press": false,
                "enabled": true,
                "size": 16,
                "color": "outline"
            }, {
                "tag": "on",
                "checked": true,
                "press": false,
                "enabled": true,
                "size": 24,
                "color": "onPrimary"
            }, {
                "tag": "off pressed",
                "checked": false,
                "press": true,
                "enabled": true,
                "size": 28,
                "color": "onSurfaceVariant"
            }, {
                "tag": "on pressed",
                "checked": true,
                "press": true,
                "enabled": true,
                "size": 28,
                "color": "primaryContainer"
            }, {
                "tag": "off disabled",
                "checked": false,
                "press": false,
                "enabled": false,
                "size": 16,
                "color": "onSurface"
            }, {
                "tag": "on disabled",
                "checked": true,
                "press": false,
                "enabled": false,
                "size": 24,
                "color": "surface"
            },];
    }

    function test_handle(data) {
        const control = make("switch");
        control.checked = data.checked;
        control.enabled = data.enabled;
        if (data.press)
            mousePress(control);
        const handle = findChild(control, "handle");
        tryCompare(handle, "width", data.size);
        compare(handle.height, data.size);
        compare(handle.color, Theme[data.color]);
        const track = findChild(control, "track");
        compare(track.width, 52);
        compare(track.height, 32);
        compare(track.color, data.checked ? (data.enabled ? Theme.primary : Theme.onSurface) : Theme.surfaceContainerHighest);
        compare(track.border.width, data.checked ? 0 : 2);
        compare(track.opacity, data.enabled ? 1 : 0.12);
        if (data.press)
            mouseRelease(control);
    }

    function test_stateLayers_data() {
        return [{
                "tag": "switch hovered",
                "kind": "switch",
                "layer": "handleStateLayer",
                "state": "hover",
                "opacity": 0.08
            }, {
                "tag": "switch focused",
                "kind": "switch",
                "layer": "handleStateLayer",
                "state": "focus",
                "opacity": 0.10
            }, {
                "tag": "switch pressed",
                "kind": "switch",
                "layer": "handleStateLayer",
                "state": "press",
                "opacity": 0.10
            }, {
                "tag": "entry hovered",
                "kind": "entry",
                "layer": "stateLayer",
                "state": "hover",
                "opacity": 0.08
            }, {
                "tag": "entry focused",
                "kind": "entry",
                "layer": "stateLayer",
                "state": "focus",
                "opacity": 0.10
            }, {
                "tag": "entry pressed",
                "kind": "entry",
                "layer": "stateLayer",
                "state": "press",
                "opacity": 0.10
            },];
    }

    function test_stateLayers(data) {
        const control = make(data.kind);
        if (data.state === "hover")
            mouseMove(control, control.width / 2, control.height / 2);
        else if (data.state === "focus")
            control.forceActiveFocus(Qt.TabFocusReason);
        else
            mousePress(control);
        const layer = findChild(control, data.layer);
        compare(layer.stateOpacity, data.opacity);
        compare(layer.visible, true);
        if (data.state === "press")
            mouseRelease(control);
    }

    function test_entryHasOneStateLayer() {
        // The line carries the state layer; the switch inside it shows none of its own.
        const control = make("entry");
        verify(!findChild(control, "handleStateLayer").visible);
    }

    function test_placement_data() {
        return [{
                "tag": "left to right",
                "mirrored": false
            }, {
                "tag": "mirrored by a parent",
                "mirrored": true
            }, {
                "tag": "Arabic window",
                "mirrored": true,
                "arabic": true
            },];
    }

    function test_placement(data) {
        if (data.arabic)
            L10n.applyStoredLanguage("ar");
        const parent = !data.mirrored ? testCase : createTemporaryObject(data.arabic ? languageParent : mirroredParent, testCase);
        const entry = make("entry", parent);
        const indicatorCenter = entry.indicator.x + entry.indicator.width / 2;
        const textCenter = entry.contentItem.x + entry.contentItem.width / 2;
        // The switch stands at the end of the line: the right in English, the left mirrored.
        compare(indicatorCenter > textCenter, !data.mirrored);
        compare(entry.indicator.x >= 0 && entry.indicator.x + entry.indicator.width <= entry.width, true);
        compare(findChild(entry, "title").effectiveHorizontalAlignment, data.mirrored ? Text.AlignRight : Text.AlignLeft);

        // The handle rests at the start when off and moves to the end when on.
        const control = make("switch", parent);
        const handle = findChild(control, "handle");
        const trackCenter = findChild(control, "track").width / 2;
        compare(handle.x + handle.width / 2 < trackCenter, !data.mirrored);
        mouseClick(control);
        tryVerify(() => (handle.x + handle.width / 2 > trackCenter) === !data.mirrored);
    }
}
