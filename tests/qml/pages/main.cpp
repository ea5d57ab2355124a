// Qt Quick Test runner for the settings and About pages, pushed onto the real root: a
// real settings store in a temporary folder, a system appearance and system locales the
// tests switch, and a web-page opener that records addresses instead of opening them.
#include "app/fonts.h"
#include "app/qml_singletons.h"
#include "l10n/l10n_singleton.h"
#include "platform/plugin_registry.h"
#include "platform/system_appearance.h"
#include "platform/system_locale.h"
#include "providers/general_settings_provider.h"
#include "providers/storage/store.h"

#include <QEventLoop>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QTemporaryDir>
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
    TestSupport(storage::Store &store, FixedSystemAppearance &appearance,
                SwitchableSystemLocales &locales, RecordingUrlLauncher &launcher)
        : store_(store)
        , appearance_(appearance)
        , locales_(locales)
        , launcher_(launcher)
    {
    }

    Q_INVOKABLE void setSystemDark(bool dark) { appearance_.setDark(dark); }
    // Takes effect when the window next resolves its language (a settings change).
    Q_INVOKABLE void setSystemLocales(const QStringList &locales) { locales_.locales = locales; }

    // The raw stored value of a settings key, as QML sees it (undefined for null).
    Q_INVOKABLE QVariant stored(const QString &key) const
    {
        const storage::Value value = store_.box(GeneralSettings::boxName).get(key);
        return std::visit(
            [](const auto &v) -> QVariant {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>)
                    return {};
                else if constexpr (std::is_same_v<T, std::int64_t>)
                    return QVariant::fromValue(qint64(v));
                else
                    return QVariant::fromValue(v);
            },
            value);
    }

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
    storage::Store &store_;
    FixedSystemAppearance &appearance_;
    SwitchableSystemLocales &locales_;
    RecordingUrlLauncher &launcher_;
};

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        loadFonts();
        store_.setDirectory(home_.path() + QStringLiteral("/Kestova"));
        QFuture<storage::Box *> opened = store_.openBox(GeneralSettings::boxName);
        while (!opened.isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        opened.result();
        settings_ = std::make_unique<GeneralSettings>(store_);
        GeneralSettingsForeign::instance = settings_.get();
        SystemAppearance::install(&appearance_);
        L10nSingleton::setSystemLocales(locales_);
        PluginRegistry::instance().setUrlLauncher(launcher_);
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        qmlRegisterSingletonInstance("KestovaTest", 1, 0, "TestSupport", &support_);
    }

private:
    QTemporaryDir home_;
    storage::Store store_;
    std::unique_ptr<GeneralSettings> settings_;
    FixedSystemAppearance appearance_;
    std::shared_ptr<SwitchableSystemLocales> locales_ = std::make_shared<SwitchableSystemLocales>();
    std::shared_ptr<RecordingUrlLauncher> launcher_ = std::make_shared<RecordingUrlLauncher>();
    TestSupport support_ {store_, appearance_, *locales_, *launcher_};
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(pages, Setup)

#include "main.moc"
