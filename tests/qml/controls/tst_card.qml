import QtQuick
// As in the application: the Material style is loaded, with its Material 2 fonts.
import QtQuick.Controls
import QtTest
import Kestova

// The card: its ink surface reports a held press, on the card and on a control inside
// it, and an owner can sink the card by it as the settings cards do.
TestCase {
    id: testCase
    name: "Card"
    width: 500
    height: 400
    visible: true
    when: windowShown

    Component {
        id: plainCard
        Card {
            x: 20
            y: 20
            width: 300
            height: 120
            text: "Colour"
            contentItem: Item {
            }
        }
    }
    Component {
        // The settings page's pattern: a switch entry on a card that halves its
        // elevation while pressed.
        id: sinkingCard
        Card {
            id: card
            property real sunk: 1.0
            x: 20
            y: 20
            width: 400
            radius: 15
            elevation: sunk
            focusPolicy: Qt.NoFocus
            onInkPressedChanged: sunk = inkPressed ? sunk / 2 : sunk * 2
            contentItem: SwitchListEntry {
                title: "Language"
                subtitle: "Display Arabic Language"
                radius: 15
            }
        }
    }

    function init() {
        failOnWarning(/.?/);
    }

    function test_reportsPressedWhileHeld_data() {
        return [{
                "tag": "on the card",
                "component": plainCard
            }, {
                "tag": "on the switch entry inside",
                "component": sinkingCard
            },];
    }

    function test_reportsPressedWhileHeld(data) {
        const card = createTemporaryObject(data.component, testCase);
        verify(!card.inkPressed);
        mousePress(card, card.width / 2, card.height / 2);
        verify(card.inkPressed);
        compare(findChild(card, "stateLayer").stateOpacity, 0.10);
        wait(50);
        verify(card.inkPressed);
        mouseRelease(card, card.width / 2, card.height / 2);
        verify(!card.inkPressed);
    }

    function test_pressOnContentStillReachesIt() {
        const card = createTemporaryObject(sinkingCard, testCase);
        mouseClick(card.contentItem, 20, 20);
        verify(card.contentItem.checked);
    }

    function test_ownerSinksTheCardWhilePressed() {
        const card = createTemporaryObject(sinkingCard, testCase);
        compare(card.elevation, 1);
        mousePress(card.contentItem, 20, 20);
        compare(card.elevation, 0.5);
        mouseRelease(card.contentItem, 20, 20);
        compare(card.elevation, 1);
        // A press dragged away is no press: the card comes back up.
        mousePress(card.contentItem, 20, 20);
        mouseMove(card.contentItem, 20, 120, -1, Qt.LeftButton);
        mouseRelease(card.contentItem, 20, 120);
        compare(card.elevation, 1);
        verify(!card.inkPressed);
    }

    function test_keyboardPressesTheCard() {
        const card = createTemporaryObject(plainCard, testCase);
        const clicked = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: 'clicked' }", testCase);
        clicked.target = card;
        card.forceActiveFocus(Qt.TabFocusReason);
        verify(findChild(card, "focusRing").visible);
        keyPress(Qt.Key_Space);
        verify(card.inkPressed);
        keyRelease(Qt.Key_Space);
        verify(!card.inkPressed);
        compare(clicked.count, 1);
        compare(card.Accessible.role, Accessible.Button);
        compare(card.Accessible.name, "Colour");
    }

    function test_hoverShowsTheStateLayer() {
        const card = createTemporaryObject(sinkingCard, testCase);
        mouseMove(card, 30, 30);
        tryCompare(findChild(card, "stateLayer"), "stateOpacity", 0.08);
    }
}
