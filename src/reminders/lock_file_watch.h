// Tells a process that waits for a store it cannot open (another holds its lock) when
// the holder may have let go: inotify reports every close of the lock file
// (IN_CLOSE_WRITE | IN_CLOSE_NOWRITE), whoever closed it, and held() looks whether the
// lock is still taken. A holder that quits, crashes or closes the store closes the file,
// so no wait is missed and none is polled for.
//
// Choices worth knowing:
// - held() takes the lock on a descriptor of its own and lets it go at once (flock, not
//   blocking). The descriptor stays open while the watch is armed: opening and closing
//   the file for each look would itself be a close, reported back here, a look without
//   end.
// - Any close is only a hint: a failed start of another process opens and closes the
//   file too. The owner looks with held() and tries again only when it is free.
// - A process that opens the store itself closes the file as well; its own closes are
//   dropped with discardPending() once its store is closed again.
// - A file replaced at its name (the inode changed) is watched again at the next look.
// - Linux only (inotify).
#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace kestova {

class LockFileWatch : public QObject {
    Q_OBJECT
public:
    explicit LockFileWatch(QString path, QObject *parent = nullptr);
    ~LockFileWatch() override;

    const QString &path() const { return path_; }

    // Watches the file, which must exist; true when it is watched (already or now),
    // false with the reason in `why`.
    bool arm(QString *why = nullptr);
    bool armed() const { return watch_ >= 0; }

    // Whether another open file description holds the lock now. Unarmed: false.
    bool held();

    // Drops the closes reported so far and not yet delivered.
    void discardPending();

signals:
    // The file was closed by some process (or the watch ended, the file gone).
    void closed();

private:
    void readEvents(bool deliver);
    void disarm();

    QString path_;
    int inotify_ = -1;
    int initError_ = 0; // why there is no inotify instance
    int watch_ = -1;
    int probe_ = -1;
    QSocketNotifier *notifier_ = nullptr;
};

} // namespace kestova
