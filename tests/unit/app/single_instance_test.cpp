// One running copy: a knock is answered only once the holder's window is up, a holder
// whose start fails closes waiting knocks unanswered, a socket left by a copy killed with
// SIGKILL is replaced by the next holder, and the socket lives in a private runtime
// folder under a short name made from the settings folder. A request raises, or raises
// and names a person to show; one that is not a request is dropped unanswered. Clients
// that never ask are bounded and dropped, a holder out of file descriptors keeps its
// socket and answers once it can, and a usual folder another user made first gives way
// to one of the holder's own that later starts find.
#include "app/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace kestova {
namespace {

using namespace std::chrono_literals;
using Knock = SingleInstance::Knock;

// The server of the listening tests needs an application object.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override { app_ = std::make_unique<QCoreApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[sizeof("single_instance_test")] = "single_instance_test";
    char *argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
};
const auto *const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

const QString childProgram = QStringLiteral(KESTOVA_SINGLE_INSTANCE_CHILD);

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        runtime_ = home_.filePath(QStringLiteral("runtime"));
        ASSERT_TRUE(QDir().mkpath(runtime_));
        savedRuntime_ = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_));
    }
    void TearDown() override
    {
        for (auto &child : children_) {
            child->kill();
            child->waitForFinished();
        }
        qputenv("XDG_RUNTIME_DIR", savedRuntime_);
    }

    // A child holding the folder's socket, once it listens.
    QProcess &startHolder()
    {
        auto &child = *children_.emplace_back(std::make_unique<QProcess>());
        child.start(childProgram, {directory_});
        EXPECT_TRUE(child.waitForStarted());
        EXPECT_EQ(nextLine(child), "listening\n") << child.readAllStandardError().toStdString();
        return child;
    }

    // A command to the holder, written through at once: nobody runs an event loop here.
    static void tell(QProcess &child, const char *command)
    {
        child.write(command);
        EXPECT_TRUE(child.waitForBytesWritten(5000));
    }

    static QByteArray nextLine(QProcess &child)
    {
        while (!child.canReadLine() && child.state() != QProcess::NotRunning)
            child.waitForReadyRead(10000);
        return child.readLine();
    }

    // Knocks from another thread while `meanwhile` runs here, which the knock must still
    // be waiting for.
    template <typename Meanwhile>
    Knock knockWhile(Meanwhile meanwhile,
                     const char *why = "the knock ended before the holder's window was up")
    {
        std::promise<Knock> result;
        std::future<Knock> knocked = result.get_future();
        std::unique_ptr<QThread> thread(QThread::create([&] {
            SingleInstance later(directory_, 10s);
            result.set_value(later.knock());
        }));
        thread->start();
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(knocked.wait_for(0s), std::future_status::timeout) << why;
        meanwhile();
        thread->wait();
        return knocked.get();
    }

    // A connection to the holder's socket as a bare descriptor, that never asks.
    static int connectIdle(const QString &socketPath)
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketPath);
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        if (fd < 0
            || ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
            if (fd >= 0)
                ::close(fd);
            return -1;
        }
        return fd;
    }
    // Whether the holder has closed that connection; waits up to `wait` for it.
    static bool closedByHolder(int fd, std::chrono::milliseconds wait = 0ms)
    {
        pollfd ready {fd, POLLIN, 0};
        char byte = 0;
        return ::poll(&ready, 1, int(wait.count())) == 1
            && ::recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK) == 0;
    }

    QTemporaryDir home_;
    QString runtime_;
    QByteArray savedRuntime_;
    QString directory_ = home_.filePath(QStringLiteral("Documents/Kestova"));
    std::vector<std::unique_ptr<QProcess>> children_;
};

TEST_F(SingleInstanceTest, AKnockIsAnsweredOnlyOnceTheWindowIsUp)
{
    QProcess &holder = startHolder();
    const Knock knock = knockWhile([&] { tell(holder, "ready\n"); });
    EXPECT_EQ(knock, Knock::Answered);
    EXPECT_EQ(nextLine(holder), "raised\n");

    SingleInstance again(directory_);
    EXPECT_EQ(again.knock(), Knock::Answered);
    EXPECT_EQ(nextLine(holder), "raised\n");
}

