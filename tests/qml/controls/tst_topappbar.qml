import QtQuick
// As in the application: the Material style is loaded, with its Material 2 fonts.
import QtQuick.Controls
import QtTest
import Kestova

// The small top app bar: title and end slots in both reading directions, its colours.
TestCase {
    id: testCase
    name: "TopAppBar"
    width: 480
    height: 200
    visible: true
    when: windowShown

    Component {
        id: barComponent
        TopAppBar {
            width: 480
            title: "Kestova"
            leading: [
                IconButton {
                    objectName: "about"
                    icon.source: "qrc:/Kestova/icons/info.svg"
                    toolTip: "About"
                }
            ]
            trailing: [
                IconButton {
                    objectName: "settings"
                    icon.source: "qrc:/Kestova/icons/settings.svg"
                    toolTip: "Settings"
                }
            ]
        }
    }
    Component {
        id: mirroredParent
        Item {
            width: 480
            height: 200
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true
        }
    }

    function init() {
        failOnWarning(/.?/);
    }

    function test_layout_data() {
        return [{
                "tag": "left to right",
                "mirrored": false
            }, {
                "tag": "right to left",
                "mirrored": true
            },];
    }

    function test_layout(data) {
        const parent = data.mirrored ? createTemporaryObject(mirroredParent, testCase) : testCase;
        const bar = createTemporaryObject(barComponent, parent);
        compare(bar.height, 64);
        const about = findChild(bar, "about").mapToItem(bar, 0, 0).x;
        const settings = findChild(bar, "settings").mapToItem(bar, 0, 0).x;
        const title = findChild(bar, "title");
        const titleX = title.mapToItem(bar, 0, 0).x;
        // The icon buttons stand 4 in from the edges: their icons at 16.
        if (data.mirrored) {
            compare(about, bar.width - 4 - 48);
            compare(settings, 4);
            verify(titleX + title.width <= about);
            compare(title.effectiveHorizontalAlignment, Text.AlignRight);
        } else {
            compare(about, 4);
            compare(settings, bar.width - 4 - 48);
            verify(titleX >= about + 48);
            compare(title.effectiveHorizontalAlignment, Text.AlignLeft);
        }
        compare(bar.Accessible.role, Accessible.ToolBar);
        compare(bar.Accessible.name, "Kestova");
    }

    function test_colours_data() {
        return [{
                "tag": "plain",
                "flat": false,
                "scrolled": false,
                "role": "surface"
            }, {
                "tag": "content scrolled beneath",
                "flat": false,
                "scrolled": true,
                "role": "surfaceContainer"
            }, {
                "tag": "flat",
                "flat": true,
                "scrolled": false,
                "role": ""
            },];
    }

    function test_colours(data) {
        const bar = createTemporaryObject(barComponent, testCase, {
                "flat": data.flat,
                "scrolled": data.scrolled
            });
        if (data.role)
            compare(bar.background.color, Theme[data.role]);
        else
            compare(bar.background.color.a, 0);
        compare(findChild(bar, "title").color, Theme.onSurface);
    }
}
