// The date-picker dialog as a screen reader meets it through QAccessible, opened from
// the birth-date field as the application does it, in English and in Arabic: the
// dialog named by its help text and described by the day picked so far, every cell
// and button named and drawn at least 24 x 24 pixels, no blank cells in the tree, no
// year reported showing that the year grid has scrolled out of sight, the input mode's
// toggle and field named, and the calendar choice as two radio buttons whose Hijri
// grid names each day in both calendars.
#include "l10n/l10n.h"
#include "support/view_test_setup.h"
// moc cannot read the standard library's concepts, and needs nothing of the clock.
#ifndef Q_MOC_RUN
#include "time/clock.h"
#endif

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <functional>
#include <memory>
#include <string_view>

Q_IMPORT_QML_PLUGIN(KestovaPlugin)

namespace {

using Visit = std::function<void(QAccessibleInterface *)>;

void walk(QAccessibleInterface *node, const Visit &visit)
{
    visit(node);
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface *child = node->child(i))
            walk(child, visit);
    }
}

QAccessibleInterface *findNode(QAccessibleInterface *root,
                               const std::function<bool(QAccessibleInterface *)> &wanted)
{
    QAccessibleInterface *found = nullptr;
    walk(root, [&](QAccessibleInterface *node) {
        if (!found && wanted(node))
            found = node;
    });
    return found;
}

// Searches the item tree: items placed by QML need not be QObject children.
QQuickItem *findItem(QQuickItem *root, const QString &objectName)
{
    if (root->objectName() == objectName)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

// The node's item as drawn, in window coordinates: Qt 6.4 reports the unscaled size of
// an item in a scaled parent as its extents, so the drawing is measured instead.
QRectF drawn(QAccessibleInterface *node)
{
    auto *item = qobject_cast<QQuickItem *>(node->object());
    return item ? item->mapRectToScene(item->boundingRect()) : QRectF();
}

QString describe(QAccessibleInterface *node)
{
    return QStringLiteral("role %1 \"%2\" at %3,%4 %5x%6")
        .arg(int(node->role()))
        .arg(node->text(QAccessible::Name))
        .arg(node->rect().x())
        .arg(node->rect().y())
        .arg(node->rect().width())
        .arg(node->rect().height());
}

} // namespace

class DialogAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        kestova::testing::prepareViewTest();
        // 1 December 2026 is a Tuesday: blanks lead the month in both languages.
        const auto today = kestova::LocalDateTime::fromFields(2026, 12, 17, 10, 30);
        kestova::testing::prepareEngine(
            &engine_, {.localization = &localization_, .clock = kestova::Clock::fixed(today)});
        QQmlComponent component(&engine_);
        component.setData(R"(
            import QtQuick
            import Kestova
            Window {
                property string language: "en"
                width: 480; height: 800; visible: true
                onLanguageChanged: L10n.applyStoredLanguage(language)
                Component.onCompleted: L10n.applyStoredLanguage(language)
                DatePiker { objectName: "field"; width: 440; x: 20 }
            })",
                          QUrl(QStringLiteral("qrc:/dialog_accessibility_test.qml")));
        window_.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(window_, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QAccessible::setActive(true);
    }

    void cleanupTestCase() { window_.reset(); }

    void init()
    {
        QFETCH(QString, language);
        window_->setProperty("language", language);
    }

    void cleanup()
    {
        if (QObject *dialog = this->dialog()) {
            QMetaObject::invokeMethod(dialog, "close");
            QTRY_VERIFY(!dialog->property("visible").toBool());
            // The next opening starts in the Gregorian day grid again.
            QObject *state = dialog->property("pickerState").value<QObject *>();
            state->setProperty("inputMode", false);
            state->setProperty("hijri", false);
        }
    }

    void namedByItsHelpTextAndTheDayPicked_data() { languages(); }
    void namedByItsHelpTextAndTheDayPicked()
    {
        QFETCH(QString, helpText);
        QAccessibleInterface *box = openDialog();
        QVERIFY(box);
        QCOMPARE(box->text(QAccessible::Name), helpText);
        // Drawn at full size and centred in the 480 x 800 window, as reported.
        const QRectF sheet = drawn(box);
        QCOMPARE(sheet.width(), 360.0);
        QCOMPARE(sheet.center().x(), 240.0);
        QCOMPARE(sheet.center().y(), 400.0);
        QCOMPARE(box->rect().size(), sheet.size().toSize());
        QObject *heading = dialogPart(QStringLiteral("heading"));
        QVERIFY(heading);
        QVERIFY(!heading->property("text").toString().isEmpty());
        QCOMPARE(box->text(QAccessible::Description), heading->property("text").toString());
    }

    // Every day of December is a named button; the blanks before the 1st and after the
    // 31st are not in the tree at all, nor is anything focusable without a name.
    void daysNamedAndBlanksLeftOut_data() { languages(); }
    void daysNamedAndBlanksLeftOut()
    {
        QAccessibleInterface *box = openDialog();
        QVERIFY(box);
        QStringList unnamed;
        walk(box, [&](QAccessibleInterface *node) {
            if ((node->state().focusable || node->role() == QAccessible::Button)
                && node->text(QAccessible::Name).isEmpty())
                unnamed.append(describe(node));
        });
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
        QAccessibleInterface *grid = findNode(
            box, [](QAccessibleInterface *node) { return node->role() == QAccessible::Table; });
        QVERIFY(grid);
        QCOMPARE(grid->childCount(), 31);
        for (int i = 0; i < grid->childCount(); ++i)
            QCOMPARE(grid->child(i)->role(), QAccessible::Button);
    }

    // What the dialog offers to the pointer is drawn at least 24 x 24 pixels (WCAG 2.2,
    // target size minimum), in the day grid and in the year grid.
    void targetsAtLeast24Pixels_data() { languages(); }
    void targetsAtLeast24Pixels()
    {
        QAccessibleInterface *box = openDialog();
        QVERIFY(box);
        QStringList small;
        const auto check = [&](QAccessibleInterface *node) {
            if (node->role() != QAccessible::Button || node->state().invisible)
                return;
            const QRectF target = drawn(node);
            if (target.width() < 24 || target.height() < 24)
                small.append(describe(node));
        };
        walk(box, check);
        QVERIFY(showYears(box));
        walk(box, check);
        QVERIFY(press(box, QStringLiteral("yearToggle"), QAccessible::Button));
        QVERIFY(
            QTest::qWaitFor([&] { return dialogPart(QStringLiteral("dayGrid"))->isVisible(); }));
        QVERIFY(press(box, QStringLiteral("calendarChoice"), QAccessible::RadioButton, 1));
        walk(box, check);
        QVERIFY(press(box, QStringLiteral("modeToggle"), QAccessible::Button));
        QVERIFY(
            QTest::qWaitFor([&] { return dialogPart(QStringLiteral("dateInput"))->isVisible(); }));
        walk(box, check);
        QVERIFY2(small.isEmpty(), qPrintable(small.join(u'\n')));
    }

    // The toggle is named by where it leads; in input mode the dialog is named by the
    // input help text, and the field by its label, described by its hint and then by
    // what is wrong with the date typed.
    void inputModeNamedAndDescribed_data() { inputTexts(); }
    void inputModeNamedAndDescribed()
    {
        QFETCH(QString, toInput);
        QFETCH(QString, toCalendar);
        QFETCH(QString, inputHelp);
        QFETCH(QString, label);
        QFETCH(QString, hint);
        QFETCH(QString, formatError);
        QAccessibleInterface *box = openDialog();
        QVERIFY(box);
        QAccessibleInterface *toggle = findNode(box, [&](QAccessibleInterface *node) {
            return node->role() == QAccessible::Button && node->text(QAccessible::Name) == toInput;
        });
        QVERIFY(toggle);
        toggle->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QAccessibleInterface *field = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            field = findNode(box, [](QAccessibleInterface *node) {
                return node->role() == QAccessible::EditableText && !node->state().invisible;
            });
            return field != nullptr;
        }));
        QCOMPARE(box->text(QAccessible::Name), inputHelp);
        QCOMPARE(toggle->text(QAccessible::Name), toCalendar);
        QCOMPARE(field->text(QAccessible::Name), label);
        QCOMPARE(field->text(QAccessible::Description), hint);
        QVERIFY(field->state().focused);
        // Nothing focusable without a name, and no grid left in the tree.
        QStringList unnamed;
        walk(box, [&](QAccessibleInterface *node) {
            if (node->state().focusable && !node->state().invisible
                && node->text(QAccessible::Name).isEmpty())
                unnamed.append(describe(node));
        });
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
        QVERIFY(!findNode(box, [](QAccessibleInterface *node) {
            return node->role() == QAccessible::Table && !node->state().invisible;
        }));
        for (const char c : std::string_view("31/31/1990"))
            QTest::keyClick(window_.get(), c);
        QTRY_COMPARE(field->text(QAccessible::Description), formatError);
    }

    // Gregorian and Hijri are radio buttons whose checked state follows the calendar
    // shown; the Hijri grid's days are named by the Hijri and the Gregorian date.
    void calendarChoiceIsTwoRadioButtons_data() { inputTexts(); }
    void calendarChoiceIsTwoRadioButtons()
    {
        QFETCH(QString, gregorian);
        QFETCH(QString, hijri);
        QFETCH(QString, hijriDayName);
        QAccessibleInterface *box = openDialog();
        QVERIFY(box);
        QList<QAccessibleInterface *> radios;
        walk(box, [&](QAccessibleInterface *node) {
            if (node->role() == QAccessible::RadioButton)
                radios.append(node);
        });
        QCOMPARE(radios.size(), 2);
        QCOMPARE(radios[0]->text(QAccessible::Name), gregorian);
        QCOMPARE(radios[1]->text(QAccessible::Name), hijri);
        QVERIFY(radios[0]->state().checked);
        QVERIFY(!radios[1]->state().checked);
        QVERIFY(radios[1]->actionInterface());
        radios[1]->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_VERIFY(radios[1]->state().checked);
        QVERIFY(!radios[0]->state().checked);
        // 17 December 2026 is 8 Rajab 1448; Rajab has 30 days, from 10 December.
        QAccessibleInterface *grid = findNode(
            box, [](QAccessibleInterface *node) { return node->role() == QAccessible::Table; });
        QVERIFY(grid);
        QTRY_COMPARE(grid->childCount(), 30);
        QCOMPARE(grid->child(0)->text(QAccessible::Name), hijriDayName);
    }

    // The year grid keeps cells ready beyond its clipped edges; only those in sight are
    // reported showing.
    void hiddenYearsNotShowing_data() { languages(); }
    void hiddenYearsNotShowing()
    {
        QAccessibleInterface *box = openDialog();
        QVERIFY(box);
        QAccessibleInterface *years = showYears(box);
        QVERIFY(years);
        const QRectF sight = drawn(years);
        int showing = 0;
        QStringList outOfSight;
        walk(years, [&](QAccessibleInterface *node) {
            if (node == years || node->role() != QAccessible::Button || node->state().invisible)
                return;
            ++showing;
            if (!drawn(node).intersects(sight))
                outOfSight.append(describe(node));
        });
        QVERIFY(showing > 0);
        QVERIFY2(outOfSight.isEmpty(), qPrintable(outOfSight.join(u'\n')));
    }