TEST_F(SingleInstanceTest, AFailedStartClosesWaitingKnocksUnanswered)
{
    QProcess &holder = startHolder();
    const Knock knock = knockWhile([&] { tell(holder, "fail\n"); });
    EXPECT_EQ(knock, Knock::Closed);
    // From then on nothing listens (once the holder has closed its server, right after
    // the waiting knocks): later starts wait for the lock instead.
    SingleInstance later(directory_);
    for (int wait = 0; wait < 500 && QFileInfo::exists(later.socketPath()); ++wait)
        std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(QFileInfo::exists(later.socketPath()));
    EXPECT_EQ(later.knock(), Knock::NoServer);
    holder.closeWriteChannel();
    EXPECT_FALSE(holder.canReadLine());
}

TEST_F(SingleInstanceTest, AStoppedHolderIsSilentAndKeepsItsSocket)
{
    QProcess &holder = startHolder();
    tell(holder, "ready\n");
    ::kill(pid_t(holder.processId()), SIGSTOP);
    SingleInstance later(directory_, 300ms);
    EXPECT_EQ(later.knock(), Knock::Silent);
    EXPECT_TRUE(QFileInfo::exists(later.socketPath()));
    ::kill(pid_t(holder.processId()), SIGCONT);
    SingleInstance afterwards(directory_);
    EXPECT_EQ(afterwards.knock(), Knock::Answered);
}

TEST_F(SingleInstanceTest, TheNextHolderReplacesTheSocketOfACopyKilledWithSigkill)
{
    QProcess &crashed = startHolder();
    ::kill(pid_t(crashed.processId()), SIGKILL);
    ASSERT_TRUE(crashed.waitForFinished());
    SingleInstance probe(directory_);
    ASSERT_TRUE(QFileInfo::exists(probe.socketPath())) << "the killed copy left no socket";
    EXPECT_EQ(probe.knock(), Knock::NoServer);

    QProcess &next = startHolder();
    tell(next, "ready\n");
    EXPECT_EQ(probe.knock(), Knock::Answered);
    EXPECT_EQ(nextLine(next), "raised\n");
}

TEST_F(SingleInstanceTest, NobodyListensWhereNoHolderIs)
{
    SingleInstance nobody(directory_, 300ms);
    EXPECT_EQ(nobody.knock(), Knock::NoServer);
    EXPECT_FALSE(QFileInfo::exists(nobody.socketPath()));
}

TEST_F(SingleInstanceTest, AKnockForAPersonNamesThemToTheHolder)
{
    QProcess &holder = startHolder();
    tell(holder, "ready\n");
    const QString sara = QStringLiteral("11111111-1111-4111-8111-111111111111");
    SingleInstance later(directory_);
    EXPECT_EQ(later.knock(sara), Knock::Answered);
    EXPECT_EQ(nextLine(holder), QByteArray("raised ") + sara.toLatin1() + '\n');
}

struct Request {
    const char *name;
    friend void PrintTo(const Request &c, std::ostream *os) { *os << c.name; }
    QList<QByteArray> writes; // sent one after the other, each flushed
    const char *holderSays; // the holder's line for it; null: dropped, no answer
};

class RequestTest : public SingleInstanceTest, public ::testing::WithParamInterface<Request> { };

// Each request straight over the socket, as another program could send it.
TEST_P(RequestTest, IsAnsweredOrDropped)
{
    QProcess &holder = startHolder();
    tell(holder, "ready\n");
    QLocalSocket client;
    client.connectToServer(SingleInstance::socketPathFor(directory_));
    ASSERT_TRUE(client.waitForConnected(5000));
    for (const QByteArray &part : GetParam().writes) {
        // The holder may have dropped the client already.
        if (client.state() != QLocalSocket::ConnectedState)
            break;
        client.write(part);
        client.waitForBytesWritten(5000);
        std::this_thread::sleep_for(50ms);
    }
    if (GetParam().holderSays == nullptr) {
        if (client.state() == QLocalSocket::ConnectedState) {
            EXPECT_TRUE(client.waitForDisconnected(10000)) << "the holder kept the client";
        }
        EXPECT_EQ(client.readAll(), QByteArray());
        // The holder said nothing for it: its next line is the next knock's.
        SingleInstance later(directory_);
        EXPECT_EQ(later.knock(), Knock::Answered);
        EXPECT_EQ(nextLine(holder), "raised\n");
        return;
    }
    while (!client.canReadLine() && client.waitForReadyRead(10000)) { }
    EXPECT_EQ(client.readLine(), "raised\n");
    EXPECT_EQ(nextLine(holder), QByteArray(GetParam().holderSays) + '\n');
}

