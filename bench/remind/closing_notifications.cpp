// A notification service for the reminder benchmark's private session bus: it answers
// every Notify with a new id and then reports that notification closed by the user
// (NotificationClosed(id, 1)) as soon as the answer is out, as a desktop whose user
// dismisses each reminder at once, so that the service's handling of the closes is part
// of what is measured. Each Notify adds its title as one line to RECORD_FILE, which tells
// the benchmark how far the service is; READY_FILE is written once the name is owned.
// Usage: closing_notifications RECORD_FILE READY_FILE
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <cstdio>

namespace {

const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");

class Notifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    explicit Notifications(const QString &recordPath)
        : record_(recordPath)
    {
    }

    bool openRecord() { return record_.open(QIODevice::WriteOnly | QIODevice::Append); }

public slots:
    uint Notify(const QString &, uint, const QString &, const QString &summary, const QString &,
                const QStringList &, const QVariantMap &, int)
    {
        record_.write(summary.toUtf8() + '\n');
        record_.flush();
        const uint id = ++lastId_;
        // After the reply, which the bus sends once this slot returns: the caller
        // learns the id before it hears of its closing.
        QTimer::singleShot(0, this, [id] {
            QDBusMessage closed
                = QDBusMessage::createSignal(path, interface, QStringLiteral("NotificationClosed"));
            closed << id << uint(1);
            QDBusConnection::sessionBus().send(closed);
        });
        return id;
    }
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }
    void CloseNotification(uint) { }

private:
    QFile record_;
    uint lastId_ = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: closing_notifications RECORD_FILE READY_FILE\n");
        return 2;
    }
    Notifications notifications(QString::fromLocal8Bit(argv[1]));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!notifications.openRecord()
        || !bus.registerObject(path, &notifications, QDBusConnection::ExportAllSlots)
        || !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fprintf(stderr, "closing_notifications: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    QFile ready(QString::fromLocal8Bit(argv[2]));
    if (!ready.open(QIODevice::WriteOnly))
        return 1;
    ready.close();
    return QCoreApplication::exec();
}

#include "closing_notifications.moc"
