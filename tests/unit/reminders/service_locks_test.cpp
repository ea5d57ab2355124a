// The reminder service's two locks on real files: its run lock (one service per session
// and settings folder, its place from XDG_RUNTIME_DIR, a link refused) and the watch of
// another process's lock file (a look that finds it held or free without taking it for
// longer, a close reported through inotify, no report of its own looks, its own closes
// dropped, a replaced file followed). Another process's lock is a lock of another open
// file in this one: flock locks belong to the open file.
#include "reminders/lock_file_watch.h"
#include "reminders/run_lock.h"

#include "../support/store_test_support.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <optional>

namespace kestova {
namespace {

// A descriptor of `path`, locked while `locked`; closed with the object.
class Holder {
public:
    explicit Holder(const QString &path, bool locked = true)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        EXPECT_GE(fd_, 0);
        if (locked) {
            EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
        }
    }
    ~Holder() { close(); }
    Holder(const Holder &) = delete;
    Holder &operator=(const Holder &) = delete;
    void close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

class LockFileWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        storage::testing::ensureApplication();
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("general_settings.lock"));
    }
    static void idle() { QTest::qWait(200); }

    QTemporaryDir dir_;
    QString path_;
};

TEST_F(LockFileWatchTest, LooksWithoutHoldingAndHearsTheHoldersClose)
{
    std::optional<Holder> window(std::in_place, path_);
    LockFileWatch watch(path_);
    QSignalSpy closed(&watch, &LockFileWatch::closed);
    ASSERT_TRUE(watch.arm());
    EXPECT_TRUE(watch.held());
    EXPECT_TRUE(watch.held());
    // Its looks are no closes: nothing to report, however often it looks.
    idle();
    EXPECT_EQ(closed.count(), 0);

    window.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed.count() > 0; }, 5000));
    EXPECT_FALSE(watch.held());
    // The look let the lock go again: another process takes it.
    Holder next(path_);
    EXPECT_TRUE(watch.held());
}

TEST_F(LockFileWatchTest, ACloseThatLeavesTheLockHeldIsReportedAndTheLookSaysHeld)
{
    Holder window(path_);
    LockFileWatch watch(path_);
    QSignalSpy closed(&watch, &LockFileWatch::closed);
    ASSERT_TRUE(watch.arm());
    // A start that lost to the window: it opened the file and closed it again.
    Holder(path_, false).close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed.count() > 0; }, 5000));
    EXPECT_TRUE(watch.held());
}

TEST_F(LockFileWatchTest, OwnClosesAreDroppedOnRequest)
{
    Holder(path_, false).close();
    LockFileWatch watch(path_);
    QSignalSpy closed(&watch, &LockFileWatch::closed);
    ASSERT_TRUE(watch.arm());
    Holder(path_).close();
    watch.discardPending();
    idle();
    EXPECT_EQ(closed.count(), 0);
}

TEST_F(LockFileWatchTest, AFileReplacedAtItsNameIsFollowed)
{
    Holder(path_, false).close();
    LockFileWatch watch(path_);
    ASSERT_TRUE(watch.arm());
    ASSERT_TRUE(QFile::remove(path_));
    Holder replacement(path_);
    EXPECT_TRUE(watch.held());
    QSignalSpy closed(&watch, &LockFileWatch::closed);
    replacement.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed.count() > 0; }, 5000));
    EXPECT_FALSE(watch.held());
}

TEST_F(LockFileWatchTest, AMissingFileIsNotWatched)
{
    LockFileWatch watch(path_);
    QString why;
    EXPECT_FALSE(watch.arm(&why));
    EXPECT_FALSE(watch.armed());
    EXPECT_TRUE(why.contains(path_)) << why.toStdString();
    EXPECT_FALSE(watch.held());
}

TEST(RunLock, OneServicePerFolderAndTheNextOnceItIsGone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("service.lock"));
    std::optional<RunLock> first(std::in_place);
    EXPECT_EQ(first->take(path), RunLock::Taken::Yes);
    RunLock second;
    EXPECT_EQ(second.take(path), RunLock::Taken::HeldByAnother);
    first.reset();
    EXPECT_EQ(second.take(path), RunLock::Taken::Yes);
    // Kept for the next one.
    EXPECT_TRUE(QFile::exists(path));
}

TEST(RunLock, ALinkAtItsPlaceIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("notes.txt"));
    const QString path = dir.filePath(QStringLiteral("service.lock"));
    ASSERT_TRUE(QFile::link(target, path));
    RunLock lock;
    QString why;
    EXPECT_EQ(lock.take(path, &why), RunLock::Taken::Failed);
    EXPECT_TRUE(why.contains(path)) << why.toStdString();
    EXPECT_FALSE(QFile::exists(target));
}

struct PlaceCase {
    const char *name;
    std::optional<QByteArray> runtime; // XDG_RUNTIME_DIR; "<dir>" for a real folder
    bool inRuntime;
};

void PrintTo(const PlaceCase &c, std::ostream *out)
{
    *out << c.name;
}

class RunLockPlace : public ::testing::TestWithParam<PlaceCase> { };

TEST_P(RunLockPlace, IsInTheRuntimeFolderElseInTheSettings)
{
    const PlaceCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::optional<QByteArray> previous = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")
        ? std::optional(qgetenv("XDG_RUNTIME_DIR"))
        : std::nullopt;
    if (!c.runtime)
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR",
                *c.runtime == "<dir>" ? QFile::encodeName(dir.path()) : *c.runtime);
    const QString settings = QStringLiteral("/home/sara/Documents/Kestova");
    const QString path = RunLock::pathFor(settings);
    const QString other = RunLock::pathFor(QStringLiteral("/home/omar/Documents/Kestova"));
    if (previous)
        qputenv("XDG_RUNTIME_DIR", *previous);
    else
        qunsetenv("XDG_RUNTIME_DIR");
    if (c.inRuntime) {
        EXPECT_TRUE(path.startsWith(dir.path() + u'/')) << path.toStdString();
        EXPECT_NE(path, other);
    } else {
        EXPECT_EQ(path, settings + QStringLiteral("/reminder_service.lock"));
    }
}

INSTANTIATE_TEST_SUITE_P(Variables, RunLockPlace,
                         ::testing::Values(PlaceCase {"a runtime folder", QByteArray("<dir>"),
                                                      true},
                                           PlaceCase {"unset", std::nullopt, false},
                                           PlaceCase {"relative", QByteArray("runtime"), false},
                                           PlaceCase {"a folder that is not there",
                                                      QByteArray("/nonexistent/run"), false}));

} // namespace
} // namespace kestova
