// The store as the settings model uses it: first start, exact bytes of writes, reads
// before the append lands, compaction, repair of damaged logs with the damage kept,
// unreadable ones moved aside, the files left by an interrupted compaction, the lock
// within one process, and files that are links, not plain files or another user's.
#include "../../support/faulty_file_layer.h"
#include "../../support/store_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>
#include <vector>

#include <zlib.h>

namespace kestova::storage::testing {
namespace {

const QString themeIsDark = QStringLiteral("themeIsDark");
const QString color = QStringLiteral("color");
const QString languageCode = QStringLiteral("languageCode");
const std::string recovering = "Recovering corrupted box.\n";

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

long lineCount(const std::string &text)
{
    return std::count(text.begin(), text.end(), '\n');
}

using BoxTest = StoreFixture;

const Value one = QStringLiteral("one");
const Value two = QString(300, u'2');
const Value three = QString(300, u'3');

TEST_F(BoxTest, FirstStartCreatesTheDirectoryAndEmptyFiles)
{
    Box *box = open();
    ASSERT_NE(box, nullptr) << openError_->what();
    EXPECT_TRUE(QFileInfo(directory_).isDir());
    EXPECT_TRUE(QFileInfo::exists(dataPath()));
    EXPECT_EQ(QFileInfo(dataPath()).size(), 0);
    EXPECT_TRUE(QFileInfo::exists(lockPath()));
    for (const QString &key : {themeIsDark, color, languageCode})
        EXPECT_EQ(box->get(key), Value());
    EXPECT_EQ(box->length(), 0);
    EXPECT_EQ(notices(), "");
}

TEST_F(BoxTest, WritesChangeMemoryAtOnceAndAppendTheExactBytes)
{
    Box *box = open();
    ASSERT_NE(box, nullptr);
    box->put(themeIsDark, true);
    EXPECT_EQ(box->get(themeIsDark), Value(true)); // before the append has run
    box->put(color, std::int64_t(4284513675));
    box->put(languageCode, QStringLiteral("ar"));
    QFuture<void> last = box->put(color, Value());
    EXPECT_EQ(box->get(color), Value());
    EXPECT_FALSE(errorOf(last));

    EXPECT_EQ(readAll(dataPath()).toHex(' '),
              hex("17000000 010B7468656D654973446172 6B 0301 EACE9D30"
                  "18000000 0105636F6C6F72 01000060B10FECEF41 41E75E38"
                  "1D000000 010C6C616E6775616765436F6465 04020000006172 BAAC7C90"
                  "10000000 0105636F6C6F72 00 10462F53")
                  .toHex(' '));
    EXPECT_EQ(box->supersededCount(), 1);

    box = reopen();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->get(themeIsDark), Value(true));
    EXPECT_EQ(box->get(languageCode), Value(QStringLiteral("ar")));
    EXPECT_EQ(box->get(color), Value());
    EXPECT_TRUE(box->containsKey(color)); // a stored null is an entry
    EXPECT_EQ(box->supersededCount(), 1);
}

TEST_F(BoxTest, ResetWritesNullsThatStayEntries)
{
    Box *box = open();
    ASSERT_NE(box, nullptr);
    for (const QString &key : {themeIsDark, color, languageCode})
        box->put(key, Value());
    box = reopen();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->length(), 3);
}

TEST_F(BoxTest, DeletionRecordRemovesTheEntry)
{
    ASSERT_TRUE(QDir().mkpath(directory_));
    writeAll(dataPath(),
             recordOf(color, std::int64_t(5)) + hex("0F000000 0105636F6C6F72 D960B1AE"));
    Box *box = open();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->get(color), Value());
    EXPECT_FALSE(box->containsKey(color));
    EXPECT_EQ(box->supersededCount(), 1);
}

TEST_F(BoxTest, RemoveTakesTheEntryAtOnceAndAppendsTheDeletionRecord)
{
    Box *box = open();
    ASSERT_NE(box, nullptr);
    box->put(color, std::int64_t(5));
    QFuture<void> removed = box->remove(color);
    EXPECT_FALSE(box->containsKey(color)); // before the append has run
    EXPECT_EQ(box->length(), 0);
    EXPECT_EQ(box->keys(), QStringList());
    EXPECT_FALSE(errorOf(removed));
    const QByteArray expected
        = recordOf(color, std::int64_t(5)) + hex("0F000000 0105636F6C6F72 D960B1AE");
    EXPECT_EQ(readAll(dataPath()).toHex(' '), expected.toHex(' '));
    EXPECT_EQ(box->supersededCount(), 1);

    // Nothing to delete: nothing written.
    QFuture<void> again = box->remove(color);
    EXPECT_TRUE(again.isFinished());
    EXPECT_FALSE(errorOf(again));
    EXPECT_EQ(readAll(dataPath()).size(), expected.size());

    box = reopen();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->containsKey(color));
    EXPECT_EQ(box->supersededCount(), 1);
}

