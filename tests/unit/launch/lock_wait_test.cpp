// Opening the settings while another store holds their lock: flock locks belong to the
// open file, so a second Store in this process meets the lock as another process would.
#include "launch/launch.h"
#include "providers/general_settings_provider.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace kestova {
namespace {

using Outcome = LockedOpening::Outcome;
using namespace std::chrono_literals;

// Each test gets a new fixture object, so the folder, both stores and the count of tries start
// afresh. holder_ plays the store that already has the settings, waiter_ the one that
// openWaitingForLock keeps trying to open.
class LockWait : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    // A store in the folder that has the settings open, and so holds their lock.
    void hold()
    {
        holder_ = std::make_unique<storage::Store>();
        holder_->setDirectory(folder_.path());
        // result() blocks until the opening has finished, so the lock is already held when the
        // test starts its own tries.
        ASSERT_NE(holder_->openBox(GeneralSettings::boxName, storage::Store::Opening::Now).result(),
                  nullptr);
    }

    // One try of the waiting store; counts the tries.
    QFuture<storage::Box *> tryOpen()
    {
        ++tries_;
        // A new store for each try: the assignment destroys the store of the failed try before the
        // next opening begins.
        waiter_ = std::make_unique<storage::Store>();
        waiter_->setDirectory(folder_.path());
        return waiter_->openBox(GeneralSettings::boxName, storage::Store::Opening::Now);
    }

    // Declared before the stores and so destroyed after them: both have let go of their files when
    // the folder is removed.
    QTemporaryDir folder_;
    std::unique_ptr<storage::Store> holder_;
    std::unique_ptr<storage::Store> waiter_;
    int tries_ = 0;
};

TEST_F(LockWait, AFreeLockOpensAtTheFirstTryWithoutWaiting)
{
    int between = 0;
    const LockedOpening opening
        = openWaitingForLock([this] { return tryOpen(); }, QDeadlineTimer(5s),
                             [&] {
                                 ++between;
                                 return true;
                             });
    EXPECT_EQ(opening.outcome, Outcome::Opened) << qPrintable(opening.why);
    EXPECT_EQ(tries_, 1);
    // The callback runs only between two tries, so an opening that succeeds at once never reaches
    // it.
    EXPECT_EQ(between, 0);
    EXPECT_NO_THROW(waiter_->box(GeneralSettings::boxName));
}

TEST_F(LockWait, AHeldLockIsTriedUntilTheDeadlineAndNamesTheLockedFile)
{
    hold();
    // No callback here, so only the deadline can end the wait. The number of tries depends on
    // timing, hence the check for more than one and not for an exact count.
    const LockedOpening opening
        = openWaitingForLock([this] { return tryOpen(); }, QDeadlineTimer(200ms));
    EXPECT_EQ(opening.outcome, Outcome::Held);
    EXPECT_GT(tries_, 1);
    EXPECT_TRUE(opening.lockedPath.startsWith(folder_.path())) << qPrintable(opening.lockedPath);
    EXPECT_FALSE(opening.why.isEmpty());
}

TEST_F(LockWait, BetweenTriesCanEndTheWait)
{
    hold();
    int between = 0;
    const LockedOpening opening
        = openWaitingForLock([this] { return tryOpen(); }, QDeadlineTimer(5s),
                             [&] {
                                 ++between;
                                 // Returning false ends the wait after the first failed try, long
                                 // before the five seconds are over. The outcome is then Stopped
                                 // and not Held, though the locked path is still reported.
                                 return false;
                             });
    EXPECT_EQ(opening.outcome, Outcome::Stopped);
    EXPECT_EQ(tries_, 1);
    EXPECT_EQ(between, 1);
    EXPECT_FALSE(opening.lockedPath.isEmpty());
}

TEST_F(LockWait, ALockLetGoWhileWaitingIsTaken)
{
    hold();
    int between = 0;
    const LockedOpening opening
        = openWaitingForLock([this] { return tryOpen(); }, QDeadlineTimer(5s),
                             [&] {
                                 // Tries one and two meet the lock. The second call of the
                                 // callback destroys the holder, which releases it, and try three
                                 // opens: three tries with two calls between them.
                                 if (++between == 2)
                                     holder_.reset();
                                 return true;
                             });
    EXPECT_EQ(opening.outcome, Outcome::Opened) << qPrintable(opening.why);
    EXPECT_EQ(tries_, 3);
    EXPECT_EQ(between, 2);
}

TEST_F(LockWait, AnotherFailureEndsAtOnceWithTheStoresMessage)
{
    // A plain file where the settings folder should be.
    const QString notAFolder = QDir(folder_.path()).filePath(QStringLiteral("file"));
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    int between = 0;
    const LockedOpening opening = openWaitingForLock(
        [&] {
            // Counts and opens as tryOpen() does, but on the plain file's path, which tryOpen()
            // can't be given.
            ++tries_;
            waiter_ = std::make_unique<storage::Store>();
            waiter_->setDirectory(notAFolder);
            return waiter_->openBox(GeneralSettings::boxName, storage::Store::Opening::Now);
        },
        QDeadlineTimer(5s),
        [&] {
            ++between;
            return true;
        });
    EXPECT_EQ(opening.outcome, Outcome::Failed);
    // Only a held lock is worth another try. With any other failure the result comes back after
    // one try, although the deadline is far off and the callback would have allowed more.
    EXPECT_EQ(tries_, 1);
    EXPECT_EQ(between, 0);
    EXPECT_FALSE(opening.why.isEmpty());
}

} // namespace
} // namespace kestova
