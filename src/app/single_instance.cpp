// One running copy per settings folder: the socket's private folder, the handshake, and
// the raising of the window once it is up.
#include "single_instance.h"

#include "launch/command_line.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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
const char turnProperty[] = "kestovaTurn"; // the accepting turn that took the client
// How long accepting pauses when the process is out of descriptors and no idle client
// can give one back.
constexpr std::chrono::milliseconds acceptPause {100};
// Connections taken per turn of the event loop, so that a flood of them leaves the
// window its turns.
constexpr int acceptsPerTurn = 32;

// The usual folder: the runtime folder's, else one in the temporary folder named after
// the user.
QString usualFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime))
        return QDir(runtime).filePath(QStringLiteral("kestova"));
    return QDir(QDir::tempPath()).filePath(QStringLiteral("kestova-%1").arg(::geteuid()));
}

// The prefix of a folder of the user's own under a name nobody can guess.
QString ownFolderPrefix()
{
    return QDir(QDir::tempPath()).filePath(QStringLiteral("kestova-%1-").arg(::geteuid()));
}

// Whether `folder` is a real folder of this user's that nobody else can enter, and so
// the socket in it; `fix` takes away what the umask gave others of a folder of this
// user's. When it is not, `error` says why.
bool isPrivateFolder(const QString &folder, bool fix, QString *error)
{
    const QByteArray path = QFile::encodeName(folder);
    struct stat info { };
    if (::lstat(path.constData(), &info) != 0) {
        *error = QStringLiteral("cannot look up %1: %2").arg(folder, qt_error_string(errno));
        return false;
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        *error = QStringLiteral("%1 is not a folder of this user's").arg(folder);
        return false;
    }
    if ((info.st_mode & 077) != 0 && (!fix || ::chmod(path.constData(), 0700) != 0)) {
        *error = QStringLiteral("%1 is open to other users").arg(folder);
        return false;
    }
    return true;
}

QString recordPath(const QString &settingsFolder)
{
    return QDir(settingsFolder).filePath(SingleInstance::recordName);
}

// The own folder the settings folder names, while it is still one of this user's.
QString recordedFolder(const QString &settingsFolder)
{
    QFile record(recordPath(settingsFolder));
    if (!record.open(QIODevice::ReadOnly))
        return {};
    const QString folder = QFile::decodeName(record.read(4096).trimmed());
    QString ignored;
    // Only a folder this program makes is ever taken from the record.
    if (!folder.startsWith(ownFolderPrefix())
        || folder.indexOf(u'/', ownFolderPrefix().size()) != -1
        || !isPrivateFolder(folder, false, &ignored))
        return {};
    return folder;
}