const QByteArray sara = QByteArrayLiteral("11111111-1111-4111-8111-111111111111");

INSTANTIATE_TEST_SUITE_P(
    Requests, RequestTest,
    ::testing::Values(
        Request {"PlainRaise", {"raise\n"}, "raised"},
        Request {
            "Person", {"person " + sara + "\n"}, "raised 11111111-1111-4111-8111-111111111111"},
        Request {"PersonInCapitals",
                 {"person AAAAAAAA-1111-4111-8111-11111111111F\n"},
                 "raised aaaaaaaa-1111-4111-8111-11111111111f"},
        Request {"PersonInPieces",
                 {"pers", "on " + sara.left(10), sara.mid(10) + "\n"},
                 "raised 11111111-1111-4111-8111-111111111111"},
        Request {"PersonInBracesOnlyRaises", {"person {" + sara + "}\n"}, "raised"},
        Request {
            "MalformedIdOnlyRaises", {"person 11111111-1111-4111-8111-11111111111z\n"}, "raised"},
        Request {"EmptyIdOnlyRaises", {"person \n"}, "raised"},
        Request {"UnknownRequest", {"open\n"}, nullptr},
        Request {"RaiseWithoutTheLineEndIsNotARequest", {"raise"}, nullptr},
        Request {"OversizedLine", {"person " + QByteArray(100, 'a') + "\n"}, nullptr},
        Request {"EndlessLine", {QByteArray(70, 'r'), QByteArray(4000, 'r')}, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

struct Runtime {
    const char *name;
    friend void PrintTo(const Runtime &c, std::ostream *os) { *os << c.name; }
    bool set; // XDG_RUNTIME_DIR set to a folder of the test's; else unset
};

class SocketPlaceTest : public SingleInstanceTest,
                        public ::testing::WithParamInterface<Runtime> { };

TEST_P(SocketPlaceTest, APrivateFolderAndAShortNamePerSettingsFolder)
{
    if (!GetParam().set)
        qunsetenv("XDG_RUNTIME_DIR");
    ::umask(0); // whatever the umask, the folder is private
    const QString deep = home_.filePath(QString(200, u'd') + u'/' + QString(200, u'e')
                                        + QStringLiteral("/Kestova"));
    SingleInstance first(directory_), other(deep);
    QString error;
    const bool listening = first.listen(&error);
    ::umask(022);
    ASSERT_TRUE(listening) << error.toStdString();

    const QFileInfo socket(first.socketPath());
    const QString expectedFolder = GetParam().set
        ? runtime_ + QStringLiteral("/kestova")
        : QDir::tempPath() + QStringLiteral("/kestova-%1").arg(::geteuid());
    EXPECT_EQ(socket.dir().path(), expectedFolder);
    struct stat info { };
    ASSERT_EQ(::lstat(QFile::encodeName(expectedFolder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode_t(0700));
    EXPECT_EQ(info.st_uid, ::geteuid());
    EXPECT_FALSE(socket.filePath().startsWith(home_.filePath(QStringLiteral("Documents"))))
        << "beside the settings";

    EXPECT_NE(other.socketPath(), first.socketPath());
    EXPECT_EQ(QFileInfo(other.socketPath()).fileName().size(),
              socket.fileName().size()); // as short for a 400-character folder
    EXPECT_EQ(SingleInstance::socketPathFor(directory_ + QStringLiteral("/")), first.socketPath());
}

INSTANTIATE_TEST_SUITE_P(Runtimes, SocketPlaceTest,
                         ::testing::Values(Runtime {"XdgRuntimeDir", true},
                                           Runtime {"TemporaryFolder", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// A program that opens connections and never asks cannot crowd out a start: the holder
// keeps at most kMaxIdleClients of them, dropping the oldest for each new one, answers
// the knock behind them, and drops the rest once they stayed silent.
TEST_F(SingleInstanceTest, ClientsThatNeverAskAreBoundedAndDropped)
{
    QProcess &holder = startHolder();
    tell(holder, "ready\n");
    const QString socketPath = SingleInstance::socketPathFor(directory_);
    std::vector<int> idle;
    for (int i = 0; i < 4 * SingleInstance::kMaxIdleClients; ++i) {
        idle.push_back(connectIdle(socketPath));
        ASSERT_GE(idle.back(), 0) << "connection " << i;
    }
    SingleInstance later(directory_);
    EXPECT_EQ(later.knock(), Knock::Answered);
    EXPECT_EQ(nextLine(holder), "raised\n");
    // The holder took the knock after all of them: by then it had let go of all but the
    // newest it may keep.
    int closed = 0;
    for (const int fd : idle)
        closed += closedByHolder(fd) ? 1 : 0;
    EXPECT_GE(closed, int(idle.size()) - SingleInstance::kMaxIdleClients);
    for (const int fd : idle) {
        EXPECT_TRUE(closedByHolder(fd, 10s)) << "an idle client was kept";
        ::close(fd);
    }
    EXPECT_TRUE(QFileInfo::exists(socketPath));
}

// accept() failing for want of descriptors (EMFILE) once made QLocalServer close and
// delete its socket, so that no later start found the running copy. Here the holder
// keeps its socket: a knock waits until a descriptor is free, and an idle client's is
// taken back for it at once.
TEST_F(SingleInstanceTest, AHolderOutOfDescriptorsKeepsItsSocketAndAnswers)
{
    QProcess &holder = startHolder();
    tell(holder, "ready\n");
    const QString socketPath = SingleInstance::socketPathFor(directory_);
    tell(holder, "hog\n");
    ASSERT_EQ(nextLine(holder), "hogged\n");
    const Knock waited = knockWhile(
        [&] {
            EXPECT_TRUE(QFileInfo::exists(socketPath)) << "the holder let go of its socket";
            tell(holder, "release\n");
        },
        "the knock ended while the holder had no descriptor to take it");
    EXPECT_EQ(waited, Knock::Answered);
    EXPECT_EQ(nextLine(holder), "released\n");
    EXPECT_EQ(nextLine(holder), "raised\n");

    // One client that never asks, taken in before the next knock, which the holder
    // answers: then the holder runs out of descriptors again.
    const int idle = connectIdle(socketPath);
    ASSERT_GE(idle, 0);
    SingleInstance later(directory_);
    ASSERT_EQ(later.knock(), Knock::Answered);
    ASSERT_EQ(nextLine(holder), "raised\n");
    tell(holder, "hog\n");
    ASSERT_EQ(nextLine(holder), "hogged\n");
    EXPECT_EQ(later.knock(), Knock::Answered);
    EXPECT_EQ(nextLine(holder), "raised\n");
    EXPECT_TRUE(closedByHolder(idle, 10s)) << "the idle client was not dropped for the knock";
    ::close(idle);
    EXPECT_TRUE(QFileInfo::exists(socketPath));
}

struct Squat {
    const char *name;
    friend void PrintTo(const Squat &c, std::ostream *os) { *os << c.name; }
    enum Kind { OtherUsersFolder, PlainFile, LinkToAFolder } kind;
};

class SquattedFolderTest : public SingleInstanceTest, public ::testing::WithParamInterface<Squat> {
protected:
    void SetUp() override
    {
        SingleInstanceTest::SetUp();
        if (qEnvironmentVariableIsSet("TMPDIR"))
            savedTemp_ = qgetenv("TMPDIR");
        // A temporary folder of the test's own, shared as /tmp is.
        temp_ = home_.filePath(QStringLiteral("tmp"));
        ASSERT_EQ(::mkdir(QFile::encodeName(temp_).constData(), 0700), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(temp_).constData(), 01777), 0);
        qputenv("TMPDIR", QFile::encodeName(temp_));
        qunsetenv("XDG_RUNTIME_DIR");
        // The store has made the settings folder by the time its lock holder listens.
        ASSERT_TRUE(QDir().mkpath(directory_));
    }
    void TearDown() override
    {
        SingleInstanceTest::TearDown();
        if (savedTemp_)
            qputenv("TMPDIR", *savedTemp_);
        else
            qunsetenv("TMPDIR");
    }

    QString temp_;
    std::optional<QByteArray> savedTemp_;
};

// With no runtime folder, another local user makes /tmp/kestova-<uid> first (or puts a
// file or a link there): the holder listens in a folder of its own under a fresh name,
// which the settings folder records, and a later start, as "Open" on a reminder makes
// one, reaches it there. What the other user made is left as it was.
TEST_P(SquattedFolderTest, TheHolderTakesAFolderOfItsOwnThatLaterStartsFind)
{
    const QString usual = temp_ + QStringLiteral("/kestova-%1").arg(::geteuid());
    const QByteArray usualPath = QFile::encodeName(usual);
    switch (GetParam().kind) {
    case Squat::OtherUsersFolder:
        if (::geteuid() != 0)
            GTEST_SKIP() << "only root can give a folder to another user";
        ASSERT_EQ(::mkdir(usualPath.constData(), 0755), 0);
        ASSERT_EQ(::chown(usualPath.constData(), 65534, 65534), 0); // nobody
        break;
    case Squat::PlainFile: {
        QFile file(usual);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("squatted\n");
        break;
    }
    case Squat::LinkToAFolder: {
        const QString elsewhere = home_.filePath(QStringLiteral("elsewhere"));
        ASSERT_TRUE(QDir().mkdir(elsewhere));
        ASSERT_TRUE(QFile::link(elsewhere, usual));
        break;
    }
    }
    struct stat before { };
    ASSERT_EQ(::lstat(usualPath.constData(), &before), 0);

    QProcess &holder = startHolder();
    tell(holder, "ready\n");
    const QString sara = QStringLiteral("11111111-1111-4111-8111-111111111111");
    SingleInstance later(directory_);
    EXPECT_EQ(later.knock(), Knock::Answered);
    EXPECT_EQ(nextLine(holder), "raised\n");
    EXPECT_EQ(later.knock(sara), Knock::Answered);
    EXPECT_EQ(nextLine(holder), QByteArray("raised ") + sara.toLatin1() + '\n');

    const QString folder = QFileInfo(later.socketPath()).path();
    EXPECT_TRUE(folder.startsWith(usual + u'-')) << folder.toStdString();
    struct stat info { };
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, mode_t(0700));
    EXPECT_EQ(info.st_uid, ::geteuid());
    QFile record(QDir(directory_).filePath(SingleInstance::recordName));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_EQ(record.readAll(), QFile::encodeName(folder) + '\n');

    struct stat after { };
    ASSERT_EQ(::lstat(usualPath.constData(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_ino, before.st_ino);

    // The next holder, after this one is gone, listens in the same folder.
    holder.kill();
    holder.waitForFinished();
    QProcess &next = startHolder();
    tell(next, "ready\n");
    EXPECT_EQ(later.knock(), Knock::Answered);
    EXPECT_EQ(nextLine(next), "raised\n");
    EXPECT_EQ(QFileInfo(later.socketPath()).path(), folder);
}

INSTANTIATE_TEST_SUITE_P(Squats, SquattedFolderTest,
                         ::testing::Values(Squat {"AnotherUsersFolder", Squat::OtherUsersFolder},
                                           Squat {"APlainFile", Squat::PlainFile},
                                           Squat {"ALinkToAFolder", Squat::LinkToAFolder}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SingleInstanceTest, ARuntimeFolderOpenToOthersIsNotUsedForKnocks)
{
    QProcess &holder = startHolder();
    tell(holder, "ready\n");
    SingleInstance later(directory_);
    ASSERT_EQ(later.knock(), Knock::Answered);
    ASSERT_EQ(nextLine(holder), "raised\n");
    // Someone made it world-writable: the socket there may be anybody's.
    const QByteArray folder = QFile::encodeName(runtime_ + QStringLiteral("/kestova"));
    ASSERT_EQ(::chmod(folder.constData(), 0777), 0);
    EXPECT_EQ(later.knock(), Knock::NoServer);
    ::chmod(folder.constData(), 0700);
}

} // namespace
} // namespace kestova
