// One running copy per settings folder: the copy that holds the store's lock listens on a
// local socket; a later start, finding the lock held, asks it to bring its window to the
// front and leaves.
//
// Choices worth knowing:
// - The store's lock decides who runs, never the socket: only the lock holder removes a
//   socket file or binds one, so two starts can never delete each other's socket, and
//   one that lost the lock touches nothing.
// - The socket lives in $XDG_RUNTIME_DIR/kestova/ (else a private kestova-<uid> folder in
//   the temporary folder), both 0700 and this user's, never beside the settings (file
//   managers, sync clients and NFS homes shared between machines all meet it there). Its
//   name is a hash of the settings folder's path: one socket per folder, always short
//   enough for the 107-byte limit of a socket path.
// - That folder's name is known to every local user: another one can make it first in
//   the shared temporary folder. Then the lock holder makes a folder of its own there
//   under a name nobody can guess (mkdtemp, 0700) and writes that name into the settings
//   folder (`socket_folder`), where later starts read it; the start never fails for it.
// - Both ends check the other's user id, so nobody else's process can answer or ask.
// - A request is answered only once the window is up. A start-up that fails closes the
//   waiting clients without an answer, so they go on to open the store themselves and
//   report what really went wrong.
// - A request is one short line: "raise", or "person <id>" to also show a saved person
//   (`kestova --person <id>`). The lock holder reads it as it arrives, never waiting for
//   it, and drops a client whose line is longer than any request or is neither; a person
//   request whose id is not a well-formed one only raises. Both answer "raised".
// - The holder accepts connections itself rather than through QLocalServer, which
//   closes and deletes its socket at the first failed accept (out of file descriptors,
//   a peer gone before it was taken): here no failure ends the listening. Out of
//   descriptors, the oldest idle client is dropped to make room, or accepting pauses a
//   moment. At most kMaxIdleClients connected clients that have not asked yet are kept
//   (a new one drops the oldest), each for kIdleClientTimeout, and at most
//   kMaxWaitingClients that asked before the window is up.
// - Only POSIX local sockets are implemented.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <sys/types.h>

class QLocalSocket;
class QSocketNotifier;
class QWindow;

namespace kestova {

// Un-minimizes, raises and activates `window` (none: nothing).
void bringToFront(QWindow *window);

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Knock {
        Answered, // the running copy brought its window to the front
        Closed, // it closed the connection without an answer: its start-up failed
        NoServer, // nothing listens (yet): the lock holder is still opening, or gone
        Silent, // it accepted but did not answer in time (stopped, or busy)
    };

    // A client that has not sent its request this long after connecting is dropped: a
    // start sends it at once.
    static constexpr std::chrono::milliseconds kIdleClientTimeout {2000};
    static constexpr int kMaxIdleClients = 16;
    static constexpr int kMaxWaitingClients = 16;
    // The file in the settings folder that names the socket's own folder, when the usual
    // one is not this user's.
    static inline const QString recordName = QStringLiteral("socket_folder");

    // `settingsFolder` is the store's folder the socket stands for.
    explicit SingleInstance(const QString &settingsFolder,
                            std::chrono::milliseconds answerTimeout = std::chrono::seconds(5),
                            QObject *parent = nullptr);
    ~SingleInstance() override;

    // The socket of `settingsFolder` in the runtime folder (see above), as a start would
    // knock on it now.
    static QString socketPathFor(const QString &settingsFolder);
    // The socket this object listens on, or last knocked on.
    const QString &socketPath() const { return socketPath_; }

    // For a start that could not take the store's lock: asks its holder to come to the
    // front, and to show the saved person `personId` unless it is empty. Blocks for at
    // most the answer timeout.
    Knock knock(const QString &personId = {});

    // For the holder of the store's lock only: replaces a socket a dead copy left and
    // listens. On failure `error` says why; the copy then runs without being reachable.
    // Once listening it goes on until fail() or its end, whatever the clients do.
    bool listen(QString *error);

    // The window is up: waiting and later requests are answered by raising it.
    void ready(QWindow *window);
    // Start-up failed: waiting and later clients are closed without an answer.
    void fail();

signals:
    // A later start asked for the front; emitted after the window was raised. `personId`
    // is the person it asked to be shown, or empty.
    void activationRequested(const QString &personId);

private:
    enum class State { Starting, Ready, Failed };
    void acceptWaiting();
    void adopt(int descriptor);
    // Drops the oldest client that has not asked, among those taken in an accepting turn
    // before `takenBefore`; false when there is none.
    bool dropOldestIdle(quint64 takenBefore);
    void serve(QLocalSocket *client);
    void take(QLocalSocket *client);
    void answer(QLocalSocket *client);
    void stopListening();

    QString settingsFolder_;
    QString socketPath_;
    std::chrono::milliseconds answerTimeout_;
    int listener_ = -1;
    QSocketNotifier *incoming_ = nullptr;
    QTimer resumeAccepting_; // after a pause for want of descriptors
    quint64 acceptTurn_ = 0; // counts the turns that took connections
    // The socket file bound, to remove it only while it is still this one.
    dev_t boundDevice_ = 0;
    ino_t boundInode_ = 0;
    State state_ = State::Starting;
    QPointer<QWindow> window_;
    QList<QPointer<QLocalSocket>> idle_; // connected, no request yet; oldest first
    QList<QPointer<QLocalSocket>> waiting_;
};

} // namespace kestova
