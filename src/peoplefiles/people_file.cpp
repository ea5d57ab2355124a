// The import's careful read: open without blocking, look at what was opened, then read
// at most the limit.
#include "peoplefiles/people_file.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestova {
namespace {

// Big enough that a file at the limit takes a few dozen reads, small enough that a
// cancel is seen soon.
constexpr qint64 kChunk = 512 * 1024;

ImportResult failure(ImportError::Kind kind, const QString &detail = {})
{
    ImportResult result;
    result.error = ImportError {kind, 0, detail};
    return result;
}

ImportResult unreadable(int error)
{
    return failure(ImportError::Kind::FileUnreadable, QString::fromLocal8Bit(std::strerror(error)));
}

// Closes the descriptor however the read ends.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::optional<ImportResult> importPeopleFile(const QString &path, QDate today,
                                             const std::atomic<bool> &cancelled,
                                             const std::function<void(double)> &progress)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: opening a pipe for reading otherwise waits for a writer.
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status { };
    if (file.get() < 0) {
        const int error = errno;
        // A socket cannot be opened at all (ENXIO): it is refused as what it is.
        if (::stat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode))
            return failure(ImportError::Kind::NotAFile);
        return unreadable(error);
    }
    // What was opened, not what the name meant a moment before: a link followed, a
    // file swapped in between.
    if (::fstat(file.get(), &status) != 0)
        return unreadable(errno);
    if (!S_ISREG(status.st_mode))
        return failure(ImportError::Kind::NotAFile);
    if (status.st_size > importing::kMaxFileSize)
        return failure(ImportError::Kind::FileTooLarge);

    // The size is what the file held at fstat; it may still grow (or, as in /proc, be
    // given as 0), so the limit is kept while reading too. O_NONBLOCK does nothing to
    // a regular file's reads.
    const qint64 expected = status.st_size;
    QByteArray data;
    data.reserve(expected + kChunk);
    qint64 size = 0;
    for (;;) {
        if (cancelled.load(std::memory_order_relaxed))
            return std::nullopt;
        // One byte more than the limit allows tells a file that grew past it.
        const qint64 room = importing::kMaxFileSize + 1 - size;
        if (room <= 0)
            return failure(ImportError::Kind::FileTooLarge);
        data.resize(size + std::min(kChunk, room));
        const ssize_t got = ::read(file.get(), data.data() + size, data.size() - size);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return unreadable(errno);
        }
        if (got == 0)
            break;
        size += got;
        if (progress)
            progress(expected > 0 ? std::min(1.0, double(size) / double(expected)) : 0.0);
    }
    data.resize(size);
    if (cancelled.load(std::memory_order_relaxed))
        return std::nullopt;
    return importPeople(data, today);
}

} // namespace kestova
