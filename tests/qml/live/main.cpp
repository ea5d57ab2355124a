// View tests of the live countdown toggle: Qt Quick Test over the Kestova QML module,
// with the embedded fonts and the English system language.

#include "support/view_test_setup.h"

#include <QQmlEngine>
#include <QStringList>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(KestovaPlugin)

namespace {

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() { kestova::testing::prepareViewTest(); }

    void qmlEngineAvailable(QQmlEngine *engine) { kestova::testing::prepareEngine(engine); }
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(live, Setup)

#include "main.moc"
