// The controls and pages as a screen reader meets them, through QAccessible with
// accessibility switched on (as when a screen reader runs, which resets a control's role
// to its template's own): role, name, states and actions, in English and in Arabic.
#include "platform/system_appearance.h"
#include "reminders/reminders.h"
#include "support/temporary_settings.h"
#include "support/view_test_setup.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <functional>
#include <memory>

// Builds one window holding loose controls and the three pages, then examines it through
// QAccessible the way a screen reader would. A test finds an item by object name, asks for its
// accessible interface and compares role, name and state; where an action is to be tried, it goes
// through the action interface and the effect is read back from the window, the state or the
// reminders. The window, its `activations` and `chosenColor` and the stored settings are shared by
// all tests, so what one test leaves behind is the starting point of the next unless it is put
// back.
Q_IMPORT_QML_PLUGIN(KestovaPlugin)

namespace {

// Items made by a Repeater are not QObject children of the window: search the item tree.
// A path "a/b" finds b inside a.
QQuickItem *findItem(QQuickItem *root, const QString &path)
{
    // The path is taken one part at a time: "colorPicker/paletteEntry11" first finds colorPicker,
    // then searches for paletteEntry11 below it. Without a slash the index is -1 and the whole
    // path is the name.
    const qsizetype slash = path.indexOf(u'/');
    const QString name = slash < 0 ? path : path.left(slash);
    // A std::function, because the lambda has to call itself by name. The search is depth first in
    // child order, starts with the item itself and stops at the first match. A bare
    // "paletteEntry0" therefore gives the loose ColorsRow's entry, which stands before the
    // settings page in the window; the page's own entries need the "colorPicker/" prefix.
    std::function<QQuickItem *(QQuickItem *)> find = [&](QQuickItem *item) -> QQuickItem * {
        if (item->objectName() == name)
            return item;
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = find(child))
                return found;
        }
        return nullptr;
    };
    QQuickItem *found = find(root);
    // The search does not go back: if the first item named by the leading part lacks the rest, the
    // result is null even when a later item of the same name has it. Null also comes back when the
    // leading part is not found, so callers check the item before use.
    return found && slash >= 0 ? findItem(found, path.mid(slash + 1)) : found;
}

// Every node of the tree under `node`, as a screen reader walks it.
void walk(QAccessibleInterface *node, const std::function<void(QAccessibleInterface *)> &visit)
{
    // The node is visited before its children and must not be null.
    visit(node);
    for (int i = 0; i < node->childCount(); ++i) {
        // An interface may give null for a child index; such a child is skipped and the walk goes
        // on.
        if (QAccessibleInterface *child = node->child(i))
            walk(child, visit);
    }
}

// The first node in walk order whose name equals `name` exactly, or null. The walk cannot be
// stopped early, so `!found` is what keeps a later node of the same name from replacing the first.
QAccessibleInterface *nodeNamed(QAccessibleInterface *root, const QString &name)
{
    QAccessibleInterface *found = nullptr;
    walk(root, [&](QAccessibleInterface *node) {
        if (!found && node->text(QAccessible::Name) == name)
            found = node;
    });
    return found;
}

