// Qt Quick Test runner for the settings and About pages, pushed onto the real root: a
// real settings store in a temporary folder, a system appearance and system locales the
// tests switch, and a web-page opener that records addresses instead of opening them.
#include "support/view_test_setup.h"
#include "test_support.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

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
        testing::prepareViewTest();
        settings_ = std::make_unique<testing::TemporarySettings>();
        support_ = std::make_unique<TestSupport>(*settings_, appearance_, *locales_, *launcher_);
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        testing::prepareEngine(engine,
                               {.settings = &settings_->settings(),
                                .appearance = &appearance_,
                                .reminders = &settings_->reminders(),
                                .systemLocales = locales_,
                                .urlLauncher = launcher_});
        provideToQml<TestSupport>(*engine, *support_);
    }

private:
    std::unique_ptr<testing::TemporarySettings> settings_;
    FixedSystemAppearance appearance_;
    std::shared_ptr<SwitchableSystemLocales> locales_ = std::make_shared<SwitchableSystemLocales>();
    std::shared_ptr<RecordingUrlLauncher> launcher_ = std::make_shared<RecordingUrlLauncher>();
    std::unique_ptr<TestSupport> support_;
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(pages, Setup)

#include "main.moc"
