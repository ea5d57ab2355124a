pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtTest
import Kestova

// The live countdown toggle as the user meets it: icon, tooltip and accessible name per
// state, pointer and keyboard presses, and the birth date it hands back on each refresh.
TestCase {
    id: testCase
    name: "NextBirthDayLive"
    width: 600
    height: 300
    visible: true
    when: windowShown

    // Records what each refresh hands back as it is (a SignalSpy would keep copies).
    Component {
        id: toggleComponent
        NextBirthDayLive {
            property var handedBack: []
            x: 100
            y: 100
            onRefresh: date => handedBack.push(date)
        }
    }
    property int refreshesSeen: 0
    Component {
        id: countedToggle
        NextBirthDayLive {
            onRefresh: () => testCase.refreshesSeen++
        }
    }
    Component {
        // What the root does for an Arabic window.
        id: languageParent
        Item {
            width: 600
            height: 300
            LayoutMirroring.enabled: L10n.textDirection === Qt.RightToLeft
            LayoutMirroring.childrenInherit: true
        }
    }
    Component {
        id: focusBefore
        Rectangle {
            width: 10
            height: 10
            activeFocusOnTab: true
            focus: true
        }
    }

    function init() {
        failOnWarning(/.?/);
        L10n.applyStoredLanguage("en");
    }

    function make() {
        return createTemporaryObject(toggleComponent, testCase);
    }

    function press(toggle, how) {
        if (how === "click") {
            mouseClick(toggle);
        } else {
            toggle.forceActiveFocus(Qt.TabFocusReason);
            keyClick(how === "space" ? Qt.Key_Space : Qt.Key_Return);
        }
    }

    function iconName(toggle) {
        return String(toggle.icon.source).replace(/^.*\//, "");
    }

    function test_startsOff() {
        const t = make();
        compare(t.objectName, "liveToggle");
        compare(t.live, false);
        compare(iconName(t), "play_arrow.svg");
        compare(t.toolTip, "Play Next Birthday Live");
        compare(t.Accessible.name, "Play Next Birthday Live");
        compare(t.Accessible.role, Accessible.Button);
        compare(t.icon.width, 50);
        compare(t.icon.color, Theme.primary);
    }

    function test_pressSwitches_data() {
        return [{
                "tag": "click, English",
                "how": "click",
                "language": "en",
                "play": "Play Next Birthday Live",
                "pause": "Pause Next Birthday Live"
            }, {
                "tag": "Space, English",
                "how": "space",
                "language": "en",
                "play": "Play Next Birthday Live",
                "pause": "Pause Next Birthday Live"
            }, {
                "tag": "Enter, English",
                "how": "enter",
                "language": "en",
                "play": "Play Next Birthday Live",
                "pause": "Pause Next Birthday Live"
            }, {
                "tag": "click, Arabic",
                "how": "click",
                "language": "ar",
                "play": "بدء العد التنازلي لعيد الميلاد",
                "pause": "إيقاف العد التنازلي لعيد الميلاد"
            }, {
                "tag": "Space, Arabic",
                "how": "space",
                "language": "ar",
                "play": "بدء العد التنازلي لعيد الميلاد",
                "pause": "إيقاف العد التنازلي لعيد الميلاد"
            },];
    }

    // On: pause icon and name, one refresh at once. Off: play again, and no refresh
    // follows, also not when the handler that was waiting wakes.
    function test_pressSwitches(data) {
        L10n.applyStoredLanguage(data.language);
        // Whatever the page keeps its date in; the toggle never looks inside.
        const birth = {
            "chosen": "1990-05-17"
        };
        const t = make();
        t.birthDate = birth;
        compare(t.Accessible.name, data.play);
        press(t, data.how);
        compare(t.live, true);
        compare(iconName(t), "pause.svg");
        compare(t.toolTip, data.pause);
        compare(t.Accessible.name, data.pause);
        // A click shows no tooltip until the pointer moves; the tooltip made then names
        // the new action.
        if (data.how === "click") {
            mouseMove(t, t.width / 2, t.height / 2);
            mouseMove(t, t.width / 2 + 2, t.height / 2);
        }
        tryVerify(() => findChild(t, "toolTip") !== null);
        compare(findChild(t, "toolTip").text, data.pause);
        compare(t.handedBack.length, 1);
        verify(t.handedBack[0] === birth, "the date handed back is the page's own");
        press(t, data.how);
        compare(t.live, false);
        compare(iconName(t), "play_arrow.svg");
        compare(t.Accessible.name, data.play);
        wait(1200);
        compare(t.handedBack.length, 1);
    }

    // Each refresh reads the date the page has bound at that moment; none is kept from
    // the press. Without a date the toggle still runs and hands back nothing. (A
    // JavaScript Date crosses a QML signal as a copy of the same instant.)
    function test_refreshHandsBackTheLatestDate() {
        const t = make();
        mouseClick(t);
        compare(t.handedBack.length, 1);
        compare(t.handedBack[0], undefined);
        const chosen = new Date(2001, 0, 31);
        t.birthDate = chosen;
        tryVerify(() => t.handedBack.length === 2, 2000);
        compare(t.handedBack[1].getTime(), chosen.getTime());
        const later = {
            "chosen": "1975-12-01"
        };
        t.birthDate = later;
        tryVerify(() => t.handedBack.length === 3, 2000);
        verify(t.handedBack[2] === later);
        mouseClick(t);
    }

    function test_keyboardFocusIsVisible() {
        const before = createTemporaryObject(focusBefore, testCase);
        const t = make();
        before.forceActiveFocus();
        keyClick(Qt.Key_Tab);
        verify(t.activeFocus);
        verify(findChild(t, "focusRing").visible);
        tryCompare(findChild(t, "toolTip"), "visible", true);
        keyClick(Qt.Key_Space);
        compare(t.live, true);
        verify(findChild(t, "focusRing").visible);
        keyClick(Qt.Key_Space);
        compare(t.live, false);
    }

    // The tooltip stands beside the toggle on the end side, level with it, so it covers
    // none of the countdown figures above the toggle.
    function test_toolTipBesideTheToggle_data() {
        return [{
                "tag": "English",
                "language": "en",
                "atRight": true
            }, {
                "tag": "Arabic",
                "language": "ar",
                "atRight": false
            },];
    }

    function test_toolTipBesideTheToggle(data) {
        L10n.applyStoredLanguage(data.language);
        const parent = createTemporaryObject(languageParent, testCase);
        // In the middle, as on the home page, with room on either side.
        const t = createTemporaryObject(toggleComponent, parent, {
                "x": 267
            });
        t.forceActiveFocus(Qt.TabFocusReason);
        const tip = findChild(t, "toolTip");
        tryCompare(tip, "opened", true);
        if (data.atRight)
            verify(tip.x >= t.width, "tooltip at x " + tip.x);
        else
            verify(tip.x + tip.width <= 0, "tooltip at x " + tip.x);
        verify(tip.y >= 0 && tip.y + tip.height <= t.height, "tooltip at y " + tip.y);
    }

    function test_accessiblePressToggles() {
        const t = make();
        t.accessiblePressAction();
        compare(t.live, true);
        compare(t.handedBack.length, 1);
        t.accessiblePressAction();
        compare(t.live, false);
    }

    // The page goes while the countdown runs: the wake that was pending goes with it.
    function test_removedWhileLive() {
        refreshesSeen = 0;
        const t = countedToggle.createObject(testCase);
        mouseClick(t);
        compare(refreshesSeen, 1);
        t.destroy();
        wait(1300);
        compare(refreshesSeen, 1);
    }
}
