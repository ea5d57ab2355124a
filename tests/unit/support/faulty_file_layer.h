// A file layer for tests that lets call number N (counted from 1 across all calls) go
// wrong: fail once, fail it and every later call, or kill the process right before it.
// A failing write first writes half its bytes, as a full disk can; a failing close
// still closes, as Linux does. Renames alone can be made to fail too.
#pragma once

#include "providers/storage/file_layer.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <set>
#include <unistd.h>

namespace kestova::storage::testing {

class FaultyFileLayer final : public FileLayer {
public:
    enum class Mode { Once, Forever, Kill };

    FaultyFileLayer() = default;
    FaultyFileLayer(std::int64_t at, Mode mode)
        : at_(at)
        , mode_(mode)
    {
    }

    void arm(std::int64_t at, Mode mode)
    {
        calls_ = 0;
        at_ = at;
        mode_ = mode;
    }
    // Fails (torn, as above) only the listed writes, counted from 1.
    void failWrites(std::set<int> writes)
    {
        writes_ = 0;
        failingWrites_ = std::move(writes);
    }
    // The errno of a failing write (ENOSPC unless set).
    void setWriteError(int error) { writeError_ = error; }
    // Every rename fails from now on, and nothing else: a compaction that cannot finish.
    void failRenames() { failRenames_ = true; }
    std::int64_t calls() const { return calls_; }
    std::int64_t renames() const { return renames_; }
    std::int64_t failures() const { return failures_; }

    int open(const char *path, int flags, mode_t mode) override
    {
        return fails() ? failWith(EIO) : real().open(path, flags, mode);
    }
    int close(int fd) override
    {
        const bool fail = fails();
        const int result = real().close(fd);
        return fail ? failWith(EIO) : result;
    }
    ssize_t pread(int fd, void *buffer, std::size_t size, off_t offset) override
    {
        return fails() ? failWith(EIO) : real().pread(fd, buffer, size, offset);
    }
    ssize_t pwrite(int fd, const void *buffer, std::size_t size, off_t offset) override
    {
        const bool listed = failingWrites_.count(++writes_) > 0;
        if (!fails() && !listed)
            return real().pwrite(fd, buffer, size, offset);
        if (size > 1)
            real().pwrite(fd, buffer, size / 2, offset);
        return failWith(writeError_);
    }
    int ftruncate(int fd, off_t length) override
    {
        return fails() ? failWith(EIO) : real().ftruncate(fd, length);
    }
    int fsync(int fd) override { return fails() ? failWith(EIO) : real().fsync(fd); }
    int fstat(int fd, struct stat *info) override
    {
        return fails() ? failWith(EIO) : real().fstat(fd, info);
    }
    int stat(const char *path, struct stat *info) override
    {
        return fails() ? failWith(EIO) : real().stat(path, info);
    }
    int rename(const char *from, const char *to) override
    {
        if (fails() || failRenames_)
            return failWith(EIO);
        ++renames_;
        return real().rename(from, to);
    }
    int unlink(const char *path) override { return fails() ? failWith(EIO) : real().unlink(path); }
    int mkdir(const char *path, mode_t mode) override
    {
        return fails() ? failWith(EIO) : real().mkdir(path, mode);
    }
    int flock(int fd, int operation) override
    {
        return fails() ? failWith(EIO) : real().flock(fd, operation);
    }
    int fchmod(int fd, mode_t mode) override
    {
        return fails() ? failWith(EIO) : real().fchmod(fd, mode);
    }

private:
    static FileLayer &real() { return FileLayer::system(); }

    bool fails()
    {
        const std::int64_t n = ++calls_;
        if (at_ <= 0)
            return false;
        if (mode_ == Mode::Kill) {
            if (n == at_)
                ::kill(::getpid(), SIGKILL);
            return false;
        }
        const bool fail = mode_ == Mode::Once ? n == at_ : n >= at_;
        if (fail)
            ++failures_;
        return fail;
    }
    static int failWith(int error)
    {
        errno = error;
        return -1;
    }

    std::atomic<std::int64_t> calls_ = 0;
    std::atomic<std::int64_t> failures_ = 0;
    std::atomic<std::int64_t> renames_ = 0;
    int writes_ = 0;
    std::set<int> failingWrites_;
    int writeError_ = ENOSPC;
    std::atomic<bool> failRenames_ = false;
    std::int64_t at_ = 0;
    Mode mode_ = Mode::Once;
};

} // namespace kestova::storage::testing
