// Every file call of a workload made to fail, once and from then on: no crash, failed
// writes revert in memory, and the store reopens with every write that completed.
#include "../../support/faulty_file_layer.h"
#include "../../support/store_test_support.h"

#include <QDir>

#include <gtest/gtest.h>

#include <map>

namespace kestova::storage::testing {
namespace {

const QString keys[]
    = {QStringLiteral("themeIsDark"), QStringLiteral("color"), QStringLiteral("languageCode")};

// Successive writes to one key always differ, so a lost or wrongly kept write shows up:
// themeIsDark gets true at write 0, false at 3, true at 6. Case 1 starts above the 32-bit signed
// range, so narrowing would show too.
Value valueFor(int write)
{
    switch (write % 3) {
    case 0:
        return write % 2 == 0;
    case 1:
        return std::int64_t(4284513675) + write;
    default:
        return QStringLiteral("t%1").arg(write);
    }
}

// Must stay a multiple of batch (200 = 50 * 4), since the inner loop in run() queues whole batches
// without checking this bound.
constexpr int workloadWrites = 200;
constexpr int batch = 4; // writes queued before waiting, so some wait behind a failing one

struct Outcome {
    bool opened = false;
    std::int64_t calls = 0;
    std::int64_t renames = 0;
};

class FaultSweepTest : public StoreFixture,
                       public ::testing::WithParamInterface<FaultyFileLayer::Mode> {
protected:
    // One run of the workload with call `at` failing (0: none).
    Outcome run(std::int64_t at)
    {
        Outcome outcome;
        QDir(directory_).removeRecursively();
        // EXPECT rather than ASSERT throughout run(): a fatal assertion needs a function returning
        // void.
        EXPECT_TRUE(QDir().mkpath(directory_));
        std::map<QString, Value> written;
        QByteArray initial;
        for (int i = 0; i < 3; ++i) {
            // Remainders keep the sign in C++, so writes -3, -2 and -1 give false, "t-2" and
            // "t-1".
            initial += recordOf(keys[i], valueFor(-3 + i));
            written[keys[i]] = valueFor(-3 + i);
        }
        writeAll(dataPath(), initial);

        FaultyFileLayer layer(at, GetParam());
        if (Box *box = open(layer)) {
            outcome.opened = true;
            for (int first = 0; first < workloadWrites; first += batch) {
                // The write number travels with its future, so the expected value can be computed
                // again from it.
                std::vector<std::pair<int, QFuture<void>>> queued;
                for (int i = first; i < first + batch; ++i)
                    queued.emplace_back(i, box->put(keys[i % 3], valueFor(i)));
                // Taken in write order: a batch of 4 hits one key twice (writes 0 and 3), and the
                // later success must win in `written`.
                for (auto &[i, future] : queued) {
                    const auto error = errorOf(future);
                    // A failed compaction still has the record in the file.
                    if (!error || error->kind() == StoreError::Kind::CompactionFailed)
                        written[keys[i % 3]] = valueFor(i);
                    else
                        EXPECT_EQ(error->kind(), StoreError::Kind::Io) << error->what();
                }
            }
            // A failed write never reached `written`, so this also checks that memory fell back to
            // the last completed value.
            for (const auto &[key, value] : written)
                EXPECT_EQ(box->get(key), value) << key.toStdString() << " in memory";
        } else {
            EXPECT_EQ(openError_->kind(), StoreError::Kind::Io) << openError_->what();
        }
        outcome.calls = layer.calls();
        outcome.renames = layer.renames();
        closeStore();

        // Opened without the faulty layer. The three starting records were written directly, so
        // all three keys must be there even if the first open failed.
        Box *reopened = open();
        EXPECT_NE(reopened, nullptr) << openError_->what();
        if (reopened != nullptr) {
            EXPECT_EQ(reopened->length(), 3);
            for (const auto &[key, value] : written)
                EXPECT_EQ(reopened->get(key), value) << key.toStdString() << " after reopening";
        }
        closeStore();
        return outcome;
    }
};

TEST_P(FaultSweepTest, EveryFailingCallLeavesTheCompletedWrites)
{
    // The run without faults supplies the call count that bounds the sweep below.
    const Outcome clean = run(0);
    ASSERT_TRUE(clean.opened);
    ASSERT_GE(clean.renames, 2) << "the workload must compact at least twice";
    int opened = 0;
    for (std::int64_t at = 1; at <= clean.calls; ++at) {
        SCOPED_TRACE(::testing::Message() << "failing call " << at);
        opened += run(at).opened ? 1 : 0;
        // Also catches the non-fatal failures inside run(), and stops before later calls repeat
        // them.
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(opened, clean.calls / 2); // most failures hit the writes, not the open
}

INSTANTIATE_TEST_SUITE_P(Modes, FaultSweepTest,
                         ::testing::Values(FaultyFileLayer::Mode::Once,
                                           FaultyFileLayer::Mode::Forever),
                         [](const auto &info) {
                             return info.param == FaultyFileLayer::Mode::Once ? "Once" : "Forever";
                         });

} // namespace
} // namespace kestova::storage::testing
