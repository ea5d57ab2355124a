// One open key-value store ("box"): every key and value in memory, mirrored into an
// append-only log of records. Reads come from memory; a write changes memory at once and
// queues one append on the box's private I/O thread. File work runs there in call order
// and its results come back on the thread that owns the box, where the returned futures
// are fulfilled. The log is rewritten without superseded records once enough pile up.
#pragma once

#include "file_layer.h"
#include "key_map.h"
#include "record.h"
#include "store_error.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>

namespace kestova::storage {

class BoxFiles;
class Store;

// The in-memory map of a box. Besides each key's current value it keeps the value of the
// last record of the key that reached the file, and how many appends of the key are
// still queued, so that a failed append reverts to what the file really holds. A key
// whose deletion is still queued keeps its entry, without a current value, until the
// deletion is in the file.
class BoxEntries {
public:
    struct Put {
        const EncodedKey &key; // the stored record form of the key; valid until the next put
        bool replaced; // whether the key already had an entry
    };
    // Sets the current value. Throws StoreError(InvalidKey) for a key the format cannot
    // hold. Allocates nothing when the key has an entry (and its value is not a text).
    Put put(QStringView key, const Value &value);
    // Takes the current value away; the key's record form, or nothing when the key had
    // no current value (there is nothing to delete). Throws as put() does.
    std::optional<EncodedKey> remove(QStringView key);
    // The oldest queued append of `key` reached the file; `value` null for a deletion.
    void appended(const EncodedKey &key, const Value *value);
    // The oldest queued append of `key` failed. Unless a later append of the key is still
    // queued (its value stands), the key returns to its value in the file, or loses its
    // entry when the file has none.
    void failed(const EncodedKey &key);
    void load(const EncodedKey &key, const Value &value);

    const Value *find(QStringView key) const;
    // Keys with a current value.
    qsizetype size() const { return present_; }
    // The text keys with a current value, in no particular order. Integer keys, which
    // only a log written elsewhere can hold, are left out: no call here can name them.
    QStringList keys() const;

private:
    struct Entry {
        std::optional<Value> current; // none while a deletion is queued
        std::optional<Value> written;
        int pending = 0;
    };
    KeyMap<Entry> entries_;
    qsizetype present_ = 0;
};

class Box : public QObject {
    Q_OBJECT

public:
    ~Box() override;

    const QString &name() const { return name_; }
    bool isOpen() const { return state_ == State::Open; }

    // The key's current value; null when it has no entry. Throws StoreError(NotOpen).
    Value get(QStringView key) const;
    bool containsKey(QStringView key) const;
    // Number of entries (a key holding null is one).
    qsizetype length() const;
    // Records in the file that a later record replaced or deleted since the open or the
    // last compaction (the compaction trigger's input).
    std::int64_t supersededCount() const { return superseded_; }

    // Changes the value in memory before returning, then appends one record. The future
    // finishes once the record is in the file (and after a compaction it set off), or
    // fails with a StoreError: the append's (the value then reverts) or the compaction's.
    QFuture<void> put(QStringView key, const Value &value);

    // Takes the key's entry away in memory before returning, then appends one deletion
    // record. The future finishes as put()'s does (a failed append brings the entry
    // back); at once when the key has no entry, with nothing written.
    QFuture<void> remove(QStringView key);

    // The keys with an entry, in no particular order (see BoxEntries::keys).
    // Throws StoreError(NotOpen).
    QStringList keys() const;

    // Waits for queued file work and closes the files; the lock file stays. Reads and
    // writes are refused from the call on. Once the future has finished, the store lets
    // go of the box: it is deleted when control returns to the event loop, so nobody may
    // keep a pointer to it past that. A close while the box is still opening makes the
    // open fail.
    QFuture<void> close();

    const QString &dataPath() const { return dataPath_; }
    const QString &compactionPath() const { return compactionPath_; }
    const QString &lockPath() const { return lockPath_; }

    // A compaction runs after an append once more than this many records are superseded
    // and they make up more than compactionRatio of the entries.
    static constexpr std::int64_t compactionThreshold = 60;
    static constexpr double compactionRatio = 0.15;

private:
    friend class Store;
    enum class State { Opening, Open, Closing, Closed };
    using Work = std::function<void(BoxFiles &)>;
    using Done = std::function<void(std::exception_ptr)>;

    Box(Store *store, const QString &name, const QString &directory, FileLayer &files,
        std::ostream &notices);

    // With `now` the log is read on the calling thread before this returns: the open is
    // the box's first file work, so nothing queued can be overtaken.
    QFuture<Box *> open(bool now);
    // Queues file work for the I/O thread; `done` runs afterwards on the owning thread.
    // Work and results travel in batches: one pool task drains the queue while it has
    // work, and one posted event delivers every result that is ready.
    void submit(Work work, Done done);
    void drain(); // I/O thread
    void deliver(); // owning thread
    bool compactionDue() const;

    // The error of a read or write while the box is not open; requireOpen throws it.
    StoreError notOpen() const;
    void requireOpen() const;

    // The steps of a put after its record was queued: the append's result on the owning
    // thread, then the compaction it may set off. The promise finishes after the last.
    using PutPromise = std::shared_ptr<QPromise<void>>;
    // `value` null: a deletion.
    void finishAppend(const EncodedKey &key, const std::optional<Value> &value, bool replaced,
                      const PutPromise &promise, std::exception_ptr error);
    void compact(const PutPromise &promise);

    Store *store_;
    QString name_;
    QString dataPath_;
    QString compactionPath_;
    QString lockPath_;
    std::ostream &notices_;
    State state_ = State::Opening;
    BoxEntries entries_;
    std::int64_t superseded_ = 0;
    bool compacting_ = false;
    QFuture<Box *> opened_;
    QFuture<void> closed_;
    std::shared_ptr<BoxFiles> files_;

    struct Job {
        Work work;
        Done done;
    };
    struct Result {
        Done done;
        std::exception_ptr error;
    };
    std::mutex queueMutex_; // guards the four members below
    std::deque<Job> jobs_;
    bool draining_ = false;
    std::deque<Result> results_;
    QThreadPool io_; // last: destroyed (and drained) first
};

} // namespace kestova::storage
