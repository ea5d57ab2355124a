// Qt Quick Test runner for the reminders in the running app: the saved people and the
// reminders in a temporary store, put together as start-up does, with a notification
// service that records, the login entry in the temporary folder and the clock pinned
// to noon of 17 December 2026.
#include "app/app_reminders.h"
#include "platform/system_appearance.h"
#include "support/temporary_settings.h"
#include "support/view_test_setup.h"
#include "test_support.h"
#include "time/clock.h"

#include <QDir>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(KestovaPlugin)

namespace {

using namespace kestova;

const LocalDateTime noon = LocalDateTime::fromFields(2026, 12, 17, 12);

class NoTimer final : public WakeTimer {
public:
    void wakeAfter(std::chrono::milliseconds, QObject *, std::function<void()>) override { }
};

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        testing::prepareViewTest();
        settings_ = std::make_unique<testing::TemporarySettings>(Clock::fixed(noon));
        // English until a root resolves the language (the first test loads none).
        settings_->localization().setLocale(QLocale(QStringLiteral("en")));
        reminders_ = makeAppReminders(
            settings_->store(), settings_->people(), settings_->localization(), &notifier_, &timer_,
            AutostartEntry(QDir(settings_->store().directory())
                               .filePath(QStringLiteral("autostart/") + AutostartEntry::fileName)),
            {.clock = Clock::fixed(noon)});
        support_ = std::make_unique<testing::TestSupport>(*reminders_, notifier_);
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        testing::prepareEngine(engine,
                               {.settings = &settings_->settings(),
                                .appearance = &appearance_,
                                .people = &settings_->people(),
                                .reminders = reminders_.get(),
                                .localization = &settings_->localization(),
                                .clock = Clock::fixed(noon)});
        provideToQml<testing::TestSupport>(*engine, *support_);
    }

private:
    std::unique_ptr<testing::TemporarySettings> settings_;
    FixedSystemAppearance appearance_;
    testing::RecordingNotifier notifier_;
    NoTimer timer_;
    std::unique_ptr<Reminders> reminders_;
    std::unique_ptr<testing::TestSupport> support_;
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(reminders, Setup)

#include "main.moc"
