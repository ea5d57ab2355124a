// Qt Quick Test runner for the application root: a real settings store in a temporary
// folder, the real portal client talking to a stand-in portal on a private session bus
// (the test runs under dbus-run-session), and the root window itself.
#include "app/fonts.h"
#include "platform/system_appearance.h"
#include "support/temporary_settings.h"
#include "support/view_test_setup.h"
#include "test_support.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QQmlEngine>
#include <QThread>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <cstdio>
#include <cstdlib>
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
        settings_ = std::make_unique<testing::TemporarySettings>();
        support_ = std::make_unique<TestSupport>(*settings_);
        appearance_ = new PortalSystemAppearance(QDBusConnection::sessionBus(), this);
        appearance_->waitForAnswer();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        testing::prepareEngine(engine,
                               {.settings = &settings_->settings(), .appearance = appearance_});
        provideToQml<TestSupport>(*engine, *support_);
    }

    void cleanupTestCase()
    {
        portal_.kill();
        portal_.waitForFinished();
    }

private:
    QProcess portal_;
    std::unique_ptr<testing::TemporarySettings> settings_;
    std::unique_ptr<TestSupport> support_;
    PortalSystemAppearance *appearance_ = nullptr;
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(app, Setup)

#include "app_qml_test.moc"
