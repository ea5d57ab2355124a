// One running copy per settings folder: the socket's private folder, the handshake, and
// the raising of the window once it is up.
#include "single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QUuid>
#include <QWindow>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kestova {
namespace {

const QByteArray raiseRequest = QByteArrayLiteral("raise\n");
const QByteArray personRequest = QByteArrayLiteral("person ");
const QByteArray reply = QByteArrayLiteral("raised\n");
// Longer than any request ("person " and a UUID, with room for braces): a client that
// sends more without ending its line is not one of ours.
constexpr qint64 longestRequest = 64;
const char askedProperty[] = "kestovaAsked";
const char personProperty[] = "kestovaPerson";

QString runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime))
        return QDir(runtime).filePath(QStringLiteral("kestova"));
    return QDir(QDir::tempPath()).filePath(QStringLiteral("kestova-%1").arg(::geteuid()));
}

// The runtime folder, made when `create` and missing; it must be a real folder of this
// user's that nobody else can enter. Empty with `error` set otherwise.
QString privateFolder(bool create, QString *error)
{
    const QString folder = runtimeFolder();
    const QByteArray path = QFile::encodeName(folder);
    if (create && ::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        *error = QStringLiteral("cannot create %1: %2").arg(folder, qt_error_string(errno));
        return {};
    }
    struct stat info { };
    if (::lstat(path.constData(), &info) != 0) {
        *error = QStringLiteral("cannot look up %1: %2").arg(folder, qt_error_string(errno));
        return {};
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        *error = QStringLiteral("%1 is not a folder of this user's").arg(folder);
        return {};
    }
    // Whatever the umask made of it: only its owner may reach the socket.
    if ((info.st_mode & 077) != 0 && (!create || ::chmod(path.constData(), 0700) != 0)) {
        *error = QStringLiteral("%1 is open to other users").arg(folder);
        return {};
    }
    return folder;
}

bool peerIsThisUser(qintptr descriptor)
{
    ucred credentials {};
    socklen_t size = sizeof credentials;
    return ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0
        && credentials.uid == ::geteuid();
}

} // namespace

SingleInstance::SingleInstance(const QString &settingsFolder,
                               std::chrono::milliseconds answerTimeout, QObject *parent)
    : QObject(parent)
    , socketPath_(socketPathFor(settingsFolder))
    , answerTimeout_(answerTimeout)
{
}

SingleInstance::~SingleInstance()
{
    for (const QPointer<QLocalSocket> &client : std::as_const(waiting_)) {
        if (client)
            client->abort();
    }
}

QString SingleInstance::socketPathFor(const QString &settingsFolder)
{
    const QByteArray digest = QCryptographicHash::hash(
        QFile::encodeName(QDir::cleanPath(QDir(settingsFolder).absolutePath())),
        QCryptographicHash::Sha256);
    return QDir(runtimeFolder())
        .filePath(QString::fromLatin1(digest.toHex().left(32)) + QStringLiteral(".socket"));
}

QString SingleInstance::personIdFrom(QStringView text)
{
    // QUuid would also take a UUID in braces; the id is only ever the bare form.
    if (text.size() != 36)
        return {};
    const QUuid id = QUuid::fromString(text);
    return id.isNull() ? QString() : id.toString(QUuid::WithoutBraces);
}

SingleInstance::Knock SingleInstance::knock(const QString &personId)
{
    QString error;
    if (privateFolder(false, &error).isEmpty())
        return Knock::NoServer;
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    const QDeadlineTimer deadline(answerTimeout_);
    if (!socket.waitForConnected(int(deadline.remainingTime()))) {
        switch (socket.error()) {
        case QLocalSocket::ServerNotFoundError:
        case QLocalSocket::ConnectionRefusedError:
            return Knock::NoServer;
        default:
            return Knock::Silent;
        }
    }
    if (!peerIsThisUser(socket.socketDescriptor()))
        return Knock::NoServer;
    socket.write(personId.isEmpty() ? raiseRequest : personRequest + personId.toLatin1() + '\n');
    while (!socket.canReadLine()) {
        if (socket.state() != QLocalSocket::ConnectedState)
            return Knock::Closed;
        if (deadline.hasExpired())
            return Knock::Silent;
        if (!socket.waitForReadyRead(int(deadline.remainingTime()))) {
            if (socket.canReadLine())
                break;
            if (socket.state() != QLocalSocket::ConnectedState
                || socket.error() == QLocalSocket::PeerClosedError)
                return Knock::Closed;
            return Knock::Silent;
        }
    }
    return socket.readLine() == reply ? Knock::Answered : Knock::Closed;
}

bool SingleInstance::listen(QString *error)
{
    if (server_ != nullptr)
        return true;
    if (privateFolder(true, error).isEmpty())
        return false;
    // Only the store's lock holder gets here, so a socket at our name is a dead copy's.
    QLocalServer::removeServer(socketPath_);
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(socketPath_)) {
        *error = QStringLiteral("cannot listen on %1: %2").arg(socketPath_, server->errorString());
        delete server;
        return false;
    }
    server_ = server;
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *client = server_->nextPendingConnection())
            serve(client);
    });
    return true;
}

void SingleInstance::serve(QLocalSocket *client)
{
    connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    if (!peerIsThisUser(client->socketDescriptor())) {
        client->abort();
        return;
    }
    // A client that never finishes its request is dropped after the time a knock waits;
    // one that asked waits for the window however long start-up takes.
    QTimer::singleShot(answerTimeout_, client, [client] {
        if (!client->property(askedProperty).toBool())
            client->abort();
    });
    connect(client, &QLocalSocket::readyRead, this, [this, client] { take(client); });
}

void SingleInstance::take(QLocalSocket *client)
{
    if (client->property(askedProperty).toBool()) {
        // Nothing follows a request; whatever does is not kept.
        client->skip(client->bytesAvailable());
        return;
    }
    if (!client->canReadLine()) {
        if (client->bytesAvailable() > longestRequest)
            client->abort();
        return;
    }
    const QByteArray line = client->readLine(longestRequest + 1);
    QString person;
    if (line.startsWith(personRequest) && line.endsWith('\n')) {
        // An id that is not one only raises the window, as a plain start does.
        person = personIdFrom(QString::fromLatin1(
            line.sliced(personRequest.size(), line.size() - personRequest.size() - 1)));
    } else if (line != raiseRequest) {
        client->abort();
        return;
    }
    client->setProperty(askedProperty, true);
    client->setProperty(personProperty, person);
    switch (state_) {
    case State::Ready:
        answer(client);
        break;
    case State::Failed:
        client->abort();
        break;
    case State::Starting:
        waiting_.append(client);
        break;
    }
}

void bringToFront(QWindow *window)
{
    if (window == nullptr)
        return;
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->raise();
    window->requestActivate();
}

void SingleInstance::answer(QLocalSocket *client)
{
    bringToFront(window_);
    emit activationRequested(client->property(personProperty).toString());
    client->write(reply);
    client->disconnectFromServer();
}

void SingleInstance::ready(QWindow *window)
{
    window_ = window;
    state_ = State::Ready;
    const auto waiting = std::exchange(waiting_, {});
    for (const QPointer<QLocalSocket> &client : waiting) {
        if (client)
            answer(client);
    }
}

void SingleInstance::fail()
{
    state_ = State::Failed;
    const auto waiting = std::exchange(waiting_, {});
    for (const QPointer<QLocalSocket> &client : waiting) {
        if (client)
            client->abort();
    }
    // Later starts find no socket and wait for the lock instead.
    delete server_;
    server_ = nullptr;
}

} // namespace kestova
