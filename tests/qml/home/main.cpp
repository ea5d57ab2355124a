// View tests of the home page: Qt Quick Test over the Kestova QML module in a zone with
// summer time, English as the system's language, and a clock the tests pin. The pages
// the home page opens read the settings model, which runs over a store in a temporary
// folder.
#include "platform/system_appearance.h"
#include "support/temporary_settings.h"
#include "support/view_test_setup.h"
#include "test_clock.h"

#include <QQmlEngine>
#include <QStringList>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

Q_IMPORT_QML_PLUGIN(KestovaPlugin)

namespace {

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        // A zone whose midnights lie at neither 0 nor a whole day from UTC's, so a date
        // that passes through UTC on its way shows up as the wrong day.
        ::setenv("TZ", "America/New_York", 1);
        ::tzset();
        kestova::testing::prepareViewTest();
        settings_ = std::make_unique<kestova::testing::TemporarySettings>();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        kestova::testing::prepareEngine(engine,
                                        {.settings = &settings_->settings(),
                                         .appearance = &appearance_,
                                         .reminders = &settings_->reminders(),
                                         .clock = clock_.viewClock()});
        kestova::provideToQml<kestova::testing::TestClock>(*engine, clock_);
    }

private:
    // The system's clock until a test pins it.
    kestova::testing::TestClock clock_ {kestova::Clock()};
    std::unique_ptr<kestova::testing::TemporarySettings> settings_;
    kestova::FixedSystemAppearance appearance_;
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(home, Setup)

#include "main.moc"
