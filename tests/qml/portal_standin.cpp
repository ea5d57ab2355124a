// A stand-in for the desktop's settings portal on a private session bus: it answers
// Read for org.freedesktop.appearance / color-scheme (after DELAY_MS, as a portal that is
// still starting would) and emits SettingChanged when a test calls SetColorScheme on
// /control. Usage: portal_standin INITIAL_SCHEME [DELAY_MS]
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QTimer>

#include <cstdio>

namespace {

const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settings = QStringLiteral("org.freedesktop.portal.Settings");

class Portal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    Portal(uint scheme, int delayMs)
        : scheme_(scheme)
        , delayMs_(delayMs)
    {
    }

public slots:
    // The portal wraps the value in a second variant, as its Read has always done.
    QDBusVariant Read(const QString &nameSpace, const QString &key, const QDBusMessage &message)
    {
        if (nameSpace != QLatin1String("org.freedesktop.appearance")
            || key != QLatin1String("color-scheme")) {
            QDBusConnection::sessionBus().send(message.createErrorReply(
                QStringLiteral("org.freedesktop.portal.Error.NotFound"), key));
            return {};
        }
        const QDBusVariant value(QVariant::fromValue(QDBusVariant(scheme_)));
        if (delayMs_ <= 0)
            return value;
        message.setDelayedReply(true);
        QTimer::singleShot(delayMs_, this, [message, value] {
            QDBusConnection::sessionBus().send(message.createReply(QVariant::fromValue(value)));
        });
        return {};
    }

public:
    void set(uint scheme)
    {
        scheme_ = scheme;
        QDBusMessage signal
            = QDBusMessage::createSignal(path, settings, QStringLiteral("SettingChanged"));
        signal << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
               << QVariant::fromValue(QDBusVariant(scheme));
        QDBusConnection::sessionBus().send(signal);
    }

private:
    uint scheme_;
    int delayMs_;
};

class Control : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kestova.PortalStandIn")

public:
    explicit Control(Portal &portal)
        : portal_(portal)
    {
    }

public slots:
    void SetColorScheme(uint scheme) { portal_.set(scheme); }

private:
    Portal &portal_;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Portal portal(argc > 1 ? QByteArray(argv[1]).toUInt() : 0,
                  argc > 2 ? QByteArray(argv[2]).toInt() : 0);
    Control control(portal);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(path, &portal, QDBusConnection::ExportAllSlots)
        || !bus.registerObject(QStringLiteral("/control"), &control,
                               QDBusConnection::ExportAllSlots)
        || !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "portal_standin: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    return QCoreApplication::exec();
}

#include "portal_standin.moc"
