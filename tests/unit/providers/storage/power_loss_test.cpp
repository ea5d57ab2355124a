// Power cuts at every file call of a workload that compacts twice: the directory the
// machine finds afterwards holds only what fsync made durable, and the store opened on
// it must hold a state that was once its state in memory (never empty, never a mix), no
// older than the last point the store made durable.
#include "../../support/store_test_support.h"
#include "power_loss_file_layer.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace kestova::storage::testing {
namespace {

const QString keys[]
    = {QStringLiteral("themeIsDark"), QStringLiteral("color"), QStringLiteral("languageCode")};

using State = std::map<QString, Value>;

constexpr int workloadWrites = 152; // over three keys: the 61st and the 122nd compact
constexpr int batch = 4; // writes queued before waiting, so some wait behind a compaction

struct Outcome {
    std::int64_t calls = 0;
    std::int64_t renames = 0;
    std::vector<State> states; // states[k]: the state in memory after k writes
    std::size_t durable = 0; // writes that the last durable point before the cut holds
    std::map<QByteArray, QByteArray> survivors;
};

class PowerLossTest : public StoreFixture {
protected:
    // The workload with power lost at call `cut` (past the end: lost after it).
    Outcome run(std::int64_t cut)
    {
        Outcome result;
        QDir(directory_).removeRecursively();
        EXPECT_TRUE(QDir().mkpath(directory_));
        State state;
        QByteArray initial;
        for (int i = 0; i < 3; ++i) {
            state[keys[i]] = std::int64_t(-1 - i);
            initial += recordOf(keys[i], state[keys[i]]);
        }
        writeAll(dataPath(), initial);
        result.states.push_back(state);

        PowerLossFileLayer layer(directory_, cut);
        std::vector<std::int64_t> acknowledged; // the layer's call count when each finished
        if (Box *box = open(layer)) {
            for (int first = 0; first < workloadWrites && !layer.powerLost(); first += batch) {
                const std::int64_t renamesBefore = layer.renames();
                std::vector<QFuture<void>> queued;
                for (int i = first; i < first + batch; ++i) {
                    const Value value = std::int64_t(i);
                    acknowledged.push_back(-1);
                    queued.push_back(box->put(keys[i % 3], value).then([&layer, &acknowledged, i] {
                        acknowledged[std::size_t(i)] = layer.calls();
                    }));
                    state[keys[i % 3]] = value;
                    result.states.push_back(state);
                }
                for (const QFuture<void> &future : queued)
                    errorOf(future);
                // A compaction that finished within the batch holds all of the batch: it
                // was queued behind the batch's appends, and the store acknowledged the
                // write that set it off only once the new log was durable.
                if (!layer.powerLost() && layer.renames() > renamesBefore)
                    result.durable = std::size_t(first + batch);
            }
        }
        closeStore();
        // And what was acknowledged before the last fsync of the directory.
        for (std::size_t i = 0; i < acknowledged.size(); ++i) {
            if (acknowledged[i] >= 0 && acknowledged[i] < layer.lastDirectorySync())
                result.durable = std::max(result.durable, i + 1);
        }
        result.calls = layer.calls();
        result.renames = layer.renames();
        result.survivors = layer.survivors();
        return result;
    }

    // The store opened on what survived, as a state; fails the test when it does not open.
    std::optional<State> reopenSurvivors(const Outcome &run)
    {
        QDir(directory_).removeRecursively();
        EXPECT_TRUE(QDir().mkpath(directory_));
        for (const auto &[name, bytes] : run.survivors)
            writeAll(directory_ + u'/' + QFile::decodeName(name), bytes);
        Box *box = open();
        if (box == nullptr) {
            ADD_FAILURE() << "the store does not open: " << openError_->what();
            return std::nullopt;
        }
        State state;
        for (const QString &key : keys) {
            if (box->containsKey(key))
                state[key] = box->get(key);
        }
        EXPECT_EQ(box->length(), qsizetype(state.size()));
        closeStore();
        return state;
    }
};

std::string describe(const State &state)
{
    std::string text = "{";
    for (const auto &[key, value] : state) {
        text += " " + key.toStdString() + "=";
        if (const auto *integer = std::get_if<std::int64_t>(&value))
            text += std::to_string(*integer);
        else
            text += "?";
    }
    return text + " }";
}

TEST_F(PowerLossTest, EveryCutLeavesAStateOnceInMemoryAndKeepsWhatWasMadeDurable)
{
    const Outcome whole = run(std::numeric_limits<std::int64_t>::max());
    ASSERT_GE(whole.renames, 2) << "the workload must compact at least twice";
    ASSERT_EQ(whole.states.size(), std::size_t(workloadWrites) + 1);
    ASSERT_GT(whole.durable, std::size_t(2 * 61));

    for (std::int64_t cut = 1; cut <= whole.calls + 1; ++cut) {
        SCOPED_TRACE(::testing::Message() << "power lost at call " << cut);
        const Outcome cutRun = run(cut);
        const std::optional<State> found = reopenSurvivors(cutRun);
        if (!found)
            break;
        std::size_t match = cutRun.states.size();
        for (std::size_t k = cutRun.states.size(); k-- > 0;) {
            if (cutRun.states[k] == *found) {
                match = k;
                break;
            }
        }
        ASSERT_LT(match, cutRun.states.size()) << "never the state in memory: " << describe(*found);
        ASSERT_GE(match, cutRun.durable) << "lost writes made durable: " << describe(*found)
                                         << " after " << cutRun.durable << " writes";
    }
}

} // namespace
} // namespace kestova::storage::testing
