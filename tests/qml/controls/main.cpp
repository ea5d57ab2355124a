// View tests of the controls and the date-picker dialog: Qt Quick Test over the
// Kestova QML module, with the embedded fonts and a day filter the tests can set.
#include "support/view_test_setup.h"
#include "time/app_clock.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(KestovaPlugin)

namespace {

class Setup : public QObject {
    Q_OBJECT

    // Today's mark in the date picker comes from the app clock.
    kestova::AppClockOverride today_ {
        kestova::Clock::fixed(kestova::LocalDateTime::fromFields(2024, 3, 15, 10, 30, 0))};

public slots:
    void applicationAvailable() { kestova::testing::prepareViewTest(); }

    void qmlEngineAvailable(QQmlEngine *engine) { kestova::testing::prepareEngine(engine); }
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(controls, Setup)

#include "main.moc"
