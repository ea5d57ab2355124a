// Qt Quick Test runner for the People page on the real root: the saved people over a
// store in a temporary folder (its box opened before the first test, as start-up opens
// it after the first frame), English as the system's language, a clock the tests pin,
// so every next-birthday text is known, and a zone west of UTC, where a date that passes
// through UTC on its way between C++ and QML shows up as the day before.
#include "models/people.h"
#include "platform/system_appearance.h"
#include "support/temporary_settings.h"
#include "support/view_test_setup.h"
#include "time/app_clock.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QStringList>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <cstdlib>
#include <ctime>
#include <memory>

Q_IMPORT_QML_PLUGIN(KestovaPlugin)

namespace {

using namespace kestova;

class TestSupport : public QObject {
    Q_OBJECT

public:
    explicit TestSupport(People &people)
        : people_(people)
    {
    }

    // From now on every reading of the views' clock is this local noon.
    Q_INVOKABLE void pinDay(int year, int month, int day)
    {
        clock_.set(Clock::fixed(LocalDateTime::fromFields(year, month, day, 12, 0, 0)));
        people_.refresh();
    }

    // Everyone removed for good, and no search: each test starts from an empty book.
    Q_INVOKABLE void clearPeople()
    {
        people_.setFilter(QString());
        QStringList ids;
        for (const BirthdayRow &row : people_.model()->rows())
            ids.append(row.person.id);
        for (const QString &id : ids)
            people_.remove(id);
        people_.dismissRemoved();
    }

private:
    People &people_;
    AppClockOverride clock_ {Clock()};
};

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        ::setenv("TZ", "America/New_York", 1);
        ::tzset();
        testing::prepareViewTest();
        settings_ = std::make_unique<testing::TemporarySettings>();
        People &people = settings_->people();
        people.open();
        while (people.status() == People::Status::Loading)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        support_ = std::make_unique<TestSupport>(people);
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        testing::prepareEngine(engine,
                               {.settings = &settings_->settings(),
                                .appearance = &appearance_,
                                .people = &settings_->people()});
        qmlRegisterSingletonInstance("KestovaTest", 1, 0, "TestSupport", support_.get());
    }

private:
    std::unique_ptr<testing::TemporarySettings> settings_;
    FixedSystemAppearance appearance_;
    std::unique_ptr<TestSupport> support_;
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(people, Setup)

#include "main.moc"
