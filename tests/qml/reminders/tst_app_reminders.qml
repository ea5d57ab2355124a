import QtQuick
import QtQuick.Controls
import QtTest
import Kestova
import KestovaTest

// The reminders in the running app: a birthday due is notified as soon as its person is
// saved, a milestone due as soon as the milestones are chosen, and "Open" on a reminder
// closes whatever pages are open and shows the person on the home page, as a press on
// their People row does.
TestCase {
    id: testCase

    name: "AppReminders"
    when: windowShown

    Component {
        id: appComponent
        MyApp {
        }
    }
    Component {
        id: settingsComponent
        GeneralSettingsScreen {
        }
    }
    Component {
        id: peopleComponent
        PeopleScreen {
        }
    }

    function initTestCase() {
        People.open();
        Reminders.open();
        tryCompare(People, "status", People.Ready);
        tryVerify(() => Reminders.ready);
    }

    function init() {
        failOnWarning(/.?/);
        TestSupport.takeShown();
    }

    function cleanup() {
        for (const id of ["sara", "omar"].map(name => testCase[name]).filter(id => id))
            People.remove(id);
        People.dismissRemoved();
        Reminders.milestones = false;
        testCase.sara = "";
        testCase.omar = "";
    }

    property string sara
    property string omar

    function openApp() {
        // "Open" brings the window to the front, which the offscreen platform cannot do.
        ignoreWarning("This plugin does not support raise()");
        const app = createTemporaryObject(appComponent, testCase);
        verify(app);
        TestSupport.connectRoot(app);
        waitForRendering(app.contentItem);
        return app;
    }

    // Someone whose birthday is today (noon, past the reminder's 09:00) is notified
    // once the scheduler hears of them; a birthday to come is not.
    function test_aBirthdayDueIsNotifiedWhenThePersonIsSaved() {
        testCase.sara = People.add("Sara", new Date(1990, 2, 5));
        compare(TestSupport.takeShown(), []);
        testCase.omar = People.add("Omar", new Date(1985, 11, 17));
        compare(TestSupport.takeShown(), ["Omar’s birthday is today"]);
        // Sent once: another change to the people sends nothing again.
        verify(People.update(testCase.sara, "Sara Ali", new Date(1990, 2, 5)));
        compare(TestSupport.takeShown(), []);
    }

    // Born 1 August 1999, Lina is 10,000 days old on 17 December 2026: nothing while the
    // milestones are not chosen, the milestone once they are, and once only.
    function test_aMilestoneDueIsNotifiedOnceChosen() {
        testCase.sara = People.add("Lina", new Date(1999, 7, 1));
        compare(TestSupport.takeShown(), []);
        Reminders.milestones = true;
        compare(TestSupport.takeShown(), ["Lina is 10,000 days old today"]);
        Reminders.milestones = false;
        Reminders.milestones = true;
        compare(TestSupport.takeShown(), []);
    }

    function test_openShowsThePersonOnTheHomePage_data() {
        return [{
                "tag": "from the home page",
                "page": null,
                "immediate": true
            }, {
                "tag": "from the settings page",
                "page": settingsComponent,
                "immediate": true
            }, {
                "tag": "from the People page",
                "page": peopleComponent,
                "immediate": true
            }, {
                "tag": "while the settings page slides in",
                "page": settingsComponent,
                "immediate": false
            },];
    }

    function test_openShowsThePersonOnTheHomePage(data) {
        const app = openApp();
        testCase.sara = People.add("Sara", new Date(1990, 2, 5));
        if (data.page) {
            verify(app.navigator.push(data.page, {}, data.immediate ? StackView.Immediate : StackView.PushTransition));
            verify(app.navigator.busy !== data.immediate);
        }
        TestSupport.pressOpen(testCase.sara);
        tryCompare(app.navigator, "depth", 1);
        tryVerify(() => !app.navigator.busy);
        const home = app.navigator.currentItem;
        compare(home.objectName, "homeScreen");
        const shown = home.homeState.birthDate;
        compare([shown.getFullYear(), shown.getMonth(), shown.getDate()], [1990, 2, 5]);
        compare(home.homeState.dayOfBorn, "Monday");
    }

    // A reminder of someone removed since opens nothing and leaves the page as it was.
    function test_openOfSomeoneNoLongerSavedChangesNothing() {
        const app = openApp();
        const gone = People.add("Gone", new Date(1990, 2, 5));
        People.remove(gone);
        const page = app.navigator.push(settingsComponent, {}, StackView.Immediate);
        TestSupport.pressOpen(gone);
        wait(0);
        compare(app.navigator.depth, 2);
        compare(app.navigator.currentItem, page);
        verify(!app.navigator.get(0).homeState.birthDate.getTime());
    }
}
