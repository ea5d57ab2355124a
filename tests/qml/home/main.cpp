// View tests of the home page: Qt Quick Test over the Kestova QML module in a zone with
// summer time, English as the system's language, and a clock the tests pin. The pages
// the home page opens read the settings model, which runs over a store in a temporary
// folder.
#include "platform/system_appearance.h"
#include "support/temporary_settings.h"
#include "support/view_test_setup.h"
#include "time/app_clock.h"

#include <QElapsedTimer>
#include <QQmlEngine>
#include <QStringList>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>

Q_IMPORT_QML_PLUGIN(KestovaPlugin)

namespace {

// What the QML tests drive besides the views: the clock.
class TestClock : public QObject {
    Q_OBJECT

public:
    // From now on every reading is this local date-time (month 1..12).
    Q_INVOKABLE void pin(int year, int month, int day, int hour, int minute, int second)
    {
        clock_.set(kestova::Clock::fixed(
            kestova::LocalDateTime::fromFields(year, month, day, hour, minute, second)));
    }

    // From now on the clock starts at this local date-time and runs with real time.
    Q_INVOKABLE void run(int year, int month, int day, int hour, int minute, int second)
    {
        const std::int64_t start
            = kestova::LocalDateTime::fromFields(year, month, day, hour, minute, second)
                  .microsecondsSinceEpoch();
        auto elapsed = std::make_shared<QElapsedTimer>();
        elapsed->start();
        clock_.set(kestova::Clock([start, elapsed] {
            return kestova::LocalDateTime::fromMicrosecondsSinceEpoch(
                start + elapsed->nsecsElapsed() / 1000);
        }));
    }

private:
    // The views' clock while the tests run; the system's until a test pins it.
    kestova::AppClockOverride clock_ {kestova::Clock()};
};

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
        kestova::testing::prepareEngine(
            engine, {.settings = &settings_->settings(), .appearance = &appearance_});
        qmlRegisterSingletonInstance("KestovaTest", 1, 0, "TestClock", &clock_);
    }

private:
    TestClock clock_;
    std::unique_ptr<kestova::testing::TemporarySettings> settings_;
    kestova::FixedSystemAppearance appearance_;
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(home, Setup)

#include "main.moc"
