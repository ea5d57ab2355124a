// The store: roots named boxes in one directory and hands out the open ones by name.
// Files of a box `name` (lower-cased) in the directory: name.kvlog (the record log),
// name.lock (locked while open) and, only while the log is rewritten, name.kvcompact.
//
// Choices worth knowing:
// - The lock (flock, exclusive, non-blocking) is taken before anything else on disk is
//   touched, so an open that loses to another process changes nothing, not even the
//   leftovers of a compaction the holder is in the middle of.
// - A compaction writes the new log, fsyncs it, renames it over the old one and fsyncs
//   the directory: a crash or power cut leaves the old log or the new one.
// - Appends write at the known end of the log; after a failed append the file is cut
//   back to that end before anything else is appended.
// - A failed append returns its key to the value of the last record of that key that
//   reached the file (or no entry), unless a later write of the key is still queued.
// - Nothing is destroyed: a repair first keeps the whole damaged log beside it
//   (name.kvlog.damaged-<UTC time>), and a log with a record that cannot be read is
//   moved there whole and the box opens empty; the three newest such files are kept.
// - Every file is opened without following links and without blocking, and must be a
//   plain file of this user's; the folder is made (or tightened to) 0700, files 0600.
// - The lock file stays when a box closes: deleting it could pull it from under a
//   process that has just opened it to take the lock.
// - Only POSIX file calls are implemented.
#pragma once

#include "box.h"
#include "file_layer.h"
#include "store_error.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QString>

#include <iosfwd>

namespace kestova::storage {

class Store : public QObject {
    Q_OBJECT

public:
    static inline const QString dataExtension = QStringLiteral(".kvlog");
    static inline const QString compactionExtension = QStringLiteral(".kvcompact");

    // `notices` receives the repair lines ("Recovering corrupted box." and the like),
    // standard output by default: they are the program's output, not diagnostics. The
    // lines that say where a damaged log was kept are warnings of kestova.storage.
    explicit Store(FileLayer &files = FileLayer::system(), std::ostream *notices = nullptr,
                   QObject *parent = nullptr);
    ~Store() override;

    // Touches nothing on disk; the directory is created by the first open.
    void setDirectory(const QString &directory);
    const QString &directory() const { return directory_; }

    // Where a box's log is read: on the box's I/O thread, or at once on the calling
    // thread, which a start-up that must wait for the values anyway prefers (it saves
    // starting the thread before the first write needs it).
    enum class Opening { Background, Now };

    // Opens the box (once; later calls share the first open) and finishes when its log is
    // read; with Opening::Now the returned future has finished. Fails with a StoreError:
    // no directory, lock held, unsafe file, I/O.
    QFuture<Box *> openBox(const QString &name, Opening opening = Opening::Background);

    // Closes the box of that name, whether open or still opening (its open then fails);
    // finishes at once when there is none. See Box::close().
    QFuture<void> closeBox(const QString &name);

    // The open box of that name; throws StoreError(NotOpen) otherwise.
    Box &box(const QString &name) const;
    bool isBoxOpen(const QString &name) const;

private:
    friend class Box;
    // A box that closed or failed to open: the name is free again and the box, with its
    // I/O thread, is deleted once control returns to the event loop.
    void forget(Box *box);

    FileLayer &files_;
    std::ostream &notices_;
    QString directory_;
    QHash<QString, Box *> boxes_; // opening, open or closing; children of the store
};

} // namespace kestova::storage
