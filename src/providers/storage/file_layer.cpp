// The real file layer: thin forwards to the POSIX calls, retrying on EINTR.
#include "file_layer.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kestova::storage {

namespace {

// Repeats the call only for -1 with EINTR. Other failures go back at once with errno as the call
// left it, and so does a short count from pread or pwrite: whoever needs all the bytes has to loop
// for the rest.
template <typename Call> auto retrying(Call call)
{
    decltype(call()) result;
    do {
        result = call();
    } while (result == -1 && errno == EINTR);
    return result;
}

class SystemFileLayer final : public FileLayer {
public:
    int open(const char *path, int flags, mode_t mode) override
    {
        // O_CLOEXEC keeps the descriptor out of programs started with exec. A flock belongs to the
        // open file description, so an inherited copy would keep the lock held after this process
        // closed its own.
        return retrying([&] { return ::open(path, flags | O_CLOEXEC, mode); });
    }
    int close(int fd) override { return ::close(fd); } // never retried: the fd is gone
    ssize_t pread(int fd, void *buffer, std::size_t size, off_t offset) override
    {
        return retrying([&] { return ::pread(fd, buffer, size, offset); });
    }
    ssize_t pwrite(int fd, const void *buffer, std::size_t size, off_t offset) override
    {
        return retrying([&] { return ::pwrite(fd, buffer, size, offset); });
    }
    int ftruncate(int fd, off_t length) override
    {
        return retrying([&] { return ::ftruncate(fd, length); });
    }
    int fsync(int fd) override
    {
        return retrying([&] { return ::fsync(fd); });
    }
    int fstat(int fd, struct stat *info) override { return ::fstat(fd, info); }
    int stat(const char *path, struct stat *info) override { return ::stat(path, info); }
    int rename(const char *from, const char *to) override { return ::rename(from, to); }
    int unlink(const char *path) override { return ::unlink(path); }
    int mkdir(const char *path, mode_t mode) override { return ::mkdir(path, mode); }
    int flock(int fd, int operation) override
    {
        // With LOCK_NB, a lock held elsewhere gives EWOULDBLOCK, which is not retried, so a busy
        // lock is reported at once.
        return retrying([&] { return ::flock(fd, operation); });
    }
    int fchmod(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
};

} // namespace

FileLayer &FileLayer::system()
{
    // Built on the first call, even when several threads arrive together. It has no members, so
    // one instance serves every caller.
    static SystemFileLayer layer;
    return layer;
}

} // namespace kestova::storage
