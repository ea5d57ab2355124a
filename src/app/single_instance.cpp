// One running copy per user: the handshake over the local socket and the raising of the window.
#include "single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QWindow>

#include <pwd.h>
#include <unistd.h>

namespace kestova {
namespace {

const QByteArray request = QByteArrayLiteral("raise\n");
const QByteArray reply = QByteArrayLiteral("raised\n");

QString userName()
{
    const passwd *entry = ::getpwuid(::geteuid());
    if (entry != nullptr && entry->pw_name != nullptr && entry->pw_name[0] != '\0')
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(::geteuid());
}

} // namespace

SingleInstance::SingleInstance(const QString &directory, std::chrono::milliseconds answerTimeout,
                               QObject *parent)
    : QObject(parent)
    , directory_(directory)
    , socketPath_(QDir(directory).filePath(QStringLiteral("kestova-%1.socket").arg(userName())))
    , answerTimeout_(answerTimeout)
{
}

// The server's destructor closes it, which removes the socket file.
SingleInstance::~SingleInstance() = default;

SingleInstance::Claim SingleInstance::claim()
{
    if (!QDir().mkpath(directory_))
        return Claim::Unreachable;

    // Two rounds: a start that lost the race to listen finds the winner on its second knock.
    for (int round = 0; round < 2; ++round) {
        switch (knock()) {
        case Knock::Answered:
            return Claim::AlreadyRunning;
        case Knock::Silent:
            return Claim::Unreachable;
        case Knock::Stale:
            QLocalServer::removeServer(socketPath_);
            break;
        case Knock::NoSocket:
            break;
        }

        auto *server = new QLocalServer(this);
        if (server->listen(socketPath_)) {
            server_ = server;
            connect(server_, &QLocalServer::newConnection, this, [this] {
                while (QLocalSocket *client = server_->nextPendingConnection())
                    serve(client);
            });
            return Claim::First;
        }
        const bool lostRace = server->serverError() == QAbstractSocket::AddressInUseError;
        delete server;
        if (!lostRace)
            return Claim::Unreachable;
    }
    return Claim::Unreachable;
}

SingleInstance::Knock SingleInstance::knock()
{
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    const QDeadlineTimer deadline(answerTimeout_);
    if (!socket.waitForConnected(int(deadline.remainingTime()))) {
        switch (socket.error()) {
        case QLocalSocket::ServerNotFoundError:
            return Knock::NoSocket;
        case QLocalSocket::ConnectionRefusedError:
            return Knock::Stale;
        default:
            return Knock::Silent;
        }
    }
    socket.write(request);
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return Knock::Silent;
    }
    return socket.readLine() == reply ? Knock::Answered : Knock::Silent;
}

void SingleInstance::serve(QLocalSocket *client)
{
    // A client that never finishes its line is dropped after the time a knock waits.
    QTimer::singleShot(answerTimeout_, client, &QObject::deleteLater);
    connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    connect(client, &QLocalSocket::readyRead, this, [this, client] {
        if (!client->canReadLine())
            return;
        if (client->readLine() != request) {
            client->abort();
            return;
        }
        if (window_) {
            window_->setWindowStates(window_->windowStates() & ~Qt::WindowMinimized);
            window_->raise();
            window_->requestActivate();
        }
        emit activationRequested();
        client->write(reply);
        client->disconnectFromServer();
    });
}

void SingleInstance::setWindow(QWindow *window)
{
    window_ = window;
}

} // namespace kestova
