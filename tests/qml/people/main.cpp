// Qt Quick Test runner for the People service as the views reach it: the saved people in
// a temporary store, the clock pinned to noon of 17 December 2026, English texts.
#include "l10n/l10n.h"
#include "support/temporary_settings.h"
#include "support/view_test_setup.h"
#include "time/clock.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(KestovaPlugin)

namespace {

using namespace kestova;

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        testing::prepareViewTest();
        // The root is not loaded here: it would set the language it resolves.
        settings_ = std::make_unique<testing::TemporarySettings>(
            Clock::fixed(LocalDateTime::fromFields(2026, 12, 17, 12)));
        settings_->localization().setLocale(QLocale(QStringLiteral("en")));
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        testing::prepareEngine(
            engine, {.settings = &settings_->settings(), .people = &settings_->people()});
    }

private:
    std::unique_ptr<testing::TemporarySettings> settings_;
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(people, Setup)

#include "main.moc"
