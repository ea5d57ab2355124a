// The one error type of the settings store: what went wrong, with the file and (for a
// bad record) the offset, so that a failed open or write can be reported in one line.
#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>

namespace kestova::storage {

class StoreError : public std::runtime_error {
public:
    enum class Kind {
        NoDirectory, // the store directory was never set
        NotOpen, // fetch, read or write of a store that is not open
        InvalidKey, // a key the format cannot hold (over 255 bytes of UTF-8)
        InvalidValue, // a value that would not read back as itself
        LockHeld, // another process holds the store's lock
        BadRecord, // a record with a right checksum but contents we cannot read
        Io, // a system call on one of the store's files failed
        Unsafe, // a store file or folder that is a link, not a plain file, or another user's
        CompactionFailed, // the record was appended, but rewriting the file failed
    };

    static constexpr std::int64_t noOffset = -1;

    StoreError(Kind kind, const QString &message, QString path = {}, std::int64_t offset = noOffset,
               int osError = 0)
        : std::runtime_error(message.toStdString())
        , kind_(kind)
        , path_(std::move(path))
        , offset_(offset)
        , osError_(osError)
    {
    }

    Kind kind() const { return kind_; }
    const QString &path() const { return path_; }
    std::int64_t offset() const { return offset_; }
    int osError() const { return osError_; } // errno of the failed call, or 0

private:
    Kind kind_;
    QString path_;
    std::int64_t offset_;
    int osError_;
};

} // namespace kestova::storage
