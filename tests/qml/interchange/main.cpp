// View tests of the import preview: Qt Quick Test over the Kestova QML module.

#include "support/view_test_setup.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(KestovaPlugin)

namespace {

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() { kestova::testing::prepareViewTest(); }

    void qmlEngineAvailable(QQmlEngine *engine) { kestova::testing::prepareEngine(engine); }
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(interchange, Setup)

#include "main.moc"
