// The store against a second process: the lock keeps one out until its holder dies, and
// a writer killed at any file call of a compaction leaves a store that opens with the
// same values.
#include "../../support/store_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

namespace kestova::storage::testing {
namespace {

const QString child = QStringLiteral(KESTOVA_STORAGE_CHILD);

using ProcessTest = StoreFixture;

TEST_F(ProcessTest, TheLockKeepsASecondProcessOutUntilTheHolderIsKilled)
{
    QProcess holder;
    holder.start(child, {QStringLiteral("hold"), directory_});
    ASSERT_TRUE(holder.waitForStarted());
    while (!holder.canReadLine())
        ASSERT_TRUE(holder.waitForReadyRead(10000)) << holder.readAllStandardError().toStdString();
    ASSERT_EQ(holder.readLine(), QByteArray("open\n"));

    EXPECT_EQ(open(), nullptr);
    ASSERT_TRUE(openError_);
    EXPECT_EQ(openError_->kind(), StoreError::Kind::LockHeld);
    EXPECT_EQ(openError_->path(), lockPath());

    ::kill(pid_t(holder.processId()), SIGKILL);
    ASSERT_TRUE(holder.waitForFinished());
    EXPECT_EQ(holder.exitStatus(), QProcess::CrashExit);
    ASSERT_NE(open(), nullptr) << openError_->what();

    // And the other way round, while this process holds it.
    QProcess second;
    second.start(child, {QStringLiteral("hold"), directory_});
    ASSERT_TRUE(second.waitForFinished());
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 3);
    EXPECT_TRUE(second.readAllStandardError().contains(lockPath().toUtf8()));
}

TEST_F(ProcessTest, AWriterKilledAtAnyCallOfACompactionLeavesTheSameValues)
{
    // 60 superseded records: the child's one write of color sets off the compaction.
    QByteArray log = recordOf(QStringLiteral("themeIsDark"), false)
        + recordOf(QStringLiteral("languageCode"), QStringLiteral("ar"));
    for (int i = 1; i <= 61; ++i)
        log += recordOf(QStringLiteral("color"), std::int64_t(i));

    int killed = 0;
    bool sawLeftover = false;
    bool sawNewValueAfterKill = false;
    bool finished = false;
    for (int at = 1; at < 100 && !finished; ++at) {
        SCOPED_TRACE(::testing::Message() << "killed at call " << at);
        QDir(directory_).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(directory_));
        writeAll(dataPath(), log);

        QProcess writer;
        writer.start(child, {QStringLiteral("compact"), directory_, QString::number(at)});
        ASSERT_TRUE(writer.waitForFinished(30000));
        if (writer.exitStatus() == QProcess::NormalExit) {
            ASSERT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
            finished = true;
        } else {
            ++killed;
        }
        sawLeftover = sawLeftover || QFileInfo::exists(compactionPath());

        notices_.str({});
        Box *box = open();
        ASSERT_NE(box, nullptr) << openError_->what();
        EXPECT_EQ(notices(), "");
        EXPECT_FALSE(QFileInfo::exists(compactionPath()));
        EXPECT_EQ(box->get(QStringLiteral("themeIsDark")), Value(false));
        EXPECT_EQ(box->get(QStringLiteral("languageCode")), Value(QStringLiteral("ar")));
        const Value colour = box->get(QStringLiteral("color"));
        EXPECT_TRUE(colour == Value(std::int64_t(61)) || colour == Value(std::int64_t(7)));
        if (finished) {
            EXPECT_EQ(colour, Value(std::int64_t(7)));
            EXPECT_EQ(QFileInfo(dataPath()).size(), 23 + 29 + 24); // compacted
        } else {
            sawNewValueAfterKill = sawNewValueAfterKill || colour == Value(std::int64_t(7));
        }
        closeStore();
    }
    EXPECT_TRUE(finished);
    EXPECT_GE(killed, 10); // the append and every call of the compaction
    EXPECT_TRUE(sawLeftover);
    EXPECT_TRUE(sawNewValueAfterKill);
}

} // namespace
} // namespace kestova::storage::testing
