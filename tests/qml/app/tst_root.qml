import QtQuick
import QtQuick.Controls
import QtTest
import Kestova
import KestovaTest

// The root window: each setting takes effect for the whole window while the pages stay
// open; Arabic mirrors the layout; with nothing stored the system's appearance decides.
TestCase {
    id: testCase

    name: "Root"
    when: windowShown

    Component {
        id: appComponent
        MyApp {
        }
    }
    Component {
        id: pageComponent
        PushedPage {
        }
    }

    function initTestCase() {
        compare(SystemAppearance.dark, true);
    }

    function init() {
        failOnWarning(/.?/);
        GeneralSettings.resetGeneralSettings();
        TestSupport.setPortalScheme(2);
        tryCompare(SystemAppearance, "dark", false);
    }

    function createApp() {
        const app = createTemporaryObject(appComponent, testCase);
        verify(app);
        waitForRendering(app.contentItem);
        tryVerify(() => !Theme.animating, 1000);
        return app;
    }

    function lightness(color) {
        return 0.2126 * color.r + 0.7152 * color.g + 0.0722 * color.b;
    }

    // The window's own pixels, away from any text.
    function backgroundPixel(app) {
        const image = grabImage(app.contentItem);
        return image.pixel(4, app.contentItem.height - 4);
    }

    function test_settingsTakeEffectWhileAPushedPageStaysOpen() {
        const app = createApp();
        const page = app.navigator.push(pageComponent, {}, StackView.Immediate);
        GeneralSettings.setColor(0xFF4CAF50);
        compare(TestSupport.stored("color"), 4283215696);
        // The colours move over 200 ms rather than jump.
        verify(!Qt.colorEqual(Theme.primary, "#4caf50"));
        tryVerify(() => Qt.colorEqual(Theme.primary, "#4caf50"), 1000);
        verify(Qt.colorEqual(Theme.secondary, "#4caf50"));
        GeneralSettings.setThemeMode(true);
        compare(Theme.dark, true);
        // The scroll bars turn at once, white on the dark theme.
        const bar = findChild(app.navigator.get(0), "scrollBar");
        verify(bar);
        verify(Qt.colorEqual(bar.contentItem.color, "#40ffffff"));
        tryVerify(() => !Theme.animating, 1000);
        verify(lightness(backgroundPixel(app)) < 0.25);
        GeneralSettings.setLanguage(false);
        compare(L10n.languageCode, "en");
        compare(app.LayoutMirroring.enabled, false);
        GeneralSettings.setLanguage(true);
        compare(L10n.languageCode, "ar");
        compare(app.LayoutMirroring.enabled, true);
        compare(app.navigator.depth, 2);
        compare(app.navigator.currentItem, page);
    }

    function test_languageTurnsTheReadingDirection_data() {
        return [{
                "tag": "Arabic",
                "arabic": true,
                "mirrored": true,
                "titleOnTheRight": true
            }, {
                "tag": "English",
                "arabic": false,
                "mirrored": false,
                "titleOnTheRight": false
            },];
    }

    function test_languageTurnsTheReadingDirection(data) {
        GeneralSettings.setLanguage(data.arabic);
        const app = createApp();
        compare(app.LayoutMirroring.enabled, data.mirrored);
        compare(app.title, "Kestova");
        const title = findChild(app.navigator.currentItem.header, "title");
        verify(title);
        compare(title.effectiveHorizontalAlignment, data.titleOnTheRight ? Text.AlignRight : Text.AlignLeft);

        // The title's ink lies in the half of the bar where the line starts.
        const bar = app.navigator.currentItem.header;
        const image = grabImage(bar);
        const background = image.pixel(1, 1);
        let left = 0, right = 0;
        for (let x = 0; x < image.width; x += 2) {
            for (let y = 0; y < image.height; y += 2) {
                if (!Qt.colorEqual(image.pixel(x, y), background)) {
                    if (x < image.width / 2)
                        ++left;
                    else
                        ++right;
                }
            }
        }
        verify(left + right > 0);
        compare(right > left, data.titleOnTheRight);
    }

    function test_followsTheSystemAppearanceWhileNothingIsStored() {
        const app = createApp();
        compare(Theme.dark, false);
        verify(lightness(backgroundPixel(app)) > 0.75);
        TestSupport.setPortalScheme(1);
        tryCompare(SystemAppearance, "dark", true);
        compare(Theme.dark, true);
        tryVerify(() => !Theme.animating, 1000);
        verify(lightness(backgroundPixel(app)) < 0.25);
        TestSupport.setPortalScheme(2);
        tryCompare(Theme, "dark", false);
        tryVerify(() => !Theme.animating, 1000);
        verify(lightness(backgroundPixel(app)) > 0.75);

        // A stored choice beats the system.
        GeneralSettings.setThemeMode(false);
        TestSupport.setPortalScheme(1);
        tryCompare(SystemAppearance, "dark", true);
        compare(Theme.dark, false);
    }

    // The card titles ask for Open Sans Medium, which Open Sans lacks: they are drawn in
    // its Regular face, as they always have been, not in Semibold, whether the face
    // comes from the system's file or from the embedded copy.
    function test_mediumTitlesAreDrawnInOpenSansRegular() {
        GeneralSettings.setLanguage(false);
        const app = createApp();
        const title = findChild(app.navigator.currentItem, "cardTitle");
        verify(title);
        compare(title.font.weight, Font.Medium);
        compare(title.fontInfo.family, "Open Sans");
        compare(title.fontInfo.styleName, "Regular");
    }
}
