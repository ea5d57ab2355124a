// The desktop's light or dark through a stand-in portal on a private session bus: the
// read is sent at once and waited for only briefly; a portal that answers within the
// wait decides the first frame, and one that answers later still changes it.
#include "platform/system_appearance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using kestova::PortalSystemAppearance;

class SystemAppearanceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
    }

    void firstReadDecidesOrFollows_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("darkAfterWait");
        QTest::newRow("answered at once") << 0 << true;
        QTest::newRow("answered after the first frame")
            << PortalSystemAppearance::answerLimitMs + 700 << false;
    }

    void firstReadDecidesOrFollows()
    {
        QFETCH(int, delayMs);
        QFETCH(bool, darkAfterWait);
        QProcess portal;
        portal.start(QStringLiteral(KESTOVA_PORTAL_STANDIN),
                     {QStringLiteral("1"), QString::number(delayMs)});
        const QDeadlineTimer started(10000);
        while (!QDBusConnection::sessionBus().interface()->isServiceRegistered(
            QStringLiteral("org.freedesktop.portal.Desktop"))) {
            QVERIFY2(!started.hasExpired(), "the stand-in portal did not start");
            QThread::msleep(20);
        }

        PortalSystemAppearance appearance;
        QSignalSpy changes(&appearance, &PortalSystemAppearance::darkChanged);
        QCOMPARE(appearance.dark(), false); // the offscreen palette is light
        appearance.waitForAnswer();
        QCOMPARE(appearance.dark(), darkAfterWait);
        QCOMPARE(appearance.portalScheme(), darkAfterWait ? 1 : -1);
        // The late answer arrives through the event loop and turns the theme.
        QTRY_COMPARE_WITH_TIMEOUT(appearance.dark(), true, 5000);
        QCOMPARE(appearance.portalScheme(), 1);
        QCOMPARE(changes.count(), 1);

        portal.kill();
        portal.waitForFinished();
        const QDeadlineTimer gone(10000);
        while (QDBusConnection::sessionBus().interface()->isServiceRegistered(
            QStringLiteral("org.freedesktop.portal.Desktop"))) {
            QVERIFY2(!gone.hasExpired(), "the stand-in portal did not go");
            QThread::msleep(20);
        }
    }

    // Nobody on the bus owns the portal's name: the wait ends with the error at once,
    // and the palette decides.
    void noPortalLeavesThePalette()
    {
        PortalSystemAppearance appearance;
        appearance.waitForAnswer();
        QCOMPARE(appearance.portalScheme(), -1);
        QCOMPARE(appearance.dark(), false);
    }
};

QTEST_MAIN(SystemAppearanceTest)

#include "system_appearance_test.moc"
