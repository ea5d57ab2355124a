// Reminders through a stand-in notification service on a private session bus: what the
// Notify call carries, "Open" matched to its person by the notification's id, the wait
// for each notification offering "Open" to be closed or opened, no "Open" from a service
// without actions, and a bus without the service (one line, however many reminders
// fail, and false for each); a batch sent together keeps its order and its ids; a body
// escaped for a service that reads markup and plain for one that does not; and a service
// that never answers, which the caller never waits for.
#include "reminders/desktop_notifier.h"

#include "../../unit/support/captured_log.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <optional>

using kestova::DesktopNotifier;
using kestova::ReminderNotification;

namespace {

const QString serviceName = QStringLiteral("org.freedesktop.Notifications");

bool serviceRegistered()
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(serviceName);
}

// Tells the stand-in to act as the user would on notification `id`.
void control(const QString &method, uint id)
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(serviceName, QStringLiteral("/control"),
                                         QStringLiteral("org.kestova.NotificationStandIn"), method);
    call << id;
    QDBusConnection::sessionBus().call(call);
}

ReminderNotification reminder(const QString &personId, const QString &name)
{
    return {.personId = personId,
            .title = name + QStringLiteral("’s birthday is today"),
            .body = name + QStringLiteral(" turns 31.\nWednesday, June 10"),
            .openAction = QStringLiteral("Open")};
}

const QString shown = QStringLiteral("shown");
const QString notShown = QStringLiteral("not shown");

