// View tests of the controls and the date-picker dialog: Qt Quick Test over the
// Kestova QML module, with the embedded fonts and a day filter the tests can set.
#include "l10n/l10n.h"
#include "support/view_test_setup.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(KestovaPlugin)

namespace {

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() { kestova::testing::prepareViewTest(); }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // The birth-date field's dialog runs from 1900 to today: 15 March 2024.
        const auto today = kestova::LocalDateTime::fromFields(2024, 3, 15, 10, 30, 0);
        kestova::testing::prepareEngine(
            engine, {.localization = &localization_, .clock = kestova::Clock::fixed(today)});
    }

private:
    kestova::LocalizationContext localization_;
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(controls, Setup)

#include "main.moc"
