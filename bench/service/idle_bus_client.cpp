// The floor of the reminder service's idle benchmark: a plain core application connected
// to the session bus, waiting in its event loop for nothing, the least a program that
// lives for the session on the bus costs. SIGTERM ends it.
#include <QCoreApplication>
#include <QDBusConnection>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (!QDBusConnection::sessionBus().isConnected()) {
        std::fprintf(stderr, "idle_bus_client: no session bus\n");
        return 1;
    }
    return QCoreApplication::exec();
}
