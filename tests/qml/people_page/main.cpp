// Qt Quick Test runner for the People page on the real root: the saved people over a
// store in a temporary folder (its box opened before the first test, as start-up opens
// it after the first frame), English as the system's language, a clock the tests pin,
// so every next-birthday text is known, and a zone west of UTC, where a date that passes
// through UTC on its way between C++ and QML shows up as the day before. Every engine's
// network access records what the views ask for and sends nothing.
#include "models/people.h"
#include "platform/system_appearance.h"
#include "support/temporary_settings.h"
#include "support/view_test_setup.h"
#include "test_support.h"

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
using namespace kestova::testing;

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        ::setenv("TZ", "America/New_York", 1);
        ::tzset();
        testing::prepareViewTest();
        settings_
            = std::make_unique<testing::TemporarySettings>(Clock([this] { return clock_.now(); }));
        People &people = settings_->people();
        people.open();
        while (people.status() == People::Status::Loading)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        support_ = std::make_unique<TestSupport>(people, clock_, network_);
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        testing::prepareEngine(engine,
                               {.settings = &settings_->settings(),
                                .appearance = &appearance_,
                                .people = &settings_->people(),
                                .peopleFiles = &settings_->peopleFiles(),
                                .reminders = &settings_->reminders(),
                                .clock = support_->viewClock()});
        engine->setNetworkAccessManagerFactory(&network_);
        provideToQml<TestSupport>(*engine, *support_);
    }

private:
    // Declared first: the engines' managers use it until the run ends.
    RecordingNetworkAccess network_;
    // What the saved people read "now" from: the system's until a test pins a day.
    Clock clock_;
    std::unique_ptr<testing::TemporarySettings> settings_;
    FixedSystemAppearance appearance_;
    std::unique_ptr<TestSupport> support_;
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(people, Setup)

#include "main.moc"
