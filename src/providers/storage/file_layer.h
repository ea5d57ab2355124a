// The system calls the store makes on its files, behind one interface so that tests can
// fail any single call (or every call from some point on) and check what survives.
// Each call keeps the POSIX contract: -1 with errno set on failure.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace kestova::storage {

class FileLayer {
public:
    virtual ~FileLayer() = default;

    virtual int open(const char *path, int flags, mode_t mode) = 0;
    virtual int close(int fd) = 0;
    virtual ssize_t pread(int fd, void *buffer, std::size_t size, off_t offset) = 0;
    virtual ssize_t pwrite(int fd, const void *buffer, std::size_t size, off_t offset) = 0;
    virtual int ftruncate(int fd, off_t length) = 0;
    virtual int fsync(int fd) = 0;
    virtual int fstat(int fd, struct stat *info) = 0;
    virtual int stat(const char *path, struct stat *info) = 0;
    virtual int rename(const char *from, const char *to) = 0;
    virtual int unlink(const char *path) = 0;
    virtual int mkdir(const char *path, mode_t mode) = 0;
    virtual int flock(int fd, int operation) = 0;
    virtual int fchmod(int fd, mode_t mode) = 0;

    // The real calls.
    static FileLayer &system();
};

} // namespace kestova::storage
