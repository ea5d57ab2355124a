// The controls as assistive technology sees them, through QAccessible: role, name,
// and the press or toggle action that Qt 6.4 gives templates-based controls only
// when the control asks for it.
#include "app/fonts.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(KestovaPlugin)

namespace {

// Items made by a Repeater are not QObject children of the window: search the item tree.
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

} // namespace

class ControlsAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        kestova::loadFonts();
        engine_.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine_);
        component.setData(R"(
            import QtQuick
            import Kestova
            Window {
                width: 480; height: 600; visible: true
                property int activations: 0
                Column {
                    IconButton { objectName: "iconButton"; toolTip: "Settings"
                                 onClicked: activations++ }
                    TextButton { objectName: "textButton"; text: "Cancel"
                                 onClicked: activations++ }
                    M3Switch { objectName: "switch"; text: "Dark theme"
                               onToggled: activations++ }
                    SwitchListEntry { objectName: "entry"; width: 300; title: "Language"
                                      subtitle: "Display Arabic Language"
                                      onToggled: activations++ }
                    Card { objectName: "card"; width: 300; height: 60; text: "Colour"
                           onClicked: activations++
                           contentItem: Item {} }
                    TopAppBar { objectName: "bar"; width: 300; title: "General Settings" }
                    SelectableText { width: 300; text: "5 March, 1990"
                                     textEdit.objectName: "text" }
                    CustomCard { width: 300; margin: 15
                                 SwitchListEntry { objectName: "cardEntry"; title: "Theme Mode"
                                                   onToggled: activations++ } }
                    ColorsRow { width: 300; colors: [0xFF5FBE1E, 0xFF607D8B]; start: 0; end: 2
                                selectedColor: 0xFF607D8B; onColorChanged: activations++ }
                }
                Component.onCompleted: L10n.applyStoredLanguage("en")
            })",
                          QUrl(QStringLiteral("qrc:/accessibility_test.qml")));
        window_.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(window_, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanupTestCase() { window_.reset(); }

    void roleNameAndAction_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("action"); // empty: nothing to do

        QTest::newRow("icon button") << "iconButton" << QAccessible::Button << "Settings"
                                     << QAccessibleActionInterface::pressAction();
        QTest::newRow("text button") << "textButton" << QAccessible::Button << "Cancel"
                                     << QAccessibleActionInterface::pressAction();
        QTest::newRow("switch") << "switch" << QAccessible::CheckBox << "Dark theme"
                                << QAccessibleActionInterface::toggleAction();
        // The toolkit's role for a delegate; its checkable state says it is a switch.
        QTest::newRow("switch list entry") << "entry" << QAccessible::ListItem << "Language"
                                           << QAccessibleActionInterface::toggleAction();
        QTest::newRow("card") << "card" << QAccessible::Button << "Colour"
                              << QAccessibleActionInterface::pressAction();
        QTest::newRow("top app bar")
            << "bar" << QAccessible::ToolBar << "General Settings" << QString();
        QTest::newRow("selectable text")
            << "text" << QAccessible::StaticText << "5 March, 1990" << QString();
        QTest::newRow("switch entry on a settings card")
            << "cardEntry" << QAccessible::ListItem << "Theme Mode"
            << QAccessibleActionInterface::toggleAction();
        QTest::newRow("palette entry") << "paletteEntry0" << QAccessible::Button << "Green"
                                       << QAccessibleActionInterface::pressAction();
    }

    // The card around a settings control is left out of the tree, not its content; of the
    // palette entries only the chosen colour is checked.
    void settingsCardsAndPaletteEntries()
    {
        std::function<bool(QAccessibleInterface *, const QString &)> reaches =
            [&](QAccessibleInterface *node, const QString &name) {
                if (node->text(QAccessible::Name) == name)
                    return true;
                for (int i = 0; i < node->childCount(); ++i) {
                    if (QAccessibleInterface *child = node->child(i); child && reaches(child, name))
                        return true;
                }
                return false;
            };
        QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window_.get());
        QVERIFY(root);
        QVERIFY(reaches(root, QStringLiteral("Theme Mode")));

        const struct {
            const char *objectName;
            const char *name;
            bool checked;
        } entries[] = {{"paletteEntry0", "Green", false}, {"paletteEntry1", "Blue grey", true}};
        for (const auto &entry : entries) {
            QQuickItem *item = findItem(window_->contentItem(), QLatin1String(entry.objectName));
            QVERIFY(item);
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
            QVERIFY(iface);
            QCOMPARE(iface->text(QAccessible::Name), QLatin1String(entry.name));
            QVERIFY(iface->state().checkable);
            QCOMPARE(bool(iface->state().checked), entry.checked);
            QVERIFY(reaches(root, QLatin1String(entry.name)));
        }
    }

    void roleNameAndAction()
    {
        QFETCH(QString, objectName);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QString, action);

        QQuickItem *item = findItem(window_->contentItem(), objectName);
        QVERIFY(item);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
        QVERIFY(iface);
        QCOMPARE(iface->role(), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
        if (action.isEmpty())
            return;
        QAccessibleActionInterface *actions = iface->actionInterface();
        QVERIFY(actions);
        QVERIFY2(actions->actionNames().contains(action),
                 qPrintable(actions->actionNames().join(u',')));
        const int before = window_->property("activations").toInt();
        actions->doAction(action);
        QCOMPARE(window_->property("activations").toInt(), before + 1);
        if (action == QAccessibleActionInterface::toggleAction()) {
            QVERIFY(iface->state().checkable);
            QVERIFY(iface->state().checked);
        }
    }

private:
    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
};

QTEST_MAIN(ControlsAccessibility)

#include "accessibility_test.moc"
