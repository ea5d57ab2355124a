// One running copy: a start finds a live copy in another process and has it raised, takes
// over the socket of a copy killed with SIGKILL, leaves a stopped copy's socket alone,
// and two starts at once end with one first copy.
#include "app/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <memory>
#include <vector>

namespace kestova {
namespace {

using namespace std::chrono_literals;
using Claim = SingleInstance::Claim;

const QString childProgram = QStringLiteral(KESTOVA_SINGLE_INSTANCE_CHILD);

// The first copy in these tests serves from this process, so it needs an event loop.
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

// Runs the event loop until `done` or ten seconds have passed; returns `done()`.
template <typename Done> bool spinUntil(Done done)
{
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(10s, &loop, &QEventLoop::quit);
    tick.start(10);
    if (!done())
        loop.exec();
    return done();
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home_.isValid()); }

    void TearDown() override
    {
        for (auto &child : children_) {
            if (child->state() == QProcess::NotRunning)
                continue;
            ::kill(pid_t(child->processId()), SIGCONT);
            child->kill();
            child->waitForFinished();
        }
    }

    // Starts a child claiming `directory_` and returns it once it printed its first line.
    QProcess &startChild(QByteArray *firstLine)
    {
        auto &child = *children_.emplace_back(std::make_unique<QProcess>());
        child.start(childProgram, {directory_});
        EXPECT_TRUE(child.waitForStarted());
        spinUntil([&] { return child.canReadLine() || child.state() == QProcess::NotRunning; });
        *firstLine = child.readLine();
        return child;
    }

    // The next line the child prints while this process keeps its event loop running.
    static QByteArray nextLine(QProcess &child)
    {
        spinUntil([&] { return child.canReadLine() || child.state() == QProcess::NotRunning; });
        return child.readLine();
    }

    QTemporaryDir home_;
    QString directory_ = home_.filePath(QStringLiteral("Documents/Kestova"));
    std::vector<std::unique_ptr<QProcess>> children_;
};

TEST_F(SingleInstanceTest, TheFirstStartCreatesTheFolderAndListens)
{
    SingleInstance instance(directory_);
    EXPECT_EQ(instance.claim(), Claim::First);
    EXPECT_EQ(QFileInfo(instance.socketPath()).dir().path(), directory_);

    QByteArray line;
    startChild(&line);
    EXPECT_EQ(line, "already running\n");
}

TEST_F(SingleInstanceTest, ALaterStartHasTheRunningCopyRaisedAndIsToldSo)
{
    QByteArray line;
    QProcess &first = startChild(&line);
    ASSERT_EQ(line, "first\n") << first.readAllStandardError().toStdString();

    for (int start = 0; start < 2; ++start) {
        SingleInstance later(directory_);
        EXPECT_EQ(later.claim(), Claim::AlreadyRunning);
        EXPECT_EQ(nextLine(first), "raised\n");
    }
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(SingleInstanceTest, ACopyKilledWithSigkillLeavesASocketTheNextStartTakesOver)
{
    QByteArray line;
    QProcess &crashed = startChild(&line);
    ASSERT_EQ(line, "first\n");
    ::kill(pid_t(crashed.processId()), SIGKILL);
    ASSERT_TRUE(crashed.waitForFinished());

    SingleInstance next(directory_);
    ASSERT_TRUE(QFileInfo(next.socketPath()).exists()) << "the killed copy left no socket";
    EXPECT_EQ(next.claim(), Claim::First);

    int raised = 0;
    QObject::connect(&next, &SingleInstance::activationRequested, [&] { ++raised; });
    startChild(&line);
    EXPECT_EQ(line, "already running\n");
    EXPECT_EQ(raised, 1);
}

TEST_F(SingleInstanceTest, AStoppedCopyIsUnreachableAndKeepsItsSocket)
{
    QByteArray line;
    QProcess &stopped = startChild(&line);
    ASSERT_EQ(line, "first\n");
    ::kill(pid_t(stopped.processId()), SIGSTOP);

    SingleInstance later(directory_, 300ms);
    EXPECT_EQ(later.claim(), Claim::Unreachable);

    // Still its socket: once it runs again, the next start reaches it.
    ::kill(pid_t(stopped.processId()), SIGCONT);
    SingleInstance afterwards(directory_);
    EXPECT_EQ(afterwards.claim(), Claim::AlreadyRunning);
}

TEST_F(SingleInstanceTest, AFolderThatCannotBeMadeIsUnreachable)
{
    QFile blocker(home_.filePath(QStringLiteral("Documents")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    SingleInstance instance(directory_);
    EXPECT_EQ(instance.claim(), Claim::Unreachable);
}

TEST_F(SingleInstanceTest, TwoStartsAtOnceLeaveExactlyOneFirstCopy)
{
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        QTemporaryDir home;
        directory_ = home.filePath(QStringLiteral("Kestova"));
        std::vector<QProcess *> pair;
        for (int i = 0; i < 2; ++i) {
            auto &child = *children_.emplace_back(std::make_unique<QProcess>());
            child.start(childProgram, {directory_});
            pair.push_back(&child);
        }
        QList<QByteArray> lines;
        for (QProcess *child : pair)
            lines.append(nextLine(*child));
        std::sort(lines.begin(), lines.end());
        EXPECT_EQ(lines, QList<QByteArray>({"already running\n", "first\n"}));
        for (QProcess *child : pair) {
            child->kill();
            child->waitForFinished();
        }
    }
}

} // namespace
} // namespace kestova