// Action names are identifiers that Qt does not translate, so the same two strings serve in the
// English and the Arabic runs.
const QString press = QAccessibleActionInterface::pressAction();
const QString toggle = QAccessibleActionInterface::toggleAction();

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in `_data` fills the table for the
// slot it is named after. That takes Q_OBJECT, and since the class is declared in a .cpp file, the
// .moc include at the end as well.
class ControlsAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        kestova::testing::prepareViewTest();
        settings_ = std::make_unique<kestova::testing::TemporarySettings>();
        // Switched on before the window is made, so the controls are created with accessibility
        // active and the tests see the roles that are left after the reset to the template's role.
        QAccessible::setActive(true);
        // The settings, appearance and reminders must be provided before the component is created,
        // because the QML below reads them as soon as its bindings are evaluated.
        kestova::testing::prepareEngine(&engine_,
                                        {.settings = &settings_->settings(),
                                         .appearance = &appearance_,
                                         .reminders = &settings_->reminders()});
        QQmlComponent component(&engine_);
        // The loose controls report to `activations`, one count for one activation; the pages have
        // no such handler. ColorsRow also writes the picked colour to `chosenColor`, which its
        // selectedColor is bound to, so a choice comes back to it from outside. The widths fill
        // the window exactly: 400 for the column, 400 for each of the home and About pages and 500
        // for the settings page make 1700.
        component.setData(R"(
            import QtQuick
            import Kestova
            Window {
                width: 1700; height: 900; visible: true
                property int activations: 0
                property var chosenColor: 0xFF607D8B
                function useLanguage(code) { L10n.applyStoredLanguage(code) }
                // The theme follows the stored mode as under the application root.
                Binding { target: Theme; property: "mode"; value: GeneralSettings.themeMode }
                Row {
                    Column {
                        width: 400
                        IconButton { objectName: "iconButton"; toolTip: L10n.table.settingsTooltip
                                     onClicked: activations++ }
                        TextButton { objectName: "textButton"; text: L10n.table.privacyPolicy
                                     onClicked: activations++ }
                        M3Switch { objectName: "switch"; text: L10n.table.themeModeTitle
                                   onToggled: activations++ }
                        SwitchListEntry { objectName: "entry"; width: 300
                                          title: L10n.table.languageTitle
                                          subtitle: L10n.table.displayArabicLanguage
                                          onToggled: activations++ }
                        Card { objectName: "plainCard"; width: 300; height: 60
                               text: L10n.table.colorTitle; onClicked: activations++
                               contentItem: Item {} }
                        TopAppBar { objectName: "bar"; width: 300
                                    title: L10n.table.generalSettingsTitle }
                        SelectableText { width: 300; text: "5 March, 1990"
                                         Component.onCompleted: textEdit.objectName = "text" }
                        ColorsRow { width: 300; colors: [0xFF5FBE1E, 0xFF607D8B]; start: 0; end: 2
                                    selectedColor: chosenColor
                                    onColorChanged: (argb) => { activations++; chosenColor = argb } }
                        DateView { objectName: "yearCell"; width: 100; height: 80
                                   unit: L10n.table.yearUnit; value: "26" }
                        DayWhenYouBorn { objectName: "bornCard"; width: 300 }
                    }
                    HomeScreen { objectName: "homeScreen"; width: 400; height: 900 }
                    AboutAppScreen { objectName: "aboutAppScreen"; width: 400; height: 900 }
                    GeneralSettingsScreen { objectName: "generalSettingsScreen"
                                            width: 500; height: 900 }
                }
            })",
                          QUrl(QStringLiteral("qrc:/accessibility_test.qml")));
        // If the QML does not compile, create() gives null and the next line fails with the
        // component's errors. Qt Test runs no test function after a failed initTestCase, so the
        // tests use window_ without checking it.
        window_.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(window_, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanupTestCase()
    {
        // The window is destroyed while accessibility is still on and the engine and settings it
        // was made with still exist.
        window_.reset();
        QAccessible::setActive(false);
    }

    // Runs before every test function and every data row, so a test that sets no language reads
    // English even after an Arabic row.
    void init() { useLanguage(QStringLiteral("en")); }

    void roleNameAndActions_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        // What a screen reader can do with it; the first is tried where it counts in
        // `activations`.
        QTest::addColumn<QStringList>("actions");

        const QStringList pressOnly {press};
        // The order matters: roleNameAndActions performs the first action of the list, and with
        // Toggle in front it also checks the checked state afterwards.
        const QStringList toggleAndPress {toggle, press};
        // `english` and `arabic` are the expected names; the selectable text has the same one
        // twice because its text is a literal in the QML above. An empty `actions` list means that
        // role, name and the absence of doubled actions are checked but nothing is performed. The
        // 25 rows in two languages make 50 runs.
        const struct {
            const char *tag;
            const char *path;
            QAccessible::Role role;
            const char *english;
            const char *arabic;
            QStringList actions;
        } rows[] = {
            {"icon button", "iconButton", QAccessible::Button, "Settings", "الإعدادات", pressOnly},
            {"text button", "textButton", QAccessible::Button, "Privacy Policy", "سياسة الخصوصية",
             pressOnly},
            {"card", "plainCard", QAccessible::Button, "Color", "اللون", pressOnly},
            {"switch", "switch", QAccessible::CheckBox, "Theme Mode", "السمات", toggleAndPress},
            {"switch list entry", "entry", QAccessible::CheckBox, "Language", "اللغة",
             toggleAndPress},
            {"settings page's language switch",
             "languageSwitch/switchEntry",
             QAccessible::CheckBox,
             "Language",
             "اللغة",
             {}},
            {"settings page's theme switch",
             "themeSwitch/switchEntry",
             QAccessible::CheckBox,
             "Theme Mode",
             "السمات",
             {}},
            {"palette entry", "paletteEntry0", QAccessible::RadioButton, "Green", "أخضر",
             toggleAndPress},
            {"settings page's palette",
             "colorPicker/palette",
             QAccessible::Grouping,
             "Color",
             "اللون",
             {}},
            {"settings page's palette entry",
             "colorPicker/paletteEntry11",
             QAccessible::RadioButton,
             "Brown",
             "بني",
             {}},
            {"settings page's reminders switch",
             "remindersCard/remindersSwitch",
             QAccessible::CheckBox,
             "Reminders",
             "التذكيرات",
             {}},
            {"settings page's lead time",
             "remindersCard/leadChoice3",
             QAccessible::CheckBox,
             "3 days before",
             "قبله بثلاثة أيام",
             {}},
            {"settings page's earlier reminder time",
             "remindersCard/reminderEarlier",
             QAccessible::Button,
             "Earlier",
             "وقت أبكر",
             {}},
            {"settings page's later reminder time",
             "remindersCard/reminderLater",
             QAccessible::Button,
             "Later",
             "وقت لاحق",
             {}},
            {"settings page's closed-app switch",
             "remindersCard/whenClosedSwitch",
             QAccessible::CheckBox,
             "Remind me when Kestova is closed",
             "ذكّرني عندما يكون Kestova مغلقًا",
             {}},
            {"top app bar",
             "bar",
             QAccessible::ToolBar,
             "General Settings",
             "الإعدادات العامة",
             {}},
            {"selectable text",
             "text",
             QAccessible::StaticText,
             "5 March, 1990",
             "5 March, 1990",
             {}},
            {"figure with its unit", "yearCell", QAccessible::StaticText, "year 26", "سنة 26", {}},
            {"home page", "homeScreen", QAccessible::PageTab, "Age Calculator", "حاسبة العمر", {}},
            {"About page",
             "aboutAppScreen",
             QAccessible::PageTab,
             "App Overview",
             "نظرة عامة على التطبيق",
             {}},
            {"settings page",
             "generalSettingsScreen",
             QAccessible::PageTab,
             "General Settings",
             "الإعدادات العامة",
             {}},
            {"home page's scroll bar",
             "homeScreen/scrollBar",
             QAccessible::ScrollBar,
             "Age Calculator",
             "حاسبة العمر",
             {}},
            {"About page's scroll bar",
             "aboutAppScreen/scrollBar",
             QAccessible::ScrollBar,
             "App Overview",
             "نظرة عامة على التطبيق",
             {}},
            {"settings page's scroll bar",
             "generalSettingsScreen/scrollBar",
             QAccessible::ScrollBar,
             "General Settings",
             "الإعدادات العامة",
             {}},
            {"settings page's reset button",
             "resetButton",
             QAccessible::Button,
             "Reset to default",
             "إعادة إلى الوضع الافتراضي",
             {}},
        };
        for (const auto &row : rows) {
            for (const char *language : {"en", "ar"}) {
                // qstrcmp, because `==` on two `const char *` would compare addresses and not the
                // text.
                const bool arabic = qstrcmp(language, "ar") == 0;
                // The run is tagged with row and language, as in "card, ar". Names are read as
                // UTF-8 because of the Arabic literals; Latin-1 would turn each of their bytes
                // into a character of its own.
                QTest::addRow("%s, %s", row.tag, language)
                    << QString::fromLatin1(language) << QString::fromLatin1(row.path) << row.role
                    << QString::fromUtf8(arabic ? row.arabic : row.english) << row.actions;
            }
        }
    }

    void roleNameAndActions()
    {
        QFETCH(QString, language);
        QFETCH(QString, path);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QStringList, actions);
        // The comparisons below do not wait, so the new language must have reached the names by
        // the time this call returns.
        useLanguage(language);

        QQuickItem *item = findItem(window_->contentItem(), path);
        QVERIFY(item);
        // QAccessible keeps ownership of the interface in its cache, so the test must not delete
        // it.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
        QVERIFY(iface);
        QCOMPARE(iface->role(), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
        // Reachable from the window, as a screen reader walks the tree.
        QVERIFY(nodeNamed(QAccessible::queryAccessibleInterface(window_.get()), name));
        // Each action once; a button whose Press is also handled on Accessible lists it
        // twice.
        QAccessibleActionInterface *actionInterface = iface->actionInterface();
        // Required of every row, also of plain text and pages for which no action is listed.
        QVERIFY(actionInterface);
        const QStringList offered = actionInterface->actionNames();
        // A control offering Press twice gives a count of 2 and fails with the offered names in
        // the message.
        for (const QString &action : offered)
            QVERIFY2(offered.count(action) == 1, qPrintable(offered.join(u',')));
        // Further actions are allowed; the listed ones have to be among those offered.
        for (const QString &action : actions)
            QVERIFY2(offered.contains(action), qPrintable(offered.join(u',')));
        // Controls on the pages end here: they do not count in `activations`, and performing their
        // actions would change the shared settings.
        if (actions.isEmpty())
            return;

        // Both values are read first because the window is shared: the counter keeps growing from
        // row to row, and a switch turned on by its English run is still on when the Arabic run
        // begins. Exactly one more is expected, so an action that is handled twice fails just as
        // one that does nothing.
        const int before = window_->property("activations").toInt();
        const bool wasChecked = iface->state().checked;
        actionInterface->doAction(actions.first());
        QCOMPARE(window_->property("activations").toInt(), before + 1);
        if (actions.first() == toggle) {
            // A check box turns over; a radio button is chosen, whatever it was.
            QVERIFY(iface->state().checkable);
            // In the palette's Arabic run green is already chosen from the English one, and
            // toggling it must leave it checked. The cast is there because `checked` is a
            // bit-field, while QCOMPARE wants two values of the same type.
            QCOMPARE(bool(iface->state().checked),
                     role == QAccessible::CheckBox ? !wasChecked : true);
        }
    }

    // A switch is checkable in both positions, and its checked state follows it both
    // ways, also on the settings page, where the settings decide the position.
    void switchesReportTheirPosition_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("switch") << "switch";
        QTest::newRow("switch list entry") << "entry";
        QTest::newRow("settings page's theme switch") << "themeSwitch/switchEntry";
    }

    void switchesReportTheirPosition()
    {
        QFETCH(QString, path);
        QQuickItem *item = findItem(window_->contentItem(), path);
        QVERIFY(item);
        // Gives the loop a known start, since an earlier test may have left the switch on.
        item->setProperty("checked", false);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
        QVERIFY(iface);
        QAccessibleActionInterface *actions = iface->actionInterface();
        QVERIFY(actions);
        // Each pass compares the position and then turns it, so the second and third values are
        // the results of the turns before them. The third turn is not compared and leaves the
        // switch on.
        for (const bool expected : {false, true, false}) {
            QVERIFY(iface->state().checkable);
            QCOMPARE(bool(iface->state().checked), expected);
            actions->doAction(toggle);
        }
        // The settings page's switch stores what it turns: put it back.
        settings_->settings().resetGeneralSettings();
    }

    // The palette is one choice: only the chosen colour is checked, and choosing another
    // through the screen reader's Press moves the check.
    void paletteEntriesAreOneChoice()
    {
        // Finds the entries of the loose ColorsRow, the first ones in the window: position 0 is
        // 0xFF5FBE1E and position 1 is 0xFF607D8B.
        const auto entry = [&](int position) {
            QQuickItem *item
                = findItem(window_->contentItem(), QStringLiteral("paletteEntry%1").arg(position));
            return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        };
        QAccessibleInterface *green = entry(0);
        QAccessibleInterface *blueGrey = entry(1);
        QVERIFY(green && blueGrey);
        // Green may still be chosen from roleNameAndActions, so the start is set explicitly.
        window_->setProperty("chosenColor", 0xFF607D8Bu);
        QVERIFY(green->state().checkable && blueGrey->state().checkable);
        QVERIFY(!green->state().checked);
        QVERIFY(blueGrey->state().checked);

        // Press goes the whole way round: the entry reports its colour, the window's handler
        // stores it in `chosenColor`, and both entries take their check from there.
        green->actionInterface()->doAction(press);
        QVERIFY(green->state().checked);
        QVERIFY(!blueGrey->state().checked);
        // Now the colour changes without a press. The check has to move back, which it would not
        // if the press had left green checked on its own account.
        window_->setProperty("chosenColor", 0xFF607D8Bu);
        QVERIFY(!green->state().checked);
        QVERIFY(blueGrey->state().checked);

        // On the settings page the twelve entries of all rows are one group.
        QQuickItem *palette
            = findItem(window_->contentItem(), QStringLiteral("colorPicker/palette"));
        QVERIFY(palette);
        QAccessibleInterface *group = QAccessible::queryAccessibleInterface(palette);
        // An exact count: the rows that lay the entries out must not appear as nodes of their own
        // between the group and its entries.
        QCOMPARE(group->childCount(), 12);
        for (int i = 0; i < group->childCount(); ++i)
            QCOMPARE(group->child(i)->role(), QAccessible::RadioButton);
    }

    // The reminder time is read with its heading, and a screen reader steps it by half
    // hours with Increase and Decrease, as Up and Down do.
    void reminderTimeStepsByItsActions_data()
    {
        QTest::addColumn<QString>("language");
        // The trailing space belongs to the expected name, which is the heading, one space and the
        // time. The time is not in the table; the test gets it from Reminders::timeText.
        QTest::addColumn<QString>("heading");
        QTest::newRow("en") << "en"
                            << "Reminder time ";
        QTest::newRow("ar") << "ar"
                            << "وقت التذكير ";
    }

    void reminderTimeStepsByItsActions()
    {
        QFETCH(QString, language);
        QFETCH(QString, heading);
        useLanguage(language);
        kestova::Reminders &reminders = settings_->reminders();
        reminders.open();
        // The reminders become ready some time after open(), so this keeps the event loop running
        // until they are, and fails if that takes too long.
        QTRY_VERIFY(reminders.ready());
        reminders.setEnabled(true);
        // Times are in minutes, and a step is 30 of them: Increase takes 540 to 570, and two
        // Decreases go through 540 to 510, below the start.
        reminders.setReminderTime(540);

        QQuickItem *item
            = findItem(window_->contentItem(), QStringLiteral("remindersCard/reminderTime"));
        QVERIFY(item);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::StaticText);
        // Its role is plain text, but it must be able to take the focus for Up and Down to reach
        // it.
        QVERIFY(iface->state().focusable);
        QCOMPARE(iface->text(QAccessible::Name), heading + reminders.timeText(540));
        QAccessibleActionInterface *actions = iface->actionInterface();
        QVERIFY(actions);
        const QString increase = QAccessibleActionInterface::increaseAction();
        const QString decrease = QAccessibleActionInterface::decreaseAction();
        QVERIFY2(actions->actionNames().contains(increase),
                 qPrintable(actions->actionNames().join(u',')));
        QVERIFY2(actions->actionNames().contains(decrease),
                 qPrintable(actions->actionNames().join(u',')));
        actions->doAction(increase);
        QCOMPARE(reminders.reminderTime(), 570);
        // The name is compared again after the step, because a screen reader has to hear the new
        // time and not the one the item was made with.
        QCOMPARE(iface->text(QAccessible::Name), heading + reminders.timeText(570));
        actions->doAction(decrease);
        actions->doAction(decrease);
        QCOMPARE(reminders.reminderTime(), 510);
        // Puts the time back for whatever runs next. The reminders stay open and enabled, so the
        // second row calls open() and setEnabled(true) on the same object again.
        reminders.setReminderTime(540);
    }

    // The About paragraph is in the tree as text, whole.
    void aboutParagraphIsText_data()
    {
        QTest::addColumn<QString>("language");
        // Just the beginning of the paragraph; it picks out the node, and the length check in the
        // test covers the rest.
        QTest::addColumn<QString>("opening");
        QTest::newRow("en") << "en"
                            << "Welcome to Kestova App our Age Calculator app";
        QTest::newRow("ar") << "ar"
                            << "مرحبًا بك في تطبيق حساب العمر";
    }

    void aboutParagraphIsText()
    {
        QFETCH(QString, language);
        QFETCH(QString, opening);
        useLanguage(language);
        QAccessibleInterface *found = nullptr;
        walk(QAccessible::queryAccessibleInterface(
                 findItem(window_->contentItem(), QStringLiteral("aboutAppScreen"))),
             [&](QAccessibleInterface *node) {
                 // There is no guard for a first match here, so if several nodes began this way
                 // the last one would be kept.
                 if (node->text(QAccessible::Name).startsWith(opening))
                     found = node;
             });
        QVERIFY(found);
        QCOMPARE(found->role(), QAccessible::StaticText);
        // A paragraph split into several nodes, or cut after its opening, would fall short of 300
        // characters.
        QVERIFY(found->text(QAccessible::Name).size() > 300);
    }

    // A figure is one node, unit and number together; the lines of a card that has
    // nothing to show yet are not in the tree, and come in when they have text.
    void figuresAndEmptyLines()
    {
        QQuickItem *cell = findItem(window_->contentItem(), QStringLiteral("yearCell"));
        QVERIFY(cell);
        QAccessibleInterface *cellNode = QAccessible::queryAccessibleInterface(cell);
        // With no children, the number and the unit cannot be read as separate stops; that the
        // node's name holds both, as "year 26", is checked in roleNameAndActions.
        QCOMPARE(cellNode->childCount(), 0);

        QQuickItem *card = findItem(window_->contentItem(), QStringLiteral("bornCard"));
        QVERIFY(card);
        // Collects the names of all static texts in the window, pages included. It walks the tree
        // anew on each call, because the nodes change as the card's texts do.
        const auto texts = [&] {
            QStringList found;
            walk(QAccessible::queryAccessibleInterface(window_.get()),
                 [&](QAccessibleInterface *node) {
                     if (node->role() == QAccessible::StaticText)
                         found.append(node->text(QAccessible::Name));
                 });
            return found;
        };
        // An empty name in the list would be a text node with nothing to read, such as a line of
        // the card before it has a day.
        QVERIFY2(!texts().contains(QString()), qPrintable(texts().join(u'|')));

        card->setProperty("dayName", QStringLiteral("Monday"));
        card->setProperty("hijriText", QStringLiteral("08 Sha'ban, 1410"));
        // Retried for a while, since the lines may enter the tree after the properties have been
        // set.
        QTRY_VERIFY(texts().contains(QStringLiteral("Monday")));
        QVERIFY(texts().contains(QStringLiteral("08 Sha'ban, 1410")));
        // Emptied again, the lines must leave the tree and not stay behind as nameless nodes. This
        // also returns the card to its first state.
        card->setProperty("dayName", QString());
        card->setProperty("hijriText", QString());
        QTRY_VERIFY(!texts().contains(QString()));
    }

private:
    void useLanguage(const QString &code)
    {
        // Calls the window's QML function of the same name. Its parameter has no type, so the
        // argument must be passed as a QVariant. Window and test live in one thread, so the call
        // is direct and has finished when this returns.
        QMetaObject::invokeMethod(window_.get(), "useLanguage", Q_ARG(QVariant, code));
    }

    // The order of the members matters: they are destroyed from the last to the first, so the
    // window goes before its engine, and the engine before the settings and the appearance it was
    // given.
    kestova::FixedSystemAppearance appearance_;
    // Held by pointer because it is made in initTestCase, after prepareViewTest has run.
    std::unique_ptr<kestova::testing::TemporarySettings> settings_;
    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
};

// Creates the application object before the test object, whose engine_ member needs one to exist.
QTEST_MAIN(ControlsAccessibility)

#include "accessibility_test.moc"
