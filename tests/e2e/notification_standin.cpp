// A stand-in for the desktop's notification service on a private session bus: it takes
// every Notify, writes it as one line to the record file and answers with a new id; a
// test calls Invoke(id) on /control to have it emit ActionInvoked(id, "default") as a
// click on the notification would, Close(id) or CloseAll() to have it emit
// NotificationClosed(id, 2) as a dismissal would (CloseAll: for each not closed yet). It
// writes READY_FILE once it owns its name. With --no-actions it lists only "body" among
// its capabilities, as a service that shows no buttons; with --markup it adds
// "body-markup", as a service that reads bodies as markup (most do); with --silent it
// answers no call at all, as a service that hangs, and records each GetCapabilities too,
// as a line of that one word.
// Usage: notification_standin RECORD_FILE READY_FILE [--no-actions] [--markup] [--silent]
// A line: app name, icon, title, body (line breaks as \n), actions joined by "|" and the
// desktop-entry hint, separated by tabs.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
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

struct Options {
    bool actions = true;
    bool markup = false;
    bool silent = false;
};

class Notifications : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    Notifications(const QString &recordPath, Options options)
        : record_(recordPath)
        , options_(options)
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
        if (options_.silent) {
            setDelayedReply(true);
            return 0;
        }
        open_.insert(++lastId_);
        return lastId_;
    }
    QStringList GetCapabilities()
    {
        if (options_.silent) {
            record_.write("GetCapabilities\n");
            record_.flush();
            setDelayedReply(true);
            return {};
        }
        QStringList capabilities {QStringLiteral("body")};
        if (options_.actions)
            capabilities.append(QStringLiteral("actions"));
        if (options_.markup)
            capabilities.append(QStringLiteral("body-markup"));
        return capabilities;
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
    Options options_;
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
    Options options;
    bool understood = argc >= 3;
    for (int i = 3; i < argc; ++i) {
        if (qstrcmp(argv[i], "--no-actions") == 0)
            options.actions = false;
        else if (qstrcmp(argv[i], "--markup") == 0)
            options.markup = true;
        else if (qstrcmp(argv[i], "--silent") == 0)
            options.silent = true;
        else
            understood = false;
    }
    if (!understood) {
        std::fprintf(stderr,
                     "usage: notification_standin RECORD_FILE READY_FILE [--no-actions] "
                     "[--markup] [--silent]\n");
        return 2;
    }
    Notifications notifications(QString::fromLocal8Bit(argv[1]), options);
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