// What the notifier answers for `notification`, with the event loop turning meanwhile:
// "shown", "not shown", or "no answer" when none came in ten seconds.
QString answerOf(DesktopNotifier &notifier, const ReminderNotification &notification)
{
    std::optional<bool> answer;
    notifier.notify(notification, nullptr, [&answer](bool wasShown) { answer = wasShown; });
    const QDeadlineTimer deadline(10000);
    while (!answer && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return answer ? (*answer ? shown : notShown) : QStringLiteral("no answer");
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
        QCOMPARE(answerOf(notifier, reminder(QStringLiteral("sara-id"), QStringLiteral("Sara"))),
                 shown);
        QCOMPARE(answerOf(notifier, reminder(QStringLiteral("omar-id"), QStringLiteral("Omar"))),
                 shown);

        const QStringList lines = recordedLines(record);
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

    void waitsUntilEachNotificationIsClosedOrOpened()
    {
        QProcess standin;
        QVERIFY(startStandIn(standin, {}));
        DesktopNotifier notifier;
        QSignalSpy opened(&notifier, &DesktopNotifier::openRequested);
        QSignalSpy answered(&notifier, &DesktopNotifier::answered);
        QVERIFY(!notifier.awaitingAnswers());
        QCOMPARE(answerOf(notifier, reminder(QStringLiteral("sara-id"), QStringLiteral("Sara"))),
                 shown);
        QCOMPARE(answerOf(notifier, reminder(QStringLiteral("omar-id"), QStringLiteral("Omar"))),
                 shown);
        QVERIFY(notifier.awaitingAnswers());
        // Sara's is dismissed: a later click on it (a service that still sends one) opens
        // nothing. Omar's is opened, and with that none is left. The stand-in's signals
        // arrive in order, so Omar's opening comes after the rest was seen.
        control(QStringLiteral("Close"), 1);
        control(QStringLiteral("Invoke"), 1);
        control(QStringLiteral("Invoke"), 2);
        QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, 5000);
        QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("omar-id"));
        QCOMPARE(answered.count(), 1);
        QVERIFY(!notifier.awaitingAnswers());
        // A close after the opening changes nothing.
        control(QStringLiteral("Close"), 2);
        QTest::qWait(200);
        QCOMPARE(answered.count(), 1);
        stopStandIn(standin);
    }

    // The reminder run sends its reminders together, after reaching the bus ahead: each
    // id the service answers must still lead to its own person.
    void aBatchIsShownInOrderAndEachOpensItsPerson()
    {
        QProcess standin;
        QVERIFY(startStandIn(standin, {}));
        DesktopNotifier notifier;
        QSignalSpy opened(&notifier, &DesktopNotifier::openRequested);
        QSignalSpy answered(&notifier, &DesktopNotifier::answered);
        notifier.connectAhead();
        const std::vector<bool> shown
            = notifier.notifyAll({reminder(QStringLiteral("sara-id"), QStringLiteral("Sara")),
                                  reminder(QStringLiteral("omar-id"), QStringLiteral("Omar")),
                                  reminder(QStringLiteral("lina-id"), QStringLiteral("Lina"))});
        QCOMPARE(shown, std::vector<bool>({true, true, true}));
        const QStringList lines = recordedLines(record());
        QCOMPARE(lines.size(), 3);
        for (const auto &[line, name] :
             {std::pair(0, u"Sara"), std::pair(1, u"Omar"), std::pair(2, u"Lina")}) {
            QVERIFY2(lines[line].contains(QStringLiteral("\t%1’s birthday").arg(name)),
                     qPrintable(lines[line]));
            QVERIFY2(lines[line].contains(QStringLiteral("default|Open")), qPrintable(lines[line]));
        }
        control(QStringLiteral("Invoke"), 3);
        control(QStringLiteral("Close"), 1);
        control(QStringLiteral("Invoke"), 2);
        QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, 5000);
        QCOMPARE(opened.count(), 2);
        QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("lina-id"));
        QCOMPARE(opened.at(1).at(0).toString(), QStringLiteral("omar-id"));
        stopStandIn(standin);
    }

    void aServiceWithoutActionsIsOfferedNoOpen()
    {
        QProcess standin;
        QVERIFY(startStandIn(standin, {QStringLiteral("--no-actions")}));
        DesktopNotifier notifier;
        QCOMPARE(answerOf(notifier, reminder(QStringLiteral("sara-id"), QStringLiteral("Sara"))),
                 shown);
        QVERIFY(!notifier.awaitingAnswers());
        const QStringList lines = recordedLines(record());
        QCOMPARE(lines.size(), 1);
        const QStringList fields = lines[0].split(u'\t');
        QCOMPARE(fields.size(), 6);
        QCOMPARE(fields[2], QStringLiteral("Sara’s birthday is today"));
        QCOMPARE(fields[4], QString());
        stopStandIn(standin);
    }

    void withoutTheServiceEachNotifierSaysSoOnceAndShowsNothing()
    {
        QVERIFY(!serviceRegistered());
        const kestova::testing::CapturedLog log("kestova.reminders");
        DesktopNotifier notifier;
        QCOMPARE(answerOf(notifier, reminder(QStringLiteral("sara-id"), QStringLiteral("Sara"))),
                 notShown);
        QCOMPARE(answerOf(notifier, reminder(QStringLiteral("omar-id"), QStringLiteral("Omar"))),
                 notShown);
        DesktopNotifier ahead;
        ahead.connectAhead();
        QCOMPARE(ahead.notifyAll({reminder(QStringLiteral("lina-id"), QStringLiteral("Lina")),
                                  reminder(QStringLiteral("omar-id"), QStringLiteral("Omar"))}),
                 std::vector<bool>({false, false}));
        const QString text = QString::fromStdString(log.text());
        QCOMPARE(text.count(u'\n'), 2);
        QVERIFY2(text.contains(QStringLiteral("no notification service")), qPrintable(text));
    }

    // A name that is markup: a service that reads bodies as markup must show it as
    // typed, never as a link; one that reads plain text gets it as it is. The summary is
    // plain text for every service. Both ways of sending: the running app's and the
    // reminder run's batch.
    void aBodyIsEscapedOnlyWhereTheServiceReadsMarkup_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("batch");
        QTest::addColumn<QString>("body");
        const QString escaped = QStringLiteral(
            "&lt;a href=\"https://evil.example/\"&gt;click me&lt;/a&gt; &amp; co turns 31.\\n"
            "Wednesday, June 10");
        const QString plain = QStringLiteral(
            "<a href=\"https://evil.example/\">click me</a> & co turns 31.\\nWednesday, June 10");
        QTest::newRow("markup") << QStringList {QStringLiteral("--markup")} << false << escaped;
        QTest::newRow("markup, batch")
            << QStringList {QStringLiteral("--markup")} << true << escaped;
        QTest::newRow("markup, no actions")
            << QStringList {QStringLiteral("--markup"), QStringLiteral("--no-actions")} << false
            << escaped;
        QTest::newRow("plain") << QStringList() << false << plain;
        QTest::newRow("plain, batch") << QStringList() << true << plain;
    }
    void aBodyIsEscapedOnlyWhereTheServiceReadsMarkup()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, batch);
        QFETCH(QString, body);
        QProcess standin;
        QVERIFY(startStandIn(standin, options));
        const QString name = QStringLiteral("<a href=\"https://evil.example/\">click me</a> & co");
        DesktopNotifier notifier;
        if (batch) {
            notifier.connectAhead();
            QCOMPARE(notifier.notifyAll({reminder(QStringLiteral("sara-id"), name)}),
                     std::vector<bool> {true});
        } else {
            QCOMPARE(answerOf(notifier, reminder(QStringLiteral("sara-id"), name)), shown);
        }
        const QStringList lines = recordedLines(record());
        QCOMPARE(lines.size(), 1);
        const QStringList fields = lines[0].split(u'\t');
        QCOMPARE(fields.size(), 6);
        QCOMPARE(fields[2], name + QStringLiteral("’s birthday is today"));
        QCOMPARE(fields[3], body);
        stopStandIn(standin);
    }

    // The service's name taken by a program that reads bodies otherwise: its
    // capabilities are asked before the next reminder, not taken from the one before.
    void anotherServiceIsAskedItsOwnCapabilities()
    {
        const QString name = QStringLiteral("<b>Sara</b>");
        QDBusServiceWatcher watcher(serviceName, QDBusConnection::sessionBus());
        QSignalSpy ownerChanged(&watcher, &QDBusServiceWatcher::serviceOwnerChanged);
        QProcess plainService;
        QVERIFY(startStandIn(plainService, {}));
        DesktopNotifier notifier;
        QCOMPARE(answerOf(notifier, reminder(QStringLiteral("sara-id"), name)), shown);
        QVERIFY(recordedLines(record()).value(0).contains(QStringLiteral("\t<b>Sara</b> turns")));
        ownerChanged.clear();
        stopStandIn(plainService);
        // The notifier hears of the change in the same turn of the event loop as this.
        QTRY_VERIFY_WITH_TIMEOUT(!ownerChanged.isEmpty(), 5000);

        QProcess markupService;
        QVERIFY(startStandIn(markupService, {QStringLiteral("--markup")}));
        QCOMPARE(answerOf(notifier, reminder(QStringLiteral("sara-id"), name)), shown);
        const QStringList lines = recordedLines(record());
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(QStringLiteral("\t&lt;b&gt;Sara&lt;/b&gt; turns")),
                 qPrintable(lines[0]));
        stopStandIn(markupService);
    }

    // A service that owns the name and never answers: notify() returns at once, the
    // event loop goes on turning, and each reminder is answered "not shown" by the
    // timeout, with one line; the capabilities are asked once for both, nothing is sent
    // before they are known, and no answer goes to a context that is gone. The reminder run's batch
    // gives up at the timeout as well.
    void aServiceThatNeverAnswersIsNeverWaitedFor()
    {
        QProcess standin;
        QVERIFY(startStandIn(standin, {QStringLiteral("--silent")}));
        const kestova::testing::CapturedLog log("kestova.reminders");
        // Long enough that the event loop's next turn surely comes first.
        DesktopNotifier notifier(std::chrono::seconds(2));
        std::vector<bool> answers;
        bool turned = false;
        QTimer::singleShot(0, [&turned] { turned = true; });
        notifier.notify(reminder(QStringLiteral("sara-id"), QStringLiteral("Sara")), nullptr,
                        [&answers](bool wasShown) { answers.push_back(wasShown); });
        auto gone = std::make_unique<QObject>();
        bool answeredTheGone = false;
        notifier.notify(reminder(QStringLiteral("omar-id"), QStringLiteral("Omar")), gone.get(),
                        [&answeredTheGone](bool) { answeredTheGone = true; });
        gone.reset();
        QVERIFY(answers.empty());
        QTRY_VERIFY_WITH_TIMEOUT(turned, 5000);
        QVERIFY(answers.empty());
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), std::size_t(1), 10000);
        QCOMPARE(answers, std::vector<bool> {false});
        QVERIFY(!answeredTheGone);
        // Asked once for both, and no Notify sent.
        QCOMPARE(recordedLines(record()), QStringList {QStringLiteral("GetCapabilities")});

        DesktopNotifier run(std::chrono::milliseconds(300));
        run.connectAhead();
        QCOMPARE(run.notifyAll({reminder(QStringLiteral("lina-id"), QStringLiteral("Lina"))}),
                 std::vector<bool> {false});
        const QString text = QString::fromStdString(log.text());
        QCOMPARE(text.count(u'\n'), 2);
        QVERIFY2(text.contains(QStringLiteral("no notification service answers")),
                 qPrintable(text));
        stopStandIn(standin);
    }

private:
    QString record() const { return dir_.filePath(QStringLiteral("record.txt")); }

    // The Notify calls the stand-in recorded, a line each; none when it wrote nothing.
    static QStringList recordedLines(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // A stand-in with a fresh record, once it owns the service's name.
    bool startStandIn(QProcess &standin, const QStringList &options)
    {
        QFile::remove(record());
        standin.start(QStringLiteral(KESTOVA_NOTIFICATION_STANDIN),
                      QStringList {record(), dir_.filePath(QStringLiteral("ready"))} + options);
        const QDeadlineTimer started(10000);
        while (!serviceRegistered()) {
            if (started.hasExpired())
                return false;
            QThread::msleep(20);
        }
        return true;
    }
    static void stopStandIn(QProcess &standin)
    {
        standin.kill();
        standin.waitForFinished();
        QTRY_VERIFY_WITH_TIMEOUT(!serviceRegistered(), 5000);
    }

    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(DesktopNotifierTest)
#include "desktop_notifier_test.moc"