// Writes `folder` as the record, whole: a new file renamed over the old one.
bool record(const QString &settingsFolder, const QString &folder, QString *error)
{
    const QString path = recordPath(settingsFolder);
    QByteArray temporary = QFile::encodeName(path + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, qt_error_string(errno));
        return false;
    }
    const QByteArray text = QFile::encodeName(folder) + '\n';
    const bool written = ::write(fd, text.constData(), std::size_t(text.size())) == text.size();
    const int writeError = errno;
    if (::close(fd) != 0 || !written
        || ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        *error = QStringLiteral("cannot write %1: %2")
                     .arg(path, qt_error_string(written ? errno : writeError));
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

// The folder of the socket: the usual one when it is this user's and private (made
// when `create` and missing); else the user's own that the settings folder records,
// made and recorded when `create`. Empty with `error` set when there is none.
QString socketFolder(const QString &settingsFolder, bool create, QString *error)
{
    const QString usual = usualFolder();
    const QByteArray path = QFile::encodeName(usual);
    QString why;
    if (create && ::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        why = QStringLiteral("cannot create %1: %2").arg(usual, qt_error_string(errno));
    else if (isPrivateFolder(usual, create, &why))
        return usual;
    const QString recorded = recordedFolder(settingsFolder);
    if (!recorded.isEmpty() || !create) {
        if (recorded.isEmpty())
            *error = why;
        return recorded;
    }
    // Another user's, most likely made first in the shared temporary folder (or one that
    // cannot be made): a folder of this user's own instead, which mkdtemp makes 0700
    // under a fresh name.
    QByteArray own = QFile::encodeName(ownFolderPrefix() + QStringLiteral("XXXXXX"));
    if (::mkdtemp(own.data()) == nullptr) {
        *error = QStringLiteral("%1, and no folder of its own can be made: %2")
                     .arg(why, qt_error_string(errno));
        return {};
    }
    const QString made = QFile::decodeName(own);
    if (!record(settingsFolder, made, error)) {
        ::rmdir(own.constData());
        return {};
    }
    return made;
}

QString socketName(const QString &settingsFolder)
{
    const QByteArray digest = QCryptographicHash::hash(
        QFile::encodeName(QDir::cleanPath(QDir(settingsFolder).absolutePath())),
        QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex().left(32)) + QStringLiteral(".socket");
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
    , settingsFolder_(settingsFolder)
    , socketPath_(socketPathFor(settingsFolder))
    , answerTimeout_(answerTimeout)
{
    resumeAccepting_.setSingleShot(true);
    resumeAccepting_.setInterval(acceptPause);
    connect(&resumeAccepting_, &QTimer::timeout, this, [this] {
        if (incoming_ != nullptr)
            incoming_->setEnabled(true);
    });
}

SingleInstance::~SingleInstance()
{
    for (const QPointer<QLocalSocket> &client : std::as_const(waiting_)) {
        if (client)
            client->abort();
    }
    stopListening();
}

QString SingleInstance::socketPathFor(const QString &settingsFolder)
{
    QString ignored;
    QString folder = socketFolder(settingsFolder, false, &ignored);
    if (folder.isEmpty())
        folder = usualFolder();
    return QDir(folder).filePath(socketName(settingsFolder));
}

SingleInstance::Knock SingleInstance::knock(const QString &personId)
{
    QString error;
    const QString folder = socketFolder(settingsFolder_, false, &error);
    if (folder.isEmpty())
        return Knock::NoServer;
    socketPath_ = QDir(folder).filePath(socketName(settingsFolder_));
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
    if (listener_ != -1)
        return true;
    const QString folder = socketFolder(settingsFolder_, true, error);
    if (folder.isEmpty())
        return false;
    socketPath_ = QDir(folder).filePath(socketName(settingsFolder_));
    const QByteArray path = QFile::encodeName(socketPath_);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (std::size_t(path.size()) >= sizeof address.sun_path) {
        *error = QStringLiteral("%1 is too long for a socket").arg(socketPath_);
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const auto failed = [&](const char *what, int fd) {
        *error = QStringLiteral("cannot %1 %2: %3")
                     .arg(QString::fromLatin1(what), socketPath_, qt_error_string(errno));
        if (fd >= 0)
            ::close(fd);
        return false;
    };
    // Only the store's lock holder gets here, so a socket at our name is a dead copy's.
    if (::unlink(path.constData()) != 0 && errno != ENOENT)
        return failed("replace", -1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return failed("make a socket for", -1);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return failed("listen on", fd);
    struct stat info { };
    // The folder is the user's alone already; the socket is too, whatever the umask.
    if (::chmod(path.constData(), 0600) != 0 || ::lstat(path.constData(), &info) != 0
        || ::listen(fd, SOMAXCONN) != 0) {
        ::unlink(path.constData());
        return failed("listen on", fd);
    }
    listener_ = fd;
    boundDevice_ = info.st_dev;
    boundInode_ = info.st_ino;
    incoming_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(incoming_, &QSocketNotifier::activated, this, &SingleInstance::acceptWaiting);
    return true;
}

void SingleInstance::acceptWaiting()
{
    ++acceptTurn_;
    for (int taken = 0; taken < acceptsPerTurn && listener_ != -1; ++taken) {
        // accept() fails for want of a descriptor whether or not a connection waits, so
        // it is asked only when one does.
        pollfd waiting {listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 0) != 1)
            return;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client >= 0) {
            adopt(client);
            continue;
        }
        const int error = errno;
        if (error == EAGAIN || error == EWOULDBLOCK)
            return;
        // That connection is gone already; the next may be there.
        if (error == EINTR || error == ECONNABORTED || error == EPROTO)
            continue;
        // Out of descriptors: the connection stays queued until one is free, which a
        // client that has had its chance to ask and did not can give back at once (not
        // one taken in this turn, whose request is still unread).
        if ((error == EMFILE || error == ENFILE) && dropOldestIdle(acceptTurn_))
            continue;
        // Otherwise (no descriptor to give back, no memory) accepting pauses a moment,
        // so that the event loop does not spin on a queue it cannot take from.
        incoming_->setEnabled(false);
        resumeAccepting_.start();
        return;
    }
}

void SingleInstance::adopt(int descriptor)
{
    if (!peerIsThisUser(descriptor)) {
        ::close(descriptor);
        return;
    }
    idle_.removeIf([](const QPointer<QLocalSocket> &client) {
        return !client || client->state() != QLocalSocket::ConnectedState;
    });
    if (idle_.size() >= kMaxIdleClients)
        dropOldestIdle(std::numeric_limits<quint64>::max());
    auto *client = new QLocalSocket(this);
    // A descriptor Qt refuses (it never does for an accepted local socket) is not
    // closed here: Qt closes it on some of its ways to refuse, and a second close could
    // hit one opened meanwhile.
    if (!client->setSocketDescriptor(descriptor)) {
        delete client;
        return;
    }
    client->setProperty(turnProperty, acceptTurn_);
    serve(client);
}

bool SingleInstance::dropOldestIdle(quint64 takenBefore)
{
    for (qsizetype i = 0; i < idle_.size(); ++i) {
        const QPointer<QLocalSocket> client = idle_[i];
        if (!client || client->state() != QLocalSocket::ConnectedState) {
            idle_.removeAt(i--);
            continue;
        }
        if (client->property(turnProperty).toULongLong() < takenBefore) {
            idle_.removeAt(i);
            client->abort();
            return true;
        }
    }
    return false;
}

void SingleInstance::serve(QLocalSocket *client)
{
    connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    idle_.append(client);
    // A client that does not send its request at once is dropped; one that asked waits
    // for the window however long start-up takes.
    QTimer::singleShot(kIdleClientTimeout, client, [client] {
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
    idle_.removeAll(client);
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
        waiting_.removeAll(nullptr);
        // Beyond these, a start is closed unanswered and tries the lock again.
        if (waiting_.size() >= kMaxWaitingClients) {
            client->abort();
            break;
        }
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
    stopListening();
}

void SingleInstance::stopListening()
{
    delete incoming_;
    incoming_ = nullptr;
    resumeAccepting_.stop();
    if (listener_ == -1)
        return;
    ::close(listener_);
    listener_ = -1;
    // Only the socket this copy bound: a later holder's at the same name stays.
    const QByteArray path = QFile::encodeName(socketPath_);
    struct stat info { };
    if (::lstat(path.constData(), &info) == 0 && info.st_dev == boundDevice_
        && info.st_ino == boundInode_)
        ::unlink(path.constData());
}

} // namespace kestova