private:
    void languages()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("helpText");
        QTest::newRow("English") << "en"
                                 << "Select date";
        QTest::newRow("Arabic") << "ar" << QString::fromUtf8("اختيار التاريخ");
    }

    void inputTexts()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("toInput");
        QTest::addColumn<QString>("toCalendar");
        QTest::addColumn<QString>("inputHelp");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("formatError");
        QTest::addColumn<QString>("gregorian");
        QTest::addColumn<QString>("hijri");
        QTest::addColumn<QString>("hijriDayName");
        QTest::newRow("English") << "en"
                                 << "Type the date"
                                 << "Show the calendar"
                                 << "Enter date"
                                 << "Date"
                                 << "mm/dd/yyyy"
                                 << "Type the date as mm/dd/yyyy"
                                 << "Gregorian"
                                 << "Hijri"
                                 << "1 Rajab 1448, Thursday, December 10, 2026";
        QTest::newRow("Arabic") << "ar" << QString::fromUtf8("اكتب التاريخ")
                                << QString::fromUtf8("اعرض التقويم")
                                << QString::fromUtf8("إدخال التاريخ")
                                << QString::fromUtf8("التاريخ") << QString::fromUtf8("يوم/شهر/سنة")
                                << QString::fromUtf8("اكتب التاريخ بالشكل يوم/شهر/سنة")
                                << QString::fromUtf8("ميلادي") << QString::fromUtf8("هجري")
                                << QString::fromUtf8("١ رجب ١٤٤٨، الخميس، ١٠ ديسمبر ٢٠٢٦");
    }

    // Presses the named control's own action: a button's Press, or the Toggle of the
    // radio button `index` within it.
    bool press(QAccessibleInterface *box, const QString &objectName, QAccessible::Role role,
               int index = 0)
    {
        QQuickItem *item = dialogPart(objectName);
        if (!item)
            return false;
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(item);
        if (role == QAccessible::RadioButton) {
            QList<QAccessibleInterface *> radios;
            walk(box, [&](QAccessibleInterface *found) {
                if (found->role() == QAccessible::RadioButton)
                    radios.append(found);
            });
            node = index < radios.size() ? radios[index] : nullptr;
        }
        if (!node || !node->actionInterface())
            return false;
        node->actionInterface()->doAction(role == QAccessible::RadioButton
                                              ? QAccessibleActionInterface::toggleAction()
                                              : QAccessibleActionInterface::pressAction());
        return true;
    }

    QObject *dialog() const
    {
        QObject *field = findItem(window_->contentItem(), QStringLiteral("field"));
        return field ? field->property("dialog").value<QObject *>() : nullptr;
    }

    QQuickItem *dialogPart(const QString &objectName) const
    {
        auto *content
            = dialog() ? dialog()->property("contentItem").value<QQuickItem *>() : nullptr;
        return content ? findItem(content, objectName) : nullptr;
    }

    // Presses "Pick a Date" through its accessible action; the dialog's node, once open.
    QAccessibleInterface *openDialog()
    {
        QQuickItem *button = findItem(window_->contentItem(), QStringLiteral("calendarButton"));
        if (!button)
            return nullptr;
        QAccessibleInterface *buttonNode = QAccessible::queryAccessibleInterface(button);
        if (!buttonNode || !buttonNode->actionInterface())
            return nullptr;
        buttonNode->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        if (!QTest::qWaitFor([&] { return dialog() && dialog()->property("opened").toBool(); }))
            return nullptr;
        QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window_.get());
        return findNode(
            root, [](QAccessibleInterface *node) { return node->role() == QAccessible::Dialog; });
    }

    // Switches the open dialog to its year grid; the grid's node.
    QAccessibleInterface *showYears(QAccessibleInterface *box)
    {
        QObject *toggle = dialogPart(QStringLiteral("yearToggle"));
        if (!toggle)
            return nullptr;
        QAccessibleInterface *toggleNode = QAccessible::queryAccessibleInterface(toggle);
        if (!toggleNode || !toggleNode->actionInterface())
            return nullptr;
        toggleNode->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QQuickItem *grid = dialogPart(QStringLiteral("yearGrid"));
        if (!grid || !QTest::qWaitFor([&] { return grid->isVisible(); }))
            return nullptr;
        QTest::qWait(50);
        return findNode(
            box, [](QAccessibleInterface *node) { return node->role() == QAccessible::List; });
    }

    kestova::LocalizationContext localization_;
    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
};

QTEST_MAIN(DialogAccessibility)

#include "dialog_accessibility_test.moc"
