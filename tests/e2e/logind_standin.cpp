// A stand-in for logind on the bus a test gives a program as its system bus
// (DBUS_SYSTEM_BUS_ADDRESS pointing at a private bus): it owns org.freedesktop.login1 and,
// when the test calls PrepareForSleep(bool) on /control, emits
// org.freedesktop.login1.Manager.PrepareForSleep with that argument from
// /org/freedesktop/login1, as logind does before a suspend (true) and after the resume
// (false). The signal comes from the owner of the name, as a program that listens to
// logind's own signals expects. It writes READY_FILE once it owns its name.
// Usage: logind_standin READY_FILE
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QFile>

#include <cstdio>

namespace {

const QString path = QStringLiteral("/org/freedesktop/login1");
const QString interface = QStringLiteral("org.freedesktop.login1.Manager");

// logind's manager object, with no method of its own: a program that calls one meets
// an error, as it does where logind refuses it.
class Manager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
};

class Control : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kestova.LogindStandIn")

public slots:
    void PrepareForSleep(bool start)
    {
        QDBusMessage signal
            = QDBusMessage::createSignal(path, interface, QStringLiteral("PrepareForSleep"));
        signal << start;
        QDBusConnection::systemBus().send(signal);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: logind_standin READY_FILE\n");
        return 2;
    }
    Manager manager;
    Control control;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected() || !bus.registerObject(path, &manager, QDBusConnection::ExportAllSlots)
        || !bus.registerObject(QStringLiteral("/control"), &control,
                               QDBusConnection::ExportAllSlots)
        || !bus.registerService(QStringLiteral("org.freedesktop.login1"))) {
        std::fprintf(stderr, "logind_standin: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    QFile ready(QString::fromLocal8Bit(argv[1]));
    if (!ready.open(QIODevice::WriteOnly))
        return 1;
    ready.close();
    return QCoreApplication::exec();
}

#include "logind_standin.moc"