TEST_F(BoxTest, KeysListsTheTextKeysWithAnEntry)
{
    ASSERT_TRUE(QDir().mkpath(directory_));
    // An integer key (type 0) can only come from a log written elsewhere.
    const QByteArray integerKey = hex("00 07000000");
    const Value seven = std::int64_t(7);
    QByteArray log;
    appendRecord(log, integerKey, &seven);
    writeAll(dataPath(), log);
    Box *box = open();
    ASSERT_NE(box, nullptr);
    box->put(color, Value()); // a stored null is an entry
    box->put(languageCode, QStringLiteral("ar"));
    box->put(QStringLiteral("سارة"), true);
    box->put(themeIsDark, true);
    box->remove(themeIsDark);
    QStringList keys = box->keys();
    keys.sort();
    EXPECT_EQ(keys, (QStringList {color, languageCode, QStringLiteral("سارة")}));
    EXPECT_EQ(box->length(), 4); // the integer key counts, though no text names it
}

// A removal whose append fails, among other writes of the same key: memory comes back
// to what the file holds, and a reopen agrees.
struct FailedRemoval {
    const char *name;
    friend void PrintTo(const FailedRemoval &c, std::ostream *os) { *os << c.name; }
    std::vector<std::optional<Value>> writes; // after `one` is in the file; none: remove
    std::set<int> failing; // which of those writes fail, from 1
    std::optional<Value> result; // none: no entry
};

class FailedRemovalTest : public StoreFixture,
                          public ::testing::WithParamInterface<FailedRemoval> { };

TEST_P(FailedRemovalTest, MemoryFollowsTheFile)
{
    FaultyFileLayer layer;
    Box *box = open(layer);
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(errorOf(box->put(languageCode, one)));
    layer.failWrites(GetParam().failing);
    std::vector<QFuture<void>> futures;
    for (const std::optional<Value> &write : GetParam().writes)
        futures.push_back(write ? box->put(languageCode, *write) : box->remove(languageCode));
    for (std::size_t i = 0; i < futures.size(); ++i)
        EXPECT_EQ(errorOf(futures[i]).has_value(), GetParam().failing.count(int(i) + 1) == 1);
    layer.failWrites({});

    const auto check = [&](Box *b) {
        EXPECT_EQ(b->containsKey(languageCode), GetParam().result.has_value());
        EXPECT_EQ(b->length(), GetParam().result ? 1 : 0);
        EXPECT_EQ(b->keys().size(), GetParam().result ? 1 : 0);
        if (GetParam().result) {
            EXPECT_EQ(b->get(languageCode), *GetParam().result);
        }
    };
    check(box);
    box = reopen();
    ASSERT_NE(box, nullptr);
    check(box);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedRemovalTest,
    ::testing::Values(
        FailedRemoval {"RemovalFailsTheEntryComesBack", {std::nullopt}, {1}, one},
        FailedRemoval {"PutThenFailedRemovalKeepsThePut", {two, std::nullopt}, {2}, two},
        FailedRemoval {"FailedRemovalThenPutKeepsThePut", {std::nullopt, three}, {1}, three},
        FailedRemoval {
            "RemovalThenFailedPutLeavesNoEntry", {std::nullopt, three}, {2}, std::nullopt},
        FailedRemoval {
            "FailedPutThenRemovalLeavesNoEntry", {two, std::nullopt}, {1}, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BoxTest, RemovalsSetOffTheCompactionToo)
{
    Box *box = open();
    ASSERT_NE(box, nullptr);
    for (int i = 0; i < 70; ++i)
        box->put(QStringLiteral("person-%1").arg(i), QStringLiteral("p%1").arg(i));
    // The 61st removal passes the threshold: 61 superseded against 9 entries.
    for (int i = 0; i < 61; ++i)
        EXPECT_FALSE(errorOf(box->remove(QStringLiteral("person-%1").arg(i))));
    EXPECT_EQ(box->supersededCount(), 0);
    QByteArray expected;
    for (int i = 61; i < 70; ++i)
        expected += recordOf(QStringLiteral("person-%1").arg(i), QStringLiteral("p%1").arg(i));
    EXPECT_EQ(readAll(dataPath()).toHex(' '), expected.toHex(' '));
    box = reopen();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->length(), 9);
}

TEST_F(BoxTest, RewritingAKeyKeepsEveryRecordUntilCompaction)
{
    Box *box = open();
    ASSERT_NE(box, nullptr);
    box->put(color, std::int64_t(1));
    box->put(color, std::int64_t(2));
    settle(box->put(color, std::int64_t(3)));
    EXPECT_EQ(QFileInfo(dataPath()).size(), 3 * 24);
    EXPECT_EQ(box->supersededCount(), 2);
    EXPECT_EQ(box->get(color), Value(std::int64_t(3)));
}

struct CompactionCase {
    const char *name;
    friend void PrintTo(const CompactionCase &c, std::ostream *os) { *os << c.name; }
    std::vector<std::pair<QString, Value>> before; // written once each, first
};

class CompactionTest : public StoreFixture,
                       public ::testing::WithParamInterface<CompactionCase> { };

TEST_P(CompactionTest, The61stSupersededRecordRewritesTheLogToTheCurrentRecords)
{
    Box *box = open();
    ASSERT_NE(box, nullptr);
    for (const auto &[key, value] : GetParam().before)
        EXPECT_FALSE(errorOf(box->put(key, value)));
    const qint64 start = QFileInfo(dataPath()).size();
    // One write creates themeIsDark's entry (unless present), then each supersedes.
    const int writes = GetParam().before.empty() ? 62 : 61;
    for (int i = 1; i < writes; ++i) {
        EXPECT_FALSE(errorOf(box->put(themeIsDark, i % 2 == 0)));
        ASSERT_EQ(QFileInfo(dataPath()).size(), start + 23 * i) << "after write " << i;
    }
    EXPECT_EQ(box->supersededCount(), 60);
    EXPECT_FALSE(errorOf(box->put(themeIsDark, true)));
    EXPECT_EQ(box->supersededCount(), 0);

    // The current records, unchanged, in the order they stood in the log.
    QByteArray expected;
    for (const auto &[key, value] : GetParam().before) {
        if (key != themeIsDark)
            expected += recordOf(key, value);
    }
    expected += recordOf(themeIsDark, true);
    EXPECT_EQ(readAll(dataPath()).toHex(' '), expected.toHex(' '));
    EXPECT_FALSE(QFileInfo::exists(compactionPath()));

    // The reopened handles append after the compacted records.
    EXPECT_FALSE(errorOf(box->put(color, std::int64_t(7))));
    box = reopen();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->get(themeIsDark), Value(true));
    EXPECT_EQ(box->get(color), Value(std::int64_t(7)));
    EXPECT_EQ(notices(), "");
}

