// The date-picker dialog as a screen reader meets it through QAccessible, opened from
// the birth-date field as the application does it, in English and in Arabic: the
// dialog named by its help text and described by the day picked so far, every cell
// and button named and drawn at least 24 x 24 pixels, no blank cells in the tree, and
// no year reported showing that the year grid has scrolled out of sight.
#include "support/view_test_setup.h"
// moc cannot read the standard library's concepts, and needs nothing of the clock.
#ifndef Q_MOC_RUN
#include "time/app_clock.h"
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
        kestova::testing::prepareEngine(&engine_);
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
        QVERIFY2(small.isEmpty(), qPrintable(small.join(u'\n')));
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

    // 1 December 2026 is a Tuesday: blanks lead the month in both languages.
    kestova::AppClockOverride clock_ {
        kestova::Clock([] { return kestova::LocalDateTime::fromFields(2026, 12, 17, 10, 30); })};
    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
};

QTEST_MAIN(DialogAccessibility)

#include "dialog_accessibility_test.moc"
