// The box on its owning thread: the in-memory map, the queue of file work handed to the
// I/O thread, and the delivery of that work's results to the futures.
#include "box.h"

#include "box_files.h"
#include "ready_future.h"
#include "storage_log.h"
#include "store.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPromise>
#include <QStringList>

#include <ostream>
#include <utility>

namespace kestova::storage {

// Keeps a key-value map in memory and mirrors its changes into a log file. A write changes
// BoxEntries on the owning thread, then submit() queues the append, which drain() runs on the
// single pool thread. drain() leaves the outcome in results_, and deliver() passes it back on the
// owning thread, where finishAppend() settles the entry, may queue a compaction and finishes the
// promise. Both threads touch the two queues and draining_, under queueMutex_; the entries, the
// counts and state_ are used on the owning thread alone.
Q_LOGGING_CATEGORY(lcStorage, "kestova.storage")

// ---------------------------------------------------------------------------------------
// BoxEntries

BoxEntries::Put BoxEntries::put(QStringView key, const Value &value)
{
    const KeyBytes bytes(key);
    const auto [entry, inserted] = tryInsert(entries_, bytes.view());
    // An entry whose deletion is still queued exists but has no current value, so putting it again
    // is not a replacement: remove() already counted the old record and lowered present_.
    const bool replaced = !inserted && entry->second.current.has_value();
    if (inserted) {
        entry->second = Entry {value, std::nullopt, 1};
    } else {
        entry->second.current = value;
        // One more append is now on its way. A put, a remove and a put of a new key in quick
        // succession leave pending at 3 and present_ at 1.
        ++entry->second.pending;
    }
    if (!replaced)
        ++present_;
    return Put {entry->first, replaced};
}

std::optional<EncodedKey> BoxEntries::remove(QStringView key)
{
    const auto found = entries_.find(KeyBytes(key).view());
    if (found == entries_.end() || !found->second.current)
        return std::nullopt;
    // The entry itself stays, because `written` is still needed to bring the value back if the
    // deletion fails to reach the file.
    found->second.current.reset();
    ++found->second.pending;
    --present_;
    return found->first;
}

void BoxEntries::appended(const EncodedKey &key, const Value *value)
{
    const auto found = entries_.find(key);
    if (found == entries_.end())
        return;
    Entry &entry = found->second;
    // Only the file's side is updated. `current` may already hold a newer value whose append is
    // still queued, and must not be overwritten with this older one.
    entry.written = value != nullptr ? std::optional<Value>(*value) : std::nullopt;
    // With nothing queued and no current value, the deletion is in the file and no failure can
    // bring the key back, so the entry can go.
    if (--entry.pending == 0 && !entry.current)
        entries_.erase(found);
}

void BoxEntries::failed(const EncodedKey &key)
{
    const auto found = entries_.find(key);
    // While later appends are queued, the newest value stays in force and only the count drops;
    // the last of them decides what the key ends up with.
    if (found == entries_.end() || --found->second.pending > 0)
        return;
    Entry &entry = found->second;
    // present_ moves only when the revert changes whether the key is present: a failed deletion
    // adds one, a failed first put takes one away, and a failed overwrite changes nothing.
    if (entry.current.has_value() != entry.written.has_value())
        present_ += entry.written ? 1 : -1;
    if (entry.written)
        entry.current = entry.written;
    else
        entries_.erase(found);
}

void BoxEntries::load(const EncodedKey &key, const Value &value)
{
    // A value read from the log is both current and written, with no append pending.
    const auto [entry, inserted] = entries_.insert_or_assign(key, Entry {value, value, 0});
    if (inserted)
        ++present_;
}

const Value *BoxEntries::find(QStringView key) const
{
    const auto found = entries_.find(KeyBytes(key).view());
    return found == entries_.end() || !found->second.current ? nullptr : &*found->second.current;
}

QStringList BoxEntries::keys() const
{
    QStringList keys;
    // An upper bound, since keys that are not text are skipped below.
    keys.reserve(present_);
    for (const auto &[key, entry] : entries_) {
        if (!entry.current)
            continue;
        if (std::optional<QString> text = decodeKey(key))
            keys.append(std::move(*text));
    }
    return keys;
}

// ---------------------------------------------------------------------------------------
// Box

namespace {

// Gives errors found before any file work the same route to the caller as those found later:
// through the future, not as a throw from put() or remove().
template <typename T> QFuture<T> failedFuture(const StoreError &error)
{
    QPromise<T> promise;
    QFuture<T> future = promise.future();
    promise.start();
    promise.setException(std::make_exception_ptr(error));
    promise.finish();
    return future;
}

} // namespace

StoreError Box::notOpen() const
{
    return StoreError(StoreError::Kind::NotOpen, QStringLiteral("store %1 is not open").arg(name_));
}

void Box::requireOpen() const
{
    if (state_ != State::Open)
        throw notOpen();
}

Box::Box(Store *store, const QString &name, const QString &directory, FileLayer &files,
         std::ostream &notices)
    : QObject(store)
    , store_(store)
    , name_(name)
    , dataPath_(directory + u'/' + name + Store::dataExtension)
    , compactionPath_(directory + u'/' + name + Store::compactionExtension)
    , lockPath_(directory + u'/' + name + QStringLiteral(".lock"))
    , notices_(notices)
    , files_(std::make_shared<BoxFiles>(files, directory, dataPath_, compactionPath_, lockPath_))
{
    // A single thread makes the jobs run strictly in the order they were queued and keeps two of
    // them from using the files at once. It never expires, so a pause between writes does not cost
    // a new thread.
    io_.setMaxThreadCount(1);
    io_.setExpiryTimeout(-1);
}

Box::~Box()
{
    // Queued jobs use files_ and the queues, so they must end before the files are closed here.
    io_.waitForDone();
    files_->close();
}

void Box::submit(Work work, Done done)
{
    std::lock_guard lock(queueMutex_);
    jobs_.push_back(Job {std::move(work), std::move(done)});
    // draining_ is read and set under the same lock as jobs_. Either the running task still sees
    // this job, or it has already cleared the flag and a new task starts, so no job is left
    // behind.
    if (!draining_) {
        draining_ = true;
        io_.start([this] { drain(); });
    }
}

void Box::drain()
{
    for (;;) {
        Job job;
        {
            std::lock_guard lock(queueMutex_);
            if (jobs_.empty()) {
                draining_ = false;
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // The job runs without the lock, so the owning thread can go on queueing during slow file
        // work. Whatever it throws is carried to `done` instead of ending the drain.
        std::exception_ptr error;
        try {
            job.work(*files_);
        } catch (...) {
            error = std::current_exception();
        }
        bool post;
        {
            std::lock_guard lock(queueMutex_);
            // A result already waiting means that a deliver() is posted or still looping and will
            // reach this one too, so only the first result into an empty queue needs an event.
            post = results_.empty();
            results_.push_back(Result {std::move(job.done), error});
        }
        if (post)
            QMetaObject::invokeMethod(
                this, [this] { deliver(); }, Qt::QueuedConnection);
    }
}

void Box::deliver()
{
    // A continuation run by finishing a promise may destroy the store, and this box with
    // it; nothing of the box may be touched after that.
    const QPointer<Box> alive(this);
    for (;;) {
        Result result;
        {
            // The lock is released before `done` is called, because `done` may call submit(),
            // which takes the same mutex.
            std::lock_guard lock(queueMutex_);
            if (results_.empty())
                return;
            result = std::move(results_.front());
            results_.pop_front();
        }
        result.done(result.error); // may queue more work
        if (alive.isNull())
            return;
    }
}

QFuture<Box *> Box::open(bool now)
{
    auto promise = std::make_shared<QPromise<Box *>>();
    promise->start();
    opened_ = promise->future();
    struct Loaded {
        QHash<EncodedKey, Value> values;
        std::int64_t superseded = 0;
        QStringList notices;
        QStringList warnings;
    };
    // Filled by `read`, usually on the I/O thread, and used by `settle` on the owning thread
    // afterwards. It needs no lock, since the one has ended before the other starts.
    auto loaded = std::make_shared<Loaded>();
    Work read = [loaded](BoxFiles &files) {
        loaded->values = files.open(&loaded->superseded, &loaded->notices, &loaded->warnings);
    };
    Done settle = [this, loaded, promise](std::exception_ptr error) {
        for (const QString &line : std::as_const(loaded->notices))
            notices_ << line.toStdString() << std::endl;
        for (const QString &line : std::as_const(loaded->warnings))
            qCWarning(lcStorage).noquote() << line;
        // A close that came first runs next: it closes the files and lets the box go.
        const bool closing = state_ != State::Opening;
        if (!error && closing) {
            error = std::make_exception_ptr(StoreError(
                StoreError::Kind::NotOpen,
                QStringLiteral("store %1 was closed before its open finished").arg(name_)));
        }
        // Finishing the promise runs continuations that may destroy the store: it
        // comes last.
        if (error) {
            // When a close is already queued, its own completion sets the state and calls
            // forget(), so doing it here as well would let the box go twice.
            if (!closing) {
                state_ = State::Closed;
                store_->forget(this);
            }
            promise->setException(error);
            promise->finish();
            return;
        }
        for (auto it = loaded->values.cbegin(); it != loaded->values.cend(); ++it)
            entries_.load(it.key(), it.value());
        superseded_ = loaded->superseded;
        // The entries and the count are in place before the state turns Open and before the
        // promise finishes, so a continuation can read the box straight away.
        state_ = State::Open;
        promise->addResult(this);
        promise->finish();
    };
    if (!now) {
        submit(std::move(read), std::move(settle));
        return opened_;
    }
    // A failed open lets the box go (later, through the event loop): the future is taken
    // first.
    const QFuture<Box *> opened = opened_;
    std::exception_ptr error;
    try {
        read(*files_);
    } catch (...) {
        error = std::current_exception();
    }
    settle(error);
    return opened;
}

Value Box::get(QStringView key) const
{
    requireOpen();
    const Value *value = entries_.find(key);
    // A missing key and a key holding null look alike here; containsKey() tells them apart.
    return value != nullptr ? *value : Value {};
}

bool Box::containsKey(QStringView key) const
{
    requireOpen();
    return entries_.find(key) != nullptr;
}

qsizetype Box::length() const
{
    requireOpen();
    return entries_.size();
}

QStringList Box::keys() const
{
    requireOpen();
    return entries_.keys();
}

bool Box::compactionDue() const
{
    // Requiring Open keeps a compaction from being queued behind a close, and compacting_ keeps a
    // second one from being queued while the first is under way.
    if (state_ != State::Open || compacting_ || superseded_ <= compactionThreshold)
        return false;
    const qsizetype entries = entries_.size();
    // With 61 superseded records, 400 entries give 0.1525 and a compaction is due, while 500 give
    // 0.122 and it is not; 1000 entries need 151. An empty box is settled first, which also avoids
    // dividing by zero.
    return entries == 0 || double(superseded_) / double(entries) > compactionRatio;
}

QFuture<void> Box::put(QStringView key, const Value &value)
{
    if (state_ != State::Open)
        return failedFuture<void>(notOpen());
    // Checked before memory changes, so the map never takes a value that could not be written.
    const QString unstorable = unstorableReason(value);
    if (!unstorable.isEmpty()) {
        return failedFuture<void>(
            StoreError(StoreError::Kind::InvalidValue,
                       QStringLiteral("store %1, key %2: %3").arg(name_, key, unstorable)));
    }
    EncodedKey encoded;
    bool replaced;
    try {
        const BoxEntries::Put put = entries_.put(key, value);
        encoded = put.key; // shared with the map, not copied
        replaced = put.replaced;
    } catch (const StoreError &error) {
        return failedFuture<void>(error);
    }
    // Counted when queued, not when written; finishAppend() takes it back if the append fails.
    if (replaced)
        ++superseded_;

    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    submit([encoded, value](BoxFiles &files) { files.append(encoded, &value); },
           [this, encoded, value, replaced, promise](std::exception_ptr error) {
               finishAppend(encoded, value, replaced, promise, error);
           });
    return future;
}

QFuture<void> Box::remove(QStringView key)
{
    if (state_ != State::Open)
        return failedFuture<void>(notOpen());
    std::optional<EncodedKey> encoded;
    try {
        encoded = entries_.remove(key);
    } catch (const StoreError &error) {
        return failedFuture<void>(error);
    }
    // Nothing to delete, so no record is queued and the count stays as it is.
    if (!encoded)
        return readyVoidFuture();
    ++superseded_; // the key's last record, as a replay counts a deletion

    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    submit([key = *encoded](BoxFiles &files) { files.append(key, nullptr); },
           [this, key = *encoded, promise](std::exception_ptr error) {
               finishAppend(key, std::nullopt, true, promise, error);
           });
    return future;
}

void Box::finishAppend(const EncodedKey &key, const std::optional<Value> &value, bool replaced,
                       const PutPromise &promise, std::exception_ptr error)
{
    if (error) {
        entries_.failed(key);
        // A compaction that finished after this write was queued has already set the count to 0,
        // and the check keeps it from going negative.
        if (replaced && superseded_ > 0)
            --superseded_; // the record it would have replaced still stands
        promise->setException(error);
        promise->finish();
        return;
    }
    entries_.appended(key, value ? &*value : nullptr);
    // The promise is handed on to the compaction, so this write's future waits for it; otherwise
    // it finishes here.
    if (compactionDue())
        compact(promise);
    else
        promise->finish();
}

namespace {

// A compaction's StoreError says that it was the compaction that failed.
std::exception_ptr asCompactionFailure(std::exception_ptr error)
{
    // An exception_ptr can be examined only by throwing it again. Errors other than StoreError
    // come back unchanged.
    try {
        std::rethrow_exception(error);
    } catch (const StoreError &e) {
        return std::make_exception_ptr(StoreError(StoreError::Kind::CompactionFailed,
                                                  QString::fromStdString(e.what()), e.path(),
                                                  e.offset(), e.osError()));
    } catch (...) {
    }
    return error;
}

} // namespace

void Box::compact(const PutPromise &promise)
{
    compacting_ = true;
    submit([](BoxFiles &files) { files.compact(); },
           [this, promise](std::exception_ptr error) {
               compacting_ = false;
               // The append itself succeeded, so the value stays even though the future fails.
               // superseded_ is kept on failure, so a later append can set off another try.
               if (error)
                   promise->setException(asCompactionFailure(error));
               else
                   superseded_ = 0;
               promise->finish();
           });
}

QFuture<void> Box::close()
{
    // Repeated calls share the first close's future. After a failed open the box is Closed without
    // close() having run, so closed_ is not valid and a finished future is returned.
    if (state_ == State::Closing || state_ == State::Closed)
        return closed_.isValid() ? closed_ : readyVoidFuture();
    // Set before the job is queued: put(), remove() and compactionDue() refuse from here on, so
    // the close is the last file work and earlier writes still reach the file before it.
    state_ = State::Closing;
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    closed_ = promise->future();
    submit([](BoxFiles &files) { files.close(); },
           [this, promise](std::exception_ptr) {
               state_ = State::Closed;
               store_->forget(this);
               promise->finish(); // last: a continuation may destroy the store
           });
    return closed_;
}

} // namespace kestova::storage

#include "moc_box.cpp"
