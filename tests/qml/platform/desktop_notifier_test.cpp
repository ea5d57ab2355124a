// Reminders through a stand-in notification service on a private session bus: what the
// Notify call carries, "Open" matched to its person by the notification's id, and a bus
// without the service (one line, however many reminders fail, and false for each).
#include "reminders/desktop_notifier.h"

#include "../../unit/support/captured_log.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using kestova::DesktopNotifier;
using kestova::ReminderNotification;

namespace {

const QString serviceName = QStringLiteral("org.freedesktop.Notifications");

bool serviceRegistered()
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(serviceName);
}

ReminderNotification reminder(const QString &personId, const QString &name)
{
    return {.personId = personId,
            .title = name + QStringLiteral("’s birthday is today"),
            .body = name + QStringLiteral(" turns 31.\nWednesday, June 10"),
            .openAction = QStringLiteral("Open")};
}

} // namespace

class DesktopNotifierTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
        QVERIFY(dir_.isValid());
    }

    void showsAndOpensThePersonOfTheNotificationClicked()
    {
        const QString record = dir_.filePath(QStringLiteral("record.txt"));
        QProcess standin;
        standin.start(QStringLiteral(KESTOVA_NOTIFICATION_STANDIN),
                      {record, dir_.filePath(QStringLiteral("ready"))});
        const QDeadlineTimer started(10000);
        while (!serviceRegistered()) {
            QVERIFY2(!started.hasExpired(), "the stand-in service did not start");
            QThread::msleep(20);
        }

        DesktopNotifier notifier;
        QSignalSpy opened(&notifier, &DesktopNotifier::openRequested);
        QVERIFY(notifier.notify(reminder(QStringLiteral("sara-id"), QStringLiteral("Sara"))));
        QVERIFY(notifier.notify(reminder(QStringLiteral("omar-id"), QStringLiteral("Omar"))));

        QFile file(record);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines
            = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0],
                 QStringLiteral("Kestova\torg.kestova.Kestova\tSara’s birthday is today\t"
                                "Sara turns 31.\\nWednesday, June 10\tdefault|Open\t"
                                "org.kestova.Kestova"));

        // The stand-in numbers its notifications from 1: the second is Omar's.
        const auto invoke = [](uint id) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                serviceName, QStringLiteral("/control"),
                QStringLiteral("org.kestova.NotificationStandIn"), QStringLiteral("Invoke"));
            call << id;
            QDBusConnection::sessionBus().call(call);
        };
        invoke(2);
        QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, 5000);
        QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("omar-id"));
        // Another program's notification is none of ours.
        invoke(99);
        invoke(1);
        QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 2, 5000);
        QCOMPARE(opened.at(1).at(0).toString(), QStringLiteral("sara-id"));

        standin.kill();
        standin.waitForFinished();
        QTRY_VERIFY_WITH_TIMEOUT(!serviceRegistered(), 5000);
    }

    void withoutTheServiceSaysSoOnceAndShowsNothing()
    {
        QVERIFY(!serviceRegistered());
        const kestova::testing::CapturedLog log("kestova.reminders");
        DesktopNotifier notifier;
        QVERIFY(!notifier.notify(reminder(QStringLiteral("sara-id"), QStringLiteral("Sara"))));
        QVERIFY(!notifier.notify(reminder(QStringLiteral("omar-id"), QStringLiteral("Omar"))));
        const QString text = QString::fromStdString(log.text());
        QCOMPARE(text.count(u'\n'), 1);
        QVERIFY2(text.contains(QStringLiteral("no notification service")), qPrintable(text));
    }

private:
    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(DesktopNotifierTest)
#include "desktop_notifier_test.moc"
