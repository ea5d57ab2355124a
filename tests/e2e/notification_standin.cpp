// A stand-in for the desktop's notification service on a private session bus: it takes
// every Notify, writes it as one line to the record file and answers with a new id; a
// test calls Invoke(id) on /control to have it emit ActionInvoked(id, "default") as a
// click on the notification would, Close(id) or CloseAll() to have it emit
// NotificationClosed(id, 2) as a dismissal would (CloseAll: for each not closed yet). It
// writes READY_FILE once it owns its name. With --no-actions it lists only "body" among
// its capabilities, as a service that shows no buttons.
// Usage: notification_standin RECORD_FILE READY_FILE [--no-actions]
// A line: app name, icon, title, body (line breaks as \n), actions joined by "|" and the
// desktop-entry hint, separated by tabs.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

#include <cstdio>

namespace {

const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");

class Notifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    Notifications(const QString &recordPath, bool actions)
        : record_(recordPath)
        , actions_(actions)
    {
    }

    bool openRecord() { return record_.open(QIODevice::WriteOnly | QIODevice::Append); }

public slots:
    uint Notify(const QString &appName, uint, const QString &icon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int)
    {
        const QStringList fields {appName,
                                  icon,
                                  summary,
                                  QString(body).replace(u'\n', QStringLiteral("\\n")),
                                  actions.join(u'|'),
                                  hints.value(QStringLiteral("desktop-entry")).toString()};
        record_.write(fields.join(u'\t').toUtf8() + '\n');
        record_.flush();
        open_.insert(++lastId_);
        return lastId_;
    }
    QStringList GetCapabilities()
    {
        if (!actions_)
            return {QStringLiteral("body")};
        return {QStringLiteral("actions"), QStringLiteral("body")};
    }

public:
    void invoke(uint id)
    {
        QDBusMessage signal
            = QDBusMessage::createSignal(path, interface, QStringLiteral("ActionInvoked"));
        signal << id << QStringLiteral("default");
        QDBusConnection::sessionBus().send(signal);
    }
    void close(uint id)
    {
        open_.remove(id);
        QDBusMessage signal
            = QDBusMessage::createSignal(path, interface, QStringLiteral("NotificationClosed"));
        signal << id << uint(2);
        QDBusConnection::sessionBus().send(signal);
    }
    void closeAll()
    {
        const QSet<uint> open = open_;
        for (const uint id : open)
            close(id);
    }

private:
    QFile record_;
    bool actions_;
    uint lastId_ = 0;
    QSet<uint> open_;
};

class Control : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kestova.NotificationStandIn")

public:
    explicit Control(Notifications &notifications)
        : notifications_(notifications)
    {
    }

public slots:
    void Invoke(uint id) { notifications_.invoke(id); }
    void Close(uint id) { notifications_.close(id); }
    void CloseAll() { notifications_.closeAll(); }

private:
    Notifications &notifications_;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool noActions = argc == 4 && qstrcmp(argv[3], "--no-actions") == 0;
    if (argc != 3 && !noActions) {
        std::fprintf(stderr, "usage: notification_standin RECORD_FILE READY_FILE [--no-actions]\n");
        return 2;
    }
    Notifications notifications(QString::fromLocal8Bit(argv[1]), !noActions);
    Control control(notifications);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!notifications.openRecord()
        || !bus.registerObject(path, &notifications, QDBusConnection::ExportAllSlots)
        || !bus.registerObject(QStringLiteral("/control"), &control,
                               QDBusConnection::ExportAllSlots)
        || !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fprintf(stderr, "notification_standin: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    QFile ready(QString::fromLocal8Bit(argv[2]));
    if (!ready.open(QIODevice::WriteOnly))
        return 1;
    ready.close();
    return QCoreApplication::exec();
}

#include "notification_standin.moc"