INSTANTIATE_TEST_SUITE_P(Logs, CompactionTest,
                         ::testing::Values(CompactionCase {"OneKey", {}},
                                           CompactionCase {"ThreeKeys",
                                                           {{color, std::int64_t(4284513675)},
                                                            {themeIsDark, false},
                                                            {languageCode, QStringLiteral("ar")}}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(BoxTest, SupersededRecordsFromEarlierRunsAreCompactedByTheFirstWrite)
{
    ASSERT_TRUE(QDir().mkpath(directory_));
    QByteArray log;
    for (int i = 0; i < 70; ++i)
        log += recordOf(color, std::int64_t(i));
    writeAll(dataPath(), log);
    Box *box = open();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->supersededCount(), 69);
    EXPECT_EQ(QFileInfo(dataPath()).size(), log.size()); // nothing happens at open
    EXPECT_FALSE(errorOf(box->put(languageCode, QStringLiteral("en"))));
    EXPECT_EQ(readAll(dataPath()),
              recordOf(color, std::int64_t(69)) + recordOf(languageCode, QStringLiteral("en")));
}

// Reference logs whose every cut is checked.
struct ReferenceLog {
    const char *name;
    friend void PrintTo(const ReferenceLog &c, std::ostream *os) { *os << c.name; }
    std::vector<std::pair<QString, Value>> records;
};

class CutLogTest : public StoreFixture, public ::testing::WithParamInterface<ReferenceLog> { };

TEST_P(CutLogTest, EveryCutKeepsTheWholeRecordsBeforeItAndHeals)
{
    QByteArray log;
    std::vector<qsizetype> ends;
    for (const auto &[key, value] : GetParam().records) {
        log += recordOf(key, value);
        ends.push_back(log.size());
    }
    ASSERT_TRUE(QDir().mkpath(directory_));
    for (qsizetype cut = 0; cut < log.size(); ++cut) {
        SCOPED_TRACE(::testing::Message() << "cut at " << cut);
        size_t whole = 0;
        while (whole < ends.size() && ends[whole] <= cut)
            ++whole;
        const qsizetype kept = whole == 0 ? 0 : ends[whole - 1];

        // Every cut through the replay itself.
        const ReplayResult replayed = replay(QByteArrayView(log).first(cut), dataPath());
        ASSERT_EQ(replayed.validLength, kept);
        ASSERT_EQ(replayed.current.size(), qsizetype(whole));

        // Through the whole store: every cut of a short log; of the long one, the cuts
        // near a record's edges and a sample of the rest (each one costs two opens).
        const bool nearEdge = std::any_of(ends.begin(), ends.end(), [&](qsizetype end) {
            return std::abs(cut - end) <= 40 || cut <= 40;
        });
        if (log.size() > 4096 && !nearEdge && cut % 997 != 0)
            continue;
        writeAll(dataPath(), log.left(cut));
        notices_.str({});
        warnings_.clear();
        Box *box = open();
        ASSERT_NE(box, nullptr) << openError_->what();
        EXPECT_EQ(notices(), kept == cut ? "" : recovering);
        if (kept != cut) {
            // The file as it was, before the cut: byte for byte, named in one line.
            const QStringList damaged = damagedLogs();
            ASSERT_FALSE(damaged.isEmpty());
            EXPECT_LE(damaged.size(), 3);
            EXPECT_EQ(readAll(damaged.last()), log.left(cut));
            EXPECT_EQ(lineCount(warnings()), 1) << warnings();
            EXPECT_NE(warnings().find(damaged.last().toStdString()), std::string::npos);
        } else {
            EXPECT_EQ(warnings(), "");
        }
        EXPECT_EQ(QFileInfo(dataPath()).size(), kept);
        ASSERT_EQ(box->length(), qsizetype(whole));
        for (size_t i = 0; i < whole; ++i)
            EXPECT_EQ(box->get(GetParam().records[i].first), GetParam().records[i].second);

        ASSERT_FALSE(errorOf(box->put(QStringLiteral("after"), true)));
        box = reopen();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(notices(), "");
        EXPECT_EQ(box->length(), qsizetype(whole) + 1);
        EXPECT_EQ(box->get(QStringLiteral("after")), Value(true));
        closeStore();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Logs, CutLogTest,
    ::testing::Values(ReferenceLog {"ThreeRecords",
                                    {{themeIsDark, true},
                                     {color, std::int64_t(4284513675)},
                                     {languageCode, QStringLiteral("ar")}}},
                      ReferenceLog {
                          "EmptyText",
                          {{themeIsDark, false}, {languageCode, QString()}, {color, Value()}}},
                      ReferenceLog {"TextOver64KiB",
                                    {{color, std::int64_t(-1)},
                                     {languageCode, QString(65 * 1024 + 3, u'x')},
                                     {themeIsDark, true}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BoxTest, EveryBitFlipInThreeRecordsKeepsTheRecordsBeforeTheDamage)
{
    const std::vector<std::pair<QString, Value>> records = {{themeIsDark, true},
                                                            {color, std::int64_t(4284513675)},
                                                            {languageCode, QStringLiteral("ar")}};
    QByteArray log;
    std::vector<qsizetype> starts;
    for (const auto &[key, value] : records) {
        starts.push_back(log.size());
        log += recordOf(key, value);
    }
    ASSERT_TRUE(QDir().mkpath(directory_));
    for (qsizetype bit = 0; bit < log.size() * 8; ++bit) {
        SCOPED_TRACE(::testing::Message() << "bit " << bit);
        QByteArray damaged = log;
        damaged[bit / 8] = char(damaged[bit / 8] ^ (1 << (bit % 8)));
        writeAll(dataPath(), damaged);
        notices_.str({});
        Box *box = open();
        ASSERT_NE(box, nullptr) << openError_->what();
        const QStringList kept = damagedLogs();
        ASSERT_FALSE(kept.isEmpty());
        EXPECT_LE(kept.size(), 3); // the newest three
        EXPECT_EQ(readAll(kept.last()), damaged);

        size_t hit = 0;
        while (hit + 1 < starts.size() && starts[hit + 1] <= bit / 8)
            ++hit;
        EXPECT_EQ(notices(), recovering);
        EXPECT_EQ(QFileInfo(dataPath()).size(), starts[hit]);
        ASSERT_EQ(box->length(), qsizetype(hit));
        for (size_t i = 0; i < hit; ++i)
            EXPECT_EQ(box->get(records[i].first), records[i].second);
        closeStore();
    }
}

struct BadRecord {
    const char *name;
    friend void PrintTo(const BadRecord &c, std::ostream *os) { *os << c.name; }
    QByteArray contents; // key and value; sealed with a right checksum
};

class BadRecordTest : public StoreFixture, public ::testing::WithParamInterface<BadRecord> { };

TEST_P(BadRecordTest, TheLogIsMovedAsideWholeAndTheStoreOpensEmpty)
{
    QByteArray bad(4, '\0');
    qToLittleEndian<std::uint32_t>(std::uint32_t(GetParam().contents.size() + 8), bad.data());
    bad += GetParam().contents;
    QByteArray crc(4, '\0');
    qToLittleEndian<std::uint32_t>(
        std::uint32_t(
            ::crc32(0, reinterpret_cast<const Bytef *>(bad.constData()), uInt(bad.size()))),
        crc.data());
    // A torn tail after the bad record: it goes aside with the rest, nothing is cut.
    const QByteArray log = recordOf(themeIsDark, true) + bad + crc + hex("170000");
    ASSERT_TRUE(QDir().mkpath(directory_));
    writeAll(dataPath(), log);

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(::testing::Message() << "start " << start);
        warnings_.clear();
        Box *box = open();
        ASSERT_NE(box, nullptr) << openError_->what();
        EXPECT_EQ(box->length(), 0);
        EXPECT_EQ(readAll(dataPath()), QByteArray());
        EXPECT_EQ(notices(), "");
        // The first start moved the log aside byte for byte and said so in one line,
        // naming the record; the second found nothing to move.
        const QStringList damaged = damagedLogs();
        ASSERT_EQ(damaged.size(), 1);
        EXPECT_EQ(readAll(damaged.first()), log);
        if (start == 0) {
            EXPECT_EQ(lineCount(warnings()), 1) << warnings();
            EXPECT_NE(warnings().find("offset 23"), std::string::npos) << warnings();
            EXPECT_NE(warnings().find(damaged.first().toStdString()), std::string::npos);
        } else {
            EXPECT_EQ(warnings(), "");
        }
        closeStore();
    }
    EXPECT_TRUE(QFileInfo::exists(lockPath()));
}

TEST_F(BoxTest, OnlyTheThreeNewestDamagedLogsAreKept)
{
    ASSERT_TRUE(QDir().mkpath(directory_));
    QList<QByteArray> logs;
    for (int start = 0; start < 5; ++start) {
        logs.append(recordOf(color, std::int64_t(start)) + QByteArray(start + 1, char(0xEE)));
        writeAll(dataPath(), logs.last());
        warnings_.clear();
        ASSERT_NE(open(), nullptr) << openError_->what();
        EXPECT_EQ(lineCount(warnings()), 1) << warnings();
        closeStore();
    }
    const QStringList damaged = damagedLogs();
    ASSERT_EQ(damaged.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(readAll(damaged[i]), logs[i + 2]) << damaged[i].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Records, BadRecordTest,
    ::testing::Values(BadRecord {"UnknownKeyType", hex("07 0161 0301")},
                      BadRecord {"UnknownValueType", hex("0101 61 09 00")},
                      BadRecord {"DoubleValue", hex("0101 61 02 000000000000F83F")},
                      BadRecord {"NotANumber", hex("0101 61 01 000000000000F87F")},
                      BadRecord {"IntegerPastRange", hex("0101 61 01 9C7500883CE4377E")}),
    [](const auto &info) { return std::string(info.param.name); });

struct Leftover {
    const char *name;
    friend void PrintTo(const Leftover &c, std::ostream *os) { *os << c.name; }
    bool data;
    bool compaction;
    QByteArray expected; // the log the store opens
    std::string notice;
};

class LeftoverTest : public StoreFixture, public ::testing::WithParamInterface<Leftover> { };

TEST_P(LeftoverTest, OpenSettlesTheFilesOfAnInterruptedCompaction)
{
    ASSERT_TRUE(QDir().mkpath(directory_));
    if (GetParam().data)
        writeAll(dataPath(), recordOf(color, std::int64_t(1)) + recordOf(color, std::int64_t(2)));
    if (GetParam().compaction)
        writeAll(compactionPath(), recordOf(color, std::int64_t(2)));
    Box *box = open();
    ASSERT_NE(box, nullptr) << openError_->what();
    EXPECT_FALSE(QFileInfo::exists(compactionPath()));
    EXPECT_EQ(readAll(dataPath()), GetParam().expected);
    EXPECT_EQ(notices(), GetParam().notice);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LeftoverTest,
    ::testing::Values(Leftover {"DataAndCompaction", true, true,
                                recordOf(color, std::int64_t(1)) + recordOf(color, std::int64_t(2)),
                                ""},
                      Leftover {"OnlyCompaction", false, true, recordOf(color, std::int64_t(2)),
                                "Restoring compacted file.\n"},
                      Leftover {"Neither", false, false, {}, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BoxTest, ClosedOrUnopenedStoresRefuseReadsAndWrites)
{
    Store unset;
    const auto noDirectory = errorOf(unset.openBox(QStringLiteral("general_settings")));
    ASSERT_TRUE(noDirectory);
    EXPECT_EQ(noDirectory->kind(), StoreError::Kind::NoDirectory);
    EXPECT_THROW(unset.box(QStringLiteral("general_settings")), StoreError);

    Box *box = open();
    ASSERT_NE(box, nullptr);
    QFuture<void> queued = box->put(color, std::int64_t(3));
    QFuture<void> closed = box->close();
    // Refused from the close on; once it has finished the box is let go.
    const auto afterClose = errorOf(box->put(color, std::int64_t(4)));
    ASSERT_TRUE(afterClose);
    EXPECT_EQ(afterClose->kind(), StoreError::Kind::NotOpen);
    EXPECT_THROW(box->get(color), StoreError);
    settle(closed);
    EXPECT_FALSE(errorOf(queued)); // queued work finishes before the close
    EXPECT_TRUE(QFileInfo::exists(lockPath())); // kept for the next open
    EXPECT_THROW(store_->box(QStringLiteral("general_settings")), StoreError);
    EXPECT_EQ(readAll(dataPath()), recordOf(color, std::int64_t(3)));
}

TEST_F(BoxTest, TooLongKeyFailsTheWriteAndChangesNothing)
{
    Box *box = open();
    ASSERT_NE(box, nullptr);
    const auto error = errorOf(box->put(QString(256, u'k'), true));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), StoreError::Kind::InvalidKey);
    EXPECT_EQ(box->length(), 0);
}

TEST_F(BoxTest, SecondOpenerMeetsTheLockAndTouchesNothing)
{
    Box *first = open();
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(errorOf(first->put(color, std::int64_t(1))));
    // What the holder is in the middle of must survive the failed open.
    writeAll(compactionPath(), recordOf(color, std::int64_t(1)));
    const QByteArray log = readAll(dataPath()) + hex("1700");
    writeAll(dataPath(), log);

    Store second(FileLayer::system(), &notices_);
    second.setDirectory(directory_);
    const auto error = errorOf(second.openBox(QStringLiteral("General_Settings")));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), StoreError::Kind::LockHeld);
    EXPECT_NE(std::string(error->what()).find(lockPath().toStdString()), std::string::npos)
        << error->what();
    EXPECT_TRUE(QFileInfo::exists(compactionPath()));
    EXPECT_TRUE(QFileInfo::exists(lockPath()));
    EXPECT_EQ(readAll(dataPath()), log);
    EXPECT_EQ(notices(), "");
}

// This process's threads, from the kernel's list.
int threads()
{
    return int(QDir(QStringLiteral("/proc/self/task")).count()) - 2;
}

// The threads once those joined earlier have left the kernel's list: one an earlier test
// joined may linger there for a moment, longer on a loaded machine, and leave mid-test.
int settledThreads()
{
    int count = threads();
    for (int stable = 0, tries = 0; stable < 10 && tries < 300; ++tries) {
        QThread::msleep(10);
        const int now = threads();
        stable = now == count ? stable + 1 : 0;
        count = now;
    }
    return count;
}

// An open at once reads the log on the caller's thread: the future has finished when it
// returns, with no event loop run and no I/O thread started, and a held lock fails it
// just as plainly. The thread comes with the first write.
TEST_F(BoxTest, OpeningNowReadsTheLogBeforeReturningAndStartsNoThread)
{
    const auto before = settledThreads();
    Box *first = open();
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(errorOf(first->put(color, std::int64_t(7))));
    closeStore();
    // A joined thread may linger in the kernel for a moment after it is done.
    for (int wait = 0; wait < 200 && threads() != before; ++wait)
        QThread::msleep(5);
    ASSERT_EQ(threads(), before);

    store_ = std::make_unique<Store>(FileLayer::system(), &notices_);
    store_->setDirectory(directory_);
    const QFuture<Box *> opened
        = store_->openBox(QStringLiteral("general_settings"), Store::Opening::Now);
    ASSERT_TRUE(opened.isFinished());
    Box *box = opened.result();
    EXPECT_EQ(box->get(color), Value(std::int64_t(7)));
    EXPECT_EQ(threads(), before);

    Store second(FileLayer::system(), &notices_);
    second.setDirectory(directory_);
    const QFuture<Box *> refused
        = second.openBox(QStringLiteral("general_settings"), Store::Opening::Now);
    ASSERT_TRUE(refused.isFinished());
    const auto error = errorOf(refused);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), StoreError::Kind::LockHeld);

    ASSERT_FALSE(errorOf(box->put(color, std::int64_t(8))));
    EXPECT_EQ(threads(), before + 1);
    EXPECT_EQ(reopen()->get(color), Value(std::int64_t(8)));
}

// Appends that fail: a torn record must not stay in the file, and the value reverts to
// what the file holds unless a later write of the key is still queued. The failing
// records are long, so a short record written after one does not cover its torn bytes.

struct FailedAppends {
    const char *name;
    friend void PrintTo(const FailedAppends &c, std::ostream *os) { *os << c.name; }
    std::set<int> failing; // which of the two writes fail (1, 2)
    std::optional<Value> result; // none: the key has no entry
    bool keyExisted;
};

class FailedAppendTest : public StoreFixture,
                         public ::testing::WithParamInterface<FailedAppends> { };

TEST_P(FailedAppendTest, ValueRevertsToTheFileAndNoTornBytesRemain)
{
    FaultyFileLayer layer;
    Box *box = open(layer);
    ASSERT_NE(box, nullptr);
    QByteArray expected;
    if (GetParam().keyExisted) {
        ASSERT_FALSE(errorOf(box->put(languageCode, one)));
        expected += recordOf(languageCode, one);
    }
    layer.failWrites(GetParam().failing);
    QFuture<void> first = box->put(languageCode, two);
    QFuture<void> second = box->put(languageCode, three);
    const auto firstError = errorOf(first);
    const auto secondError = errorOf(second);
    EXPECT_EQ(firstError.has_value(), GetParam().failing.count(1) == 1);
    EXPECT_EQ(secondError.has_value(), GetParam().failing.count(2) == 1);
    if (!firstError)
        expected += recordOf(languageCode, two);
    if (!secondError)
        expected += recordOf(languageCode, three);
    if (secondError) {
        EXPECT_EQ(secondError->kind(), StoreError::Kind::Io);
        EXPECT_NE(std::string(secondError->what()).find(dataPath().toStdString()),
                  std::string::npos);
    }
    EXPECT_EQ(box->containsKey(languageCode), GetParam().result.has_value());
    if (GetParam().result) {
        EXPECT_EQ(box->get(languageCode), *GetParam().result);
    }

    layer.failWrites({});
    ASSERT_FALSE(errorOf(box->put(themeIsDark, true)));
    expected += recordOf(themeIsDark, true);
    EXPECT_EQ(readAll(dataPath()).toHex(' '), expected.toHex(' '));
    box = reopen();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(notices(), "");
    EXPECT_EQ(box->get(themeIsDark), Value(true));
    EXPECT_EQ(box->containsKey(languageCode), GetParam().result.has_value());
    if (GetParam().result) {
        EXPECT_EQ(box->get(languageCode), *GetParam().result);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedAppendTest,
    ::testing::Values(FailedAppends {"FirstFailsLaterWins", {1}, three, true},
                      FailedAppends {"SecondFailsFirstStays", {2}, two, true},
                      FailedAppends {"BothFailBackToTheFile", {1, 2}, one, true},
                      FailedAppends {"NewKeyBothFailNoEntry", {1, 2}, std::nullopt, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Integers travel as double-precision numbers. A write must be refused when its integer
// would read back as another number, or not at all (2^63 is past the reader's range),
// so that no write can leave a file that never opens again.
struct IntegerLimit {
    const char *name;
    friend void PrintTo(const IntegerLimit &c, std::ostream *os) { *os << c.name; }
    std::int64_t value;
    bool storable;
};

class IntegerLimitTest : public StoreFixture,
                         public ::testing::WithParamInterface<IntegerLimit> { };

TEST_P(IntegerLimitTest, PutRefusesWhatWouldNotReadBackAndTheStoreReopens)
{
    const Value before(std::int64_t(1));
    Box *box = open();
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(errorOf(box->put(color, before)));
    const auto error = errorOf(box->put(color, GetParam().value));
    const Value expected = GetParam().storable ? Value(GetParam().value) : before;
    EXPECT_EQ(error.has_value(), !GetParam().storable);
    if (error) {
        EXPECT_EQ(error->kind(), StoreError::Kind::InvalidValue);
        const std::string message = error->what();
        EXPECT_NE(message.find(std::to_string(GetParam().value)), std::string::npos) << message;
    }
    EXPECT_EQ(box->get(color), expected);
    EXPECT_EQ(QFileInfo(dataPath()).size(), GetParam().storable ? 2 * 24 : 24);

    box = reopen();
    ASSERT_NE(box, nullptr) << openError_->what();
    EXPECT_EQ(box->get(color), expected);
    EXPECT_EQ(notices(), "");
}

constexpr std::int64_t min64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t max64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t two53 = std::int64_t(1) << 53;

INSTANTIATE_TEST_SUITE_P(Values, IntegerLimitTest,
                         ::testing::Values(IntegerLimit {"Minimum", min64, true},
                                           IntegerLimit {"MinimumPlusOne", min64 + 1, false},
                                           IntegerLimit {"Minus2To53", -two53, true},
                                           IntegerLimit {"Minus2To53MinusOne", -two53 - 1, false},
                                           IntegerLimit {"TwoTo53", two53, true},
                                           IntegerLimit {"TwoTo53PlusOne", two53 + 1, false},
                                           IntegerLimit {"LargestBelow2To63", max64 - 1023, true},
                                           IntegerLimit {"RoundsDownBelow2To63", max64 - 512,
                                                         false},
                                           IntegerLimit {"RoundsUpTo2To63", max64 - 511, false},
                                           IntegerLimit {"Maximum", max64, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// A continuation without a context object runs inside the box's delivery of results. It
// may destroy the whole store, as an ordinary shutdown or error path does: the box must
// not touch itself (or the store) after finishing the promise, and the files must be
// released so that the next store opens them.
enum class Drop { AfterClose, AfterFailedOpen, AfterWriteWithMoreQueued };

struct DropCase {
    const char *name;
    friend void PrintTo(const DropCase &c, std::ostream *os) { *os << c.name; }
    Drop drop;
    Value colour; // what the next store reads
};

class StoreDropTest : public StoreFixture, public ::testing::WithParamInterface<DropCase> { };

TEST_P(StoreDropTest, AContinuationMayDestroyTheStore)
{
    ASSERT_TRUE(QDir().mkpath(directory_));
    bool dropped = false;
    const auto drop = [&] {
        store_.reset();
        dropped = true;
    };
    switch (GetParam().drop) {
    case Drop::AfterClose: {
        Box *box = open();
        ASSERT_NE(box, nullptr);
        box->put(color, std::int64_t(1));
        box->close().then(drop);
        break;
    }
    case Drop::AfterFailedOpen: {
        // A folder in the log's place: the open fails.
        ASSERT_TRUE(QDir().mkpath(dataPath()));
        store_ = std::make_unique<Store>(FileLayer::system(), &notices_);
        store_->setDirectory(directory_);
        store_->openBox(QStringLiteral("general_settings")).onFailed([&](const StoreError &) {
            drop();
            return static_cast<Box *>(nullptr);
        });
        break;
    }
    case Drop::AfterWriteWithMoreQueued: {
        Box *box = open();
        ASSERT_NE(box, nullptr);
        box->put(color, std::int64_t(1)).then(drop);
        box->put(color, std::int64_t(2));
        box->put(color, std::int64_t(3));
        break;
    }
    }
    while (!dropped)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(); // anything the dropped store left behind

    if (GetParam().drop == Drop::AfterFailedOpen)
        QDir().rmdir(dataPath());
    Box *box = open();
    ASSERT_NE(box, nullptr) << openError_->what();
    EXPECT_EQ(box->get(color), GetParam().colour);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreDropTest,
    ::testing::Values(DropCase {"AfterClose", Drop::AfterClose, Value(std::int64_t(1))},
                      DropCase {"AfterFailedOpen", Drop::AfterFailedOpen, Value()},
                      // The writes already queued still reach the file.
                      DropCase {"AfterWriteWithMoreQueued", Drop::AfterWriteWithMoreQueued,
                                Value(std::int64_t(3))}),
    [](const auto &info) { return std::string(info.param.name); });

// A store that opens and closes a box again and again keeps nothing of the closed ones:
// no box object and no I/O thread.
TEST_F(BoxTest, AClosedBoxLeavesNeitherItsObjectNorItsThread)
{
    store_ = std::make_unique<Store>(FileLayer::system(), &notices_);
    store_->setDirectory(directory_);
    const auto before = settledThreads();
    for (int cycle = 0; cycle < 20; ++cycle) {
        QFuture<Box *> opened = store_->openBox(QStringLiteral("general_settings"));
        ASSERT_FALSE(errorOf(opened));
        ASSERT_FALSE(errorOf(opened.result()->put(color, std::int64_t(cycle))));
        settle(opened.result()->close());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A joined thread may linger in the kernel for a moment after it is done.
    for (int wait = 0; wait < 200 && threads() != before; ++wait)
        QThread::msleep(5);
    EXPECT_EQ(threads(), before);
    EXPECT_TRUE(store_->children().isEmpty());
    Box *box = open();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->get(color), Value(std::int64_t(19)));
}

// A close that comes while the box is still opening: the open fails (with its own error
// if it had one), the files are released and the name can be opened again.
struct EarlyClose {
    const char *name;
    friend void PrintTo(const EarlyClose &c, std::ostream *os) { *os << c.name; }
    bool lockHeld; // another store holds the box, so the open fails by itself
    StoreError::Kind openError;
};

class EarlyCloseTest : public StoreFixture, public ::testing::WithParamInterface<EarlyClose> { };

TEST_P(EarlyCloseTest, TheOpenFailsAndTheFilesAreReleased)
{
    const QString name = QStringLiteral("general_settings");
    std::unique_ptr<Store> holder;
    if (GetParam().lockHeld) {
        holder = std::make_unique<Store>(FileLayer::system(), &notices_);
        holder->setDirectory(directory_);
        ASSERT_FALSE(errorOf(holder->openBox(name)));
    }
    store_ = std::make_unique<Store>(FileLayer::system(), &notices_);
    store_->setDirectory(directory_);
    QFuture<Box *> opened = store_->openBox(name);
    QFuture<void> closed = store_->closeBox(name);
    const auto error = errorOf(opened);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), GetParam().openError) << error->what();
    settle(closed);
    EXPECT_FALSE(store_->isBoxOpen(name));
    EXPECT_THROW(store_->box(name), StoreError);

    if (holder)
        settle(holder->closeBox(name));
    QFuture<Box *> again = store_->openBox(name);
    ASSERT_FALSE(errorOf(again));
    EXPECT_TRUE(again.result()->isOpen());
    EXPECT_TRUE(QFileInfo::exists(lockPath()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EarlyCloseTest,
    ::testing::Values(EarlyClose {"OpenWouldSucceed", false, StoreError::Kind::NotOpen},
                      EarlyClose {"OpenFailsByItself", true, StoreError::Kind::LockHeld}),
    [](const auto &info) { return std::string(info.param.name); });

// Keys of every form reach the same entry through a write, a read and a reopen: lookups
// build the record form of a key apart from the writes that store it.
struct KeyForm {
    const char *name;
    friend void PrintTo(const KeyForm &c, std::ostream *os) { *os << c.name; }
    QString key;
    bool storable;
};

class KeyFormTest : public StoreFixture, public ::testing::WithParamInterface<KeyForm> { };

TEST_P(KeyFormTest, WriteReadAndReopenMeetTheSameEntry)
{
    const QString &key = GetParam().key;
    Box *box = open();
    ASSERT_NE(box, nullptr);
    const auto error = errorOf(box->put(key, QStringLiteral("v")));
    ASSERT_EQ(error.has_value(), !GetParam().storable);
    if (error) {
        EXPECT_EQ(error->kind(), StoreError::Kind::InvalidKey);
        EXPECT_EQ(box->length(), 0);
        EXPECT_THROW(box->get(key), StoreError);
        return;
    }
    EXPECT_EQ(box->get(key), Value(QStringLiteral("v")));
    box = reopen();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->containsKey(key));
    EXPECT_EQ(box->get(key), Value(QStringLiteral("v")));
    EXPECT_EQ(box->keys(), QStringList {key});
    ASSERT_FALSE(errorOf(box->put(key, true)));
    EXPECT_EQ(box->length(), 1);
    EXPECT_EQ(box->get(key), Value(true));

    ASSERT_FALSE(errorOf(box->remove(key)));
    box = reopen();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->containsKey(key));
    EXPECT_EQ(box->keys(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyFormTest,
    ::testing::Values(KeyForm {"Empty", QString(), true}, KeyForm {"Ascii", themeIsDark, true},
                      KeyForm {"Ascii255", QString(255, u'k'), true},
                      KeyForm {"Ascii256", QString(256, u'k'), false},
                      KeyForm {"Arabic", QStringLiteral("لون"), true},
                      KeyForm {"Arabic254Bytes", QString(127, QChar(0x0644)), true},
                      KeyForm {"Arabic256Bytes", QString(128, QChar(0x0644)), false},
                      KeyForm {"AsciiThenArabic", QStringLiteral("color-لون"), true},
                      KeyForm {"OutsideTheBasicPlane", QStringLiteral("key-\U0001F600"), true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kestova::storage::testing
