// Qt Quick Test runner for the application root: a real settings store in a temporary
// folder, the real portal client talking to a stand-in portal on a private session bus
// (the test runs under dbus-run-session), and the root window itself.
#include "app/fonts.h"
#include "app/qml_singletons.h"
#include "platform/system_appearance.h"
#include "providers/general_settings_provider.h"
#include "providers/storage/store.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QThread>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <cstdio>
#include <cstdlib>

Q_IMPORT_QML_PLUGIN(KestovaPlugin)

namespace {

using namespace kestova;

// What the QML tests drive besides the app: the stand-in portal and the raw store.
class TestSupport : public QObject {
    Q_OBJECT

public:
    explicit TestSupport(storage::Store &store)
        : store_(store)
    {
    }

    // Makes the stand-in portal announce a colour scheme (0 none, 1 dark, 2 light).
    Q_INVOKABLE void setPortalScheme(uint scheme)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/control"),
            QStringLiteral("org.kestova.PortalStandIn"), QStringLiteral("SetColorScheme"));
        call << scheme;
        QDBusConnection::sessionBus().call(call);
    }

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

private:
    storage::Store &store_;
};

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        if (!QDBusConnection::sessionBus().isConnected()) {
            std::fprintf(stderr, "no session bus: run under dbus-run-session\n");
            std::exit(2);
        }
        // The portal starts out preferring dark: the first read must see it.
        portal_.start(QStringLiteral(KESTOVA_PORTAL_STANDIN), {QStringLiteral("1")});
        QDeadlineTimer deadline(10000);
        while (!QDBusConnection::sessionBus().interface()->isServiceRegistered(
            QStringLiteral("org.freedesktop.portal.Desktop"))) {
            if (deadline.hasExpired()) {
                std::fprintf(stderr, "the stand-in portal did not start\n");
                std::exit(2);
            }
            QThread::msleep(20);
        }

        loadFonts();
        store_.setDirectory(home_.path() + QStringLiteral("/Kestova"));
        QFuture<storage::Box *> opened = store_.openBox(GeneralSettings::boxName);
        while (!opened.isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        opened.result();
        settings_ = new GeneralSettings(store_, this);
        GeneralSettingsForeign::instance = settings_;
        appearance_ = new PortalSystemAppearance(QDBusConnection::sessionBus(), this);
        SystemAppearance::install(appearance_);
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        qmlRegisterSingletonInstance("KestovaTest", 1, 0, "TestSupport", &support_);
    }

    void cleanupTestCase()
    {
        portal_.kill();
        portal_.waitForFinished();
    }

private:
    QTemporaryDir home_;
    QProcess portal_;
    storage::Store store_;
    TestSupport support_ {store_};
    GeneralSettings *settings_ = nullptr;
    PortalSystemAppearance *appearance_ = nullptr;
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(app, Setup)

#include "app_qml_test.moc"
