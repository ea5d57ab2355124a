// One running copy per user: the first start listens on a local socket beside the
// settings lock; a later start asks it to bring its window to the front and leaves.
//
// Choices worth knowing:
// - The socket is a file in the settings folder, named after the user, so two users (or
//   two HOMEs) never meet, and it is found wherever the settings are.
// - A socket file that refuses connections belongs to a copy that died without closing it
//   (kill -9, power cut); it is removed and taken over. A socket that accepts but does not
//   answer in time belongs to a copy that is alive but busy or stopped: it is left alone,
//   and the store's lock decides whether this copy may run.
// - Only POSIX local sockets are implemented.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>

class QLocalServer;
class QLocalSocket;
class QWindow;

namespace kestova {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        First, // no other copy answers: this one now listens for later starts
        AlreadyRunning, // a running copy answered and brings its window to the front
        Unreachable, // no answer and no socket of our own: the store's lock decides
    };

    // `directory` is the settings folder; it is created when missing.
    explicit SingleInstance(const QString &directory,
                            std::chrono::milliseconds answerTimeout = std::chrono::seconds(5),
                            QObject *parent = nullptr);
    ~SingleInstance() override;

    const QString &socketPath() const { return socketPath_; }

    // Asks a running copy to come to the front, or becomes the copy later starts reach.
    // Blocks for at most about twice the answer timeout; call it once.
    Claim claim();

    // The window a later start brings to the front. Requests that come before it is set
    // are answered all the same: a window that is about to appear comes up active anyway.
    void setWindow(QWindow *window);

signals:
    // A later start asked for the front; emitted after the window was raised.
    void activationRequested();

private:
    enum class Knock { Answered, NoSocket, Stale, Silent };
    Knock knock();
    void serve(QLocalSocket *client);

    QString directory_;
    QString socketPath_;
    std::chrono::milliseconds answerTimeout_;
    QLocalServer *server_ = nullptr;
    QPointer<QWindow> window_;
};

} // namespace kestova
