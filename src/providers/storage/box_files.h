// The file work of one box, done on the box's I/O thread only: the lock, the data file's
// two handles, the replay at open, appends, and compaction. It knows where each current
// record lies in the data file, which compaction needs to copy them.
#pragma once

#include "file_layer.h"
#include "record.h"
#include "store_error.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace kestova::storage {

class BoxFiles {
public:
    BoxFiles(FileLayer &fs, QString directory, QString dataPath, QString compactionPath,
             QString lockPath);
    ~BoxFiles();
    BoxFiles(const BoxFiles &) = delete;
    BoxFiles &operator=(const BoxFiles &) = delete;

    bool isOpen() const { return lockFd_ >= 0; }

    // Takes the lock, settles the data file, reads and replays it, and returns the
    // current values. `notices` gets the repair lines for standard output, `warnings`
    // the lines that say where damaged bytes were kept. On failure everything opened
    // here is closed again.
    QHash<EncodedKey, Value> open(std::int64_t *superseded, QStringList *notices,
                                  QStringList *warnings);

    // Appends one record (`value` null: a deletion) at the known end of the log.
    void append(const EncodedKey &key, const Value *value);

    // Copies the records of the current values, unchanged and in file order, into the
    // compaction file, makes it durable and renames it over the data file, so that a
    // crash or power cut leaves either the old log or the new one.
    void compact();

    // Closes the data file and the lock file. The lock file stays: deleting it could
    // pull it from under a process that has just opened it to take the lock.
    void close();

    // Damaged logs kept beside the data file: the newest ones, the rest deleted.
    static constexpr int keptDamagedLogs = 3;

private:
    StoreError ioError(const QString &path, const char *what, int error,
                       std::int64_t offset = StoreError::noOffset) const;
    void makeDirectories();
    int openFile(const QByteArray &path, const QString &name, int flags);
    QString damagedName() const;
    QString keepCopy(const QByteArray &log);
    QString moveAside();
    void pruneDamaged();
    void lock();
    bool exists(const QByteArray &path, const QString &name);
    void settle(QStringList *notices);
    void openData();
    void openDataIfClosed();
    void closeData();
    void cutBackFailedAppend();
    void syncDirectory();
    void readFully(int fd, char *into, qsizetype size, std::int64_t offset, const QString &path);
    void writeFully(int fd, const char *from, qsizetype size, std::int64_t offset,
                    const QString &path);

    FileLayer &fs_;
    const QString directory_, dataPath_, compactionPath_, lockPath_;
    const QByteArray directoryC_, dataC_, compactionC_, lockC_;
    int readFd_ = -1;
    int appendFd_ = -1;
    int lockFd_ = -1;
    std::int64_t writePosition_ = 0;
    bool dirty_ = false; // bytes of a failed append may lie past writePosition_
    QByteArray buffer_;
    QHash<EncodedKey, Span> current_;
};

} // namespace kestova::storage
