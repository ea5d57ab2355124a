// A file layer for power-loss tests. It works on the real files, and beside them keeps
// what a power cut would leave: of each file only the bytes its last fsync made durable,
// and of the store's directory only the names (created, renamed or deleted) its last
// fsync made durable. Power goes at call number `cut` (counted from 1): that call and
// every later one fail with EIO, as if the machine had stopped.
#pragma once

#include "providers/storage/file_layer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <unistd.h>

namespace kestova::storage::testing {

class PowerLossFileLayer final : public FileLayer {
public:
    // What is in `directory` now counts as durable.
    PowerLossFileLayer(const QString &directory, std::int64_t cut)
        : directory_(directory)
        , cut_(cut)
    {
        std::lock_guard lock(mutex_);
        for (const auto &[name, identity] : listDirectory()) {
            QFile file(directory_ + u'/' + QFile::decodeName(name));
            if (file.open(QIODevice::ReadOnly))
                durableBytes_[identity] = file.readAll();
        }
        durableNames_ = listDirectory();
    }

    // The directory as the machine finds it after the cut: name -> bytes.
    std::map<QByteArray, QByteArray> survivors() const
    {
        std::lock_guard lock(mutex_);
        std::map<QByteArray, QByteArray> files;
        for (const auto &[name, identity] : durableNames_) {
            const auto bytes = durableBytes_.find(identity);
            files[name] = bytes != durableBytes_.end() ? bytes->second : QByteArray();
        }
        return files;
    }

    std::int64_t calls() const { return calls_; }
    bool powerLost() const { return calls_ >= cut_; }
    // Calls that went through: renames, and the number of the last fsync of the directory.
    std::int64_t renames() const { return renames_; }
    std::int64_t lastDirectorySync() const { return lastDirectorySync_; }

    int open(const char *path, int flags, mode_t mode) override
    {
        if (fails())
            return failWith(EIO);
        struct stat info { };
        const bool existed = real().stat(path, &info) == 0;
        const int fd = real().open(path, flags, mode);
        if (fd >= 0 && real().fstat(fd, &info) == 0) {
            std::lock_guard lock(mutex_);
            // A new file may reuse the inode number of a deleted one: a new identity.
            if (!existed || identities_.count(info.st_ino) == 0)
                identities_[info.st_ino] = nextIdentity_++;
        }
        return fd;
    }
    int close(int fd) override
    {
        const bool fail = fails();
        const int result = real().close(fd); // the descriptor goes either way
        return fail ? failWith(EIO) : result;
    }
    ssize_t pread(int fd, void *buffer, std::size_t size, off_t offset) override
    {
        return fails() ? failWith(EIO) : real().pread(fd, buffer, size, offset);
    }
    ssize_t pwrite(int fd, const void *buffer, std::size_t size, off_t offset) override
    {
        return fails() ? failWith(EIO) : real().pwrite(fd, buffer, size, offset);
    }
    int ftruncate(int fd, off_t length) override
    {
        return fails() ? failWith(EIO) : real().ftruncate(fd, length);
    }
    int fsync(int fd) override
    {
        const std::int64_t call = calls_ + 1;
        if (fails())
            return failWith(EIO);
        const int result = real().fsync(fd);
        struct stat info { };
        if (result != 0 || real().fstat(fd, &info) != 0)
            return result;
        std::lock_guard lock(mutex_);
        if (S_ISDIR(info.st_mode)) {
            durableNames_ = listDirectory();
            lastDirectorySync_ = call;
        } else {
            durableBytes_[identityOf(info.st_ino)] = contentsOf(fd);
        }
        return result;
    }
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
        if (fails())
            return failWith(EIO);
        const int result = real().rename(from, to);
        if (result == 0)
            ++renames_;
        return result;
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
    static int failWith(int error)
    {
        errno = error;
        return -1;
    }
    bool fails() { return ++calls_ >= cut_; }

    int identityOf(ino_t inode)
    {
        const auto found = identities_.find(inode);
        if (found != identities_.end())
            return found->second;
        return identities_[inode] = nextIdentity_++;
    }

    std::map<QByteArray, int> listDirectory()
    {
        std::map<QByteArray, int> names;
        const QStringList entries
            = QDir(directory_)
                  .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &entry : entries) {
            struct stat info { };
            const QByteArray name = QFile::encodeName(entry);
            if (::stat(QFile::encodeName(directory_ + u'/' + entry).constData(), &info) == 0)
                names[name] = identityOf(info.st_ino);
        }
        return names;
    }

    // Through /proc, whatever name the file has now and whatever the descriptor's mode.
    static QByteArray contentsOf(int fd)
    {
        QFile file(QStringLiteral("/proc/self/fd/%1").arg(fd));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    const QString directory_;
    const std::int64_t cut_;
    std::atomic<std::int64_t> calls_ = 0;
    std::atomic<std::int64_t> renames_ = 0;
    std::atomic<std::int64_t> lastDirectorySync_ = 0;
    mutable std::mutex mutex_; // guards the maps below
    std::map<ino_t, int> identities_; // live inode -> file identity
    int nextIdentity_ = 1;
    std::map<int, QByteArray> durableBytes_; // identity -> bytes as of its last fsync
    std::map<QByteArray, int> durableNames_; // name -> identity as of the directory's fsync
};

} // namespace kestova::storage::testing
