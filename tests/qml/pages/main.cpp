// Qt Quick Test runner for the settings and About pages, pushed onto the real root: a
// real settings store in a temporary folder, a system appearance and system locales the
// tests switch, and a web-page opener that records addresses instead of opening them.
#include "platform/system_appearance.h"
#include "platform/system_locale.h"
#include "platform/url_launcher.h"
#include "support/temporary_settings.h"
#include "support/view_test_setup.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(KestovaPlugin)

namespace {

using namespace kestova;

// The system's preferred locales, as a test sets them.
class SwitchableSystemLocales final : public SystemLocales {
public:
    QStringList preferredLocales() const override { return locales; }
    QStringList locales {QStringLiteral("en-US")};
};

class TestSupport : public QObject {
    Q_OBJECT

public:
    TestSupport(testing::TemporarySettings &settings, FixedSystemAppearance &appearance,
                SwitchableSystemLocales &locales, RecordingUrlLauncher &launcher)
        : settings_(settings)
        , appearance_(appearance)
        , locales_(locales)
        , launcher_(launcher)
    {
    }

    Q_INVOKABLE void setSystemDark(bool dark) { appearance_.setDark(dark); }
    // Takes effect when the window next resolves its language (a settings change).
    Q_INVOKABLE void setSystemLocales(const QStringList &locales) { locales_.locales = locales; }
    // What the desktop does after its languages changed: Qt sends the application a
    // locale change.
    Q_INVOKABLE void announceLocaleChange()
    {
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }
    // Writes a raw language code into the store, as an older or edited file may hold it.
    Q_INVOKABLE void storeLanguageCode(const QString &code)
    {
        // The store completes its writes through the event loop, as start-up waits.
        QFuture<void> written = settings_.store()
                                    .box(GeneralSettings::boxName)
                                    .put(GeneralSettings::languageCodeKey, code);
        while (!written.isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    // The raw stored value of a settings key, as QML sees it (undefined for null).
    Q_INVOKABLE QVariant stored(const QString &key) const { return settings_.stored(key); }

    // Every address handed to the opener since the last clearOpened().
    Q_INVOKABLE QStringList opened() const
    {
        QStringList urls;
        for (const QUrl &url : launcher_.opened)
            urls.append(url.toString());
        return urls;
    }
    Q_INVOKABLE void clearOpened() { launcher_.opened.clear(); }

private:
    testing::TemporarySettings &settings_;
    FixedSystemAppearance &appearance_;
    SwitchableSystemLocales &locales_;
    RecordingUrlLauncher &launcher_;
};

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
                                .systemLocales = locales_,
                                .urlLauncher = launcher_});
        qmlRegisterSingletonInstance("KestovaTest", 1, 0, "TestSupport", support_.get());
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
