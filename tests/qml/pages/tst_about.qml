import QtQuick
import QtQuick.Controls
import QtTest
import Kestova
import KestovaTest

// The About page pushed onto the real root: the page margin of the window, the link to
// the privacy policy handed to the opener once per press, and addresses that are not
// web pages refused before the opener is asked.
TestCase {
    id: testCase

    name: "About"
    when: windowShown

    Component {
        id: appComponent
        MyApp {
        }
    }
    Component {
        id: aboutComponent
        AboutAppScreen {
        }
    }

    function init() {
        failOnWarning(/.?/);
        GeneralSettings.resetGeneralSettings();
        GeneralSettings.setLanguage(false);
        TestSupport.clearOpened();
    }

    function openAbout(windowWidth, properties) {
        const app = createTemporaryObject(appComponent, testCase);
        verify(app);
        app.width = windowWidth;
        const page = app.navigator.push(aboutComponent, properties ?? {}, StackView.Immediate);
        verify(page);
        waitForRendering(app.contentItem);
        return {
            "app": app,
            "page": page
        };
    }

    function test_textKeepsThePageMargin_data() {
        return [{
                "tag": "600",
                "window": 600,
                "margin": 20
            }, {
                "tag": "1000",
                "window": 1000,
                "margin": 120
            }, {
                "tag": "1800",
                "window": 1800,
                "margin": 520
            },];
    }

    function test_textKeepsThePageMargin(data) {
        const opened = openAbout(data.window);
        const app = opened.app;
        const page = opened.page;
        compare(page.pageMargin, data.margin);
        const text = findChild(page, "overviewText");
        const left = text.mapToItem(null, 0, 0).x;
        compare(left, data.margin);
        compare(app.contentItem.width - (left + text.width), data.margin);
        // The paragraph really wraps inside that column.
        verify(text.lineCount > 1);
        const button = findChild(page, "privacyPolicyButton");
        const buttonCentre = button.mapToItem(null, button.width / 2, 0).x;
        fuzzyCompare(buttonCentre, data.window / 2, 0.5);
    }

    function test_eachPressAsksTheOpenerOnce() {
        const page = openAbout(800).page;
        const button = findChild(page, "privacyPolicyButton");
        mouseClick(button);
        compare(TestSupport.opened(), [WebPages.privacyPolicyAddress]);
        mouseClick(button);
        compare(TestSupport.opened(), [WebPages.privacyPolicyAddress, WebPages.privacyPolicyAddress]);
        verify(WebPages.privacyPolicyAddress.startsWith("https://"));
    }

    function test_anAddressThatIsNoWebPageIsRefused() {
        const opened = openAbout(800, {
                "privacyPolicyAddress": "javascript:alert(1)"
            });
        const app = opened.app;
        const page = opened.page;
        const overlayItems = app.Overlay.overlay.children.length;
        // Its one line on standard error, and only that.
        ignoreWarning("Kestova: a web page was not opened: only https and http addresses open " + "in the browser, not \"javascript:alert(1)\".");
        mouseClick(findChild(page, "privacyPolicyButton"));
        compare(TestSupport.opened(), []);
        // Nothing else happens: the page stays, no popup opens.
        compare(app.navigator.currentItem, page);
        compare(app.Overlay.overlay.children.length, overlayItems);
    }

    function test_arabicPutsTheBackButtonAtTheRight() {
        GeneralSettings.setLanguage(true);
        const opened = openAbout(800);
        const app = opened.app;
        const page = opened.page;
        const back = findChild(page, "backButton");
        verify(back.mapToItem(null, 0, 0).x > app.contentItem.width / 2);
        compare(back.Accessible.name, "رجوع");
        // The arrow points right, the way the page came in.
        compare(findChild(back, "icon").mirror, true);
        mouseClick(back);
        tryCompare(app.navigator, "depth", 1);
    }
}
