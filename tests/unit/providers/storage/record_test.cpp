// The record codec and log replay: exact bytes of known records, what replay accepts,
// where it stops on damage, which well-checksummed records it refuses, and the key map
// the replay looks keys up in.
#include "providers/storage/key_map.h"
#include "providers/storage/record.h"

#include <QtEndian>

#include <gtest/gtest.h>
#include <zlib.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <vector>

namespace kestova::storage {
namespace {

// Checks the byte layout of stored records from both sides: expected records are spelled out in
// hex and compared with what appendRecord writes and replay reads. hex and doubleBytes make the
// raw parts, and sealed adds the length and checksum, so a test can hand replay whatever contents
// it likes. The replay tests separate two outcomes: damage ends the replay quietly with
// validLength at the end of the last sound record, while a record with a right checksum but
// unreadable contents throws StoreError. The remaining tests compare KeyMap with std::map and
// check the UTF-8 and key length limits.
QByteArray hex(const char *text)
{
    // fromHex skips characters that are not hex digits, so the spaces that group the fields in the
    // test data do not reach the bytes.
    return QByteArray::fromHex(text);
}

// Wraps record contents (key and value) in a length field and a right checksum.
QByteArray sealed(const QByteArray &contents)
{
    QByteArray record(4, '\0');
    // The length counts the whole record: 4 bytes for itself, the contents and 4 for the checksum.
    // Five bytes of contents give 5 + 8 = 13, stored as 0D000000.
    qToLittleEndian<std::uint32_t>(std::uint32_t(contents.size() + 8), record.data());
    record += contents;
    QByteArray crc(4, '\0');
    // The checksum covers the length field as well as the contents, so it has to be computed after
    // the length is written.
    qToLittleEndian<std::uint32_t>(
        std::uint32_t(
            ::crc32(0, reinterpret_cast<const Bytef *>(record.constData()), uInt(record.size()))),
        crc.data());
    return record + crc;
}

QByteArray doubleBytes(double d)
{
    QByteArray bytes(8, '\0');
    // Going through a 64-bit integer fixes the byte order as little-endian whatever the host's
    // order, and keeps the exact bit pattern.
    qToLittleEndian<std::uint64_t>(std::bit_cast<std::uint64_t>(d), bytes.data());
    return bytes;
}

struct KnownRecord {
    const char *name;
    // Google Test finds this by argument-dependent lookup and prints the case name on failure
    // instead of a dump of the struct's bytes.
    friend void PrintTo(const KnownRecord &c, std::ostream *os) { *os << c.name; }
    const char *key;
    std::optional<Value> value; // none: a deletion record
    const char *bytes;
};

class KnownRecordTest : public ::testing::TestWithParam<KnownRecord> { };

// Runs the codec in both directions over one record: the encoded bytes must match the listed ones,
// and replaying them must give the value back. A deletion record replays in full too, yet leaves
// no current entry.
TEST_P(KnownRecordTest, EncodesToTheExactBytesAndReplaysBack)
{
    const KnownRecord &c = GetParam();
    QByteArray encoded;
    // A null pointer asks for a deletion record, which differs from storing a null Value: for
    // color the null record has a value byte 00 and is 16 bytes long, while the deletion has no
    // value part and is 15.
    appendRecord(encoded, encodeKey(QString::fromUtf8(c.key)), c.value ? &*c.value : nullptr);
    EXPECT_EQ(encoded.toHex(' '), hex(c.bytes).toHex(' '));

    const ReplayResult replayed = replay(encoded, QStringLiteral("log"));
    EXPECT_EQ(replayed.validLength, encoded.size());
    if (c.value) {
        ASSERT_EQ(replayed.current.size(), 1);
        EXPECT_EQ(recordValue(encoded), *c.value);
    } else {
        EXPECT_TRUE(replayed.current.isEmpty());
    }
}

// BooleanTrue traced: length 17 hex is 23, made of 4 length bytes, 13 key bytes (type 01, size 0B,
// 11 characters), 2 value bytes and 4 checksum bytes. Integers are stored as 8-byte doubles after
// type 01, and text has a 4-byte length before its UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(
    Records, KnownRecordTest,
    ::testing::Values(KnownRecord {"BooleanTrue", "themeIsDark", Value(true),
                                   "17000000 010B 7468656D654973446172 6B 0301 EACE9D30"},
                      KnownRecord {"IntegerColour", "color", Value(std::int64_t(4284513675)),
                                   "18000000 0105636F6C6F72 01000060B10FECEF41 41E75E38"},
                      KnownRecord {"Text", "languageCode", Value(QStringLiteral("ar")),
                                   "1D000000 010C6C616E6775616765436F6465 04020000006172 BAAC7C90"},
                      KnownRecord {"Null", "color", Value(), "10000000 0105636F6C6F72 00 10462F53"},
                      KnownRecord {"Deletion", "color", std::nullopt,
                                   "0F000000 0105636F6C6F72 D960B1AE"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReplayTest, LaterRecordsSupersedeAndDeletionsRemove)
{
    const Value dark(true), light(false);
    QByteArray log;
    appendRecord(log, encodeKey(u"themeIsDark"), &dark);
    appendRecord(log, encodeKey(u"color"), &dark);
    appendRecord(log, encodeKey(u"themeIsDark"), &light);
    appendRecord(log, encodeKey(u"color"), nullptr);
    appendRecord(log, encodeKey(u"gone"), nullptr); // deleting an absent key counts nothing

    const ReplayResult replayed = replay(log, QStringLiteral("log"));
    EXPECT_EQ(replayed.validLength, log.size());
    // One for the first themeIsDark record, replaced by the third, and one for the color record,
    // removed by the fourth.
    EXPECT_EQ(replayed.superseded, 2);
    ASSERT_EQ(replayed.current.size(), 1);
    const Span span = replayed.current.value(encodeKey(u"themeIsDark"));
    // The color record takes 4 + 7 + 2 + 4 = 17 bytes, so the third record starts at 40. The span
    // counts from the start of the log and covers a whole record, which is what recordValue takes.
    EXPECT_EQ(span.position, 23 + 17); // after themeIsDark and color
    EXPECT_EQ(recordValue(QByteArrayView(log).sliced(span.position, span.length)), light);
}

TEST(ReplayTest, ReadsIntegerKeysTrailingBytesAndTruncatesIntegers)
{
    // Key type 00 is followed by a 4-byte little-endian integer, here 42. The stored -2.9 reads as
    // -2: the fraction is dropped toward zero, where rounding down would give -3.
    const QByteArray intKey = sealed(hex("00 2A000000 01") + doubleBytes(-2.9));
    const QByteArray padded = sealed(hex("0101 61 0301 FFFF")); // bytes after the value
    const QByteArray log = intKey + padded;
    const ReplayResult replayed = replay(log, QStringLiteral("log"));
    EXPECT_EQ(replayed.validLength, log.size());
    EXPECT_EQ(recordValue(intKey), Value(std::int64_t(-2)));
    EXPECT_EQ(recordValue(padded), Value(true));
    // The map is keyed by the encoded bytes with their type, so the integer key is looked up as 00
    // 2A000000.
    EXPECT_TRUE(replayed.current.contains(hex("00 2A000000")));
}

TEST(ReplayTest, ReadsIntegersUpToTheEdgesOfTheSigned64BitRange)
{
    struct Case {
        double stored;
        std::int64_t read;
    };
    // Just below 2^63 doubles are 1024 apart, so the largest one under it is 2^63 - 1024, which
    // equals the int64 maximum minus 1023. The minimum, -2^63, is exactly a double.
    const Case cases[] = {
        {-0x1p63, std::numeric_limits<std::int64_t>::min()},
        {std::nextafter(0x1p63, 0.0), std::numeric_limits<std::int64_t>::max() - 1023},
        {-0.99, 0},
    };
    for (const Case &c : cases) {
        const QByteArray record = sealed(hex("0101 61 01") + doubleBytes(c.stored));
        EXPECT_EQ(replay(record, QStringLiteral("log")).validLength, record.size()) << c.stored;
        EXPECT_EQ(recordValue(record), Value(c.read)) << c.stored;
    }
}

// The map behind the replay and the in-memory entries, against std::map over a long run
// of inserts, updates and erasures of many keys of many lengths, inserted as views and
// looked up as stored keys: the hash and the equality must agree on both forms.
TEST(KeyMapTest, AgreesWithAReferenceMapOverARandomRun)
{
    // The fixed seed gives the same sequence on each run, so a failure at a given step can be
    // repeated.
    std::mt19937 random(20240611);
    std::vector<QByteArray> keys;
    for (int i = 0; i < 700; ++i) {
        QByteArray key(1 + int(random() % 40), 'k');
        // Up to four leading bytes give way to one or two digits, so the key may shrink: 10 bytes
        // with i = 5 become a 5 and six k's. At least one digit stays, so the key is not empty and
        // the index below is valid.
        key.replace(0, qMin(key.size(), 4), QByteArray::number(i % 37).left(key.size()));
        // The letter marks where the appended number begins: the digits after the last letter are
        // i alone, so no two keys are equal.
        key[key.size() - 1] = char('a' + i % 26);
        key += QByteArray::number(i); // distinct, yet many share prefixes and lengths
        keys.push_back(key);
    }
    KeyMap<int> map;
    std::map<QByteArray, int> reference;
    for (int step = 0; step < 40000; ++step) {
        const QByteArray &key = keys[random() % keys.size()];
        switch (random() % 3) {
        case 0: {
            // An existing key gives inserted false and the entry already there, which the
            // assignment below then updates.
            const auto [entry, inserted] = tryInsert(map, QByteArrayView(key));
            ASSERT_EQ(inserted, reference.count(key) == 0) << "step " << step;
            entry->second = step;
            reference[key] = step;
            break;
        }
        case 1:
            // erase returns the number of entries removed, 0 or 1, so this also covers erasing a
            // key that is absent.
            ASSERT_EQ(map.erase(key), reference.erase(key)) << "step " << step;
            break;
        default: {
            // Inserts and erasures are equally likely, so about half of the keys are present at a
            // time and lookups meet both outcomes.
            const auto found = map.find(QByteArrayView(key));
            const auto it = reference.find(key);
            ASSERT_EQ(found != map.end(), it != reference.end()) << "step " << step;
            if (found != map.end()) {
                ASSERT_EQ(found->second, it->second) << "step " << step;
            }
        }
        }
        ASSERT_EQ(map.size(), reference.size());
    }
    // Copying into a std::map sorts the entries, so the comparison does not depend on the
    // iteration order of KeyMap.
    const std::map<QByteArray, int> listed(map.begin(), map.end());
    EXPECT_EQ(listed, reference);
}

struct Damage {
    const char *name;
    friend void PrintTo(const Damage &c, std::ostream *os) { *os << c.name; }
    QByteArray tail; // appended after one sound record
};

class ReplayStopTest : public ::testing::TestWithParam<Damage> { };

TEST_P(ReplayStopTest, StopsAtTheDamagedRecordAndKeepsTheOnesBefore)
{
    const QByteArray first = sealed(hex("0101 61 0301"));
    const ReplayResult replayed = replay(first + GetParam().tail, QStringLiteral("log"));
    // The entry count alone would not show every fault: the WrongChecksum tail has the same key as
    // the first record, so accepting it would still leave one entry but move validLength from 13
    // to 26.
    EXPECT_EQ(replayed.validLength, first.size());
    EXPECT_EQ(replayed.current.size(), 1);
}

// The tails go from too short for a length field, through lengths of 7 (below the 8 bytes of
// length and checksum) and 255 (more than the log holds), to a wrong checksum. In the last case a
// sound record for another key follows the damage and must not be picked up: replay does not
// search for the next good record.
INSTANTIATE_TEST_SUITE_P(
    Damages, ReplayStopTest,
    ::testing::Values(Damage {"ThreeBytes", hex("170000")},
                      Damage {"LengthBelowEight", hex("07000000 00000000")},
                      Damage {"LengthPastTheEnd", hex("FF000000 0101610301 00000000")},
                      Damage {"WrongChecksum", hex("0D000000 0101 61 0301 00000000")},
                      Damage {"SoundRecordAfterDamage",
                              hex("0D000000 0101 61 0301 00000000") + sealed(hex("0101 62 00"))}),
    [](const auto &info) { return std::string(info.param.name); });

struct Unreadable {
    const char *name;
    friend void PrintTo(const Unreadable &c, std::ostream *os) { *os << c.name; }
    QByteArray contents; // key and value of a record with a right checksum
};

class ReplayRefusalTest : public ::testing::TestWithParam<Unreadable> { };

TEST_P(ReplayRefusalTest, ThrowsNamingTheFileAndOffset)
{
    // The first record is sound and 13 bytes long, so the refused one starts at offset 13.
    const QByteArray log = sealed(hex("0101 61 0301")) + sealed(GetParam().contents);
    // The caught object is needed to check kind, path, offset and message; EXPECT_THROW would
    // check the type alone.
    try {
        replay(log, QStringLiteral("/x/general_settings.kvlog"));
        FAIL() << "replay accepted the record";
    } catch (const StoreError &error) {
        EXPECT_EQ(error.kind(), StoreError::Kind::BadRecord);
        EXPECT_EQ(error.path(), QStringLiteral("/x/general_settings.kvlog"));
        EXPECT_EQ(error.offset(), 13);
        const std::string message = error.what();
        EXPECT_NE(message.find("/x/general_settings.kvlog"), std::string::npos) << message;
        EXPECT_NE(message.find("offset 13"), std::string::npos) << message;
    }
}

// Contents fail for three kinds of reason: a type byte that replay does not take, a size that runs
// past the contents, and a key or value that does not convert. TextPastTheRecord announces 5 bytes
// and has 2. The number limits sit just outside the accepted edges: 2^63 is one above the int64
// maximum, and the next double below -2^63 is 2048 lower.
INSTANTIATE_TEST_SUITE_P(
    Records, ReplayRefusalTest,
    ::testing::Values(Unreadable {"KeyTypeTwo", hex("02 01 61 00")},
                      Unreadable {"ValueTypeDouble", hex("0101 61 02") + doubleBytes(1.5)},
                      Unreadable {"ValueTypeList", hex("0101 61 05 00000000")},
                      Unreadable {"ValueTypeUnknown", hex("0101 61 63")},
                      Unreadable {"TextKeyPastTheRecord", hex("0109 61 00")},
                      Unreadable {"IntegerKeyPastTheRecord", hex("00 2A00")},
                      Unreadable {"IntegerPastTheRecord", hex("0101 61 01 00000000")},
                      Unreadable {"BooleanPastTheRecord", hex("0101 61 03")},
                      Unreadable {"TextPastTheRecord", hex("0101 61 04 05000000 6172")},
                      Unreadable {"TextNotUtf8", hex("0101 61 04 02000000 C0AF")},
                      Unreadable {"TextSurrogate", hex("0101 61 04 03000000 EDA080")},
                      Unreadable {"KeyNotUtf8", hex("0101 FF 00")},
                      Unreadable {"IntegerNaN", hex("0101 61 01") + doubleBytes(std::nan(""))},
                      Unreadable {"IntegerInfinite", hex("0101 61 01") + doubleBytes(HUGE_VAL)},
                      Unreadable {"IntegerOutOfRange", hex("0101 61 01") + doubleBytes(1e300)},
                      Unreadable {"IntegerTwoTo63", hex("0101 61 01") + doubleBytes(0x1p63)},
                      Unreadable {"IntegerBelowMinus2To63",
                                  hex("0101 61 01")
                                      + doubleBytes(std::nextafter(-0x1p63, -HUGE_VAL))}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Utf8Test, AcceptsWellFormedAndRefusesTheRest)
{
    struct Case {
        const char *bytes;
        bool valid;
    };
    // The refused forms include a lone continuation byte, overlong encodings, a surrogate and
    // sequences cut short. F48FBFBF is the last code point Unicode has, U+10FFFF, and F4908080
    // would be the one after it.
    const Case cases[] = {
        {"", true},         {"61", true},       {"D8B9", true},      {"E282AC", true},
        {"F09F9880", true}, {"F48FBFBF", true}, {"80", false},       {"C1BF", false},
        {"E080AF", false},  {"EDA080", false},  {"F0808080", false}, {"F4908080", false},
        {"D8", false},      {"E282", false},    {"F5808080", false}, {"E2C2AC", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isValidUtf8(hex(c.bytes)), c.valid) << c.bytes;
}

TEST(EncodeKeyTest, RefusesKeysLongerThan255Bytes)
{
    // A type byte and a length byte come before the text, so 255 + 2 = 257. The length byte holds
    // at most 255, hence the limit.
    EXPECT_EQ(encodeKey(QString(255, u'k')).size(), 257);
    EXPECT_THROW(encodeKey(QString(256, u'k')), StoreError);
    // The limit counts encoded bytes, not characters: U+0639 takes two, so 128 of them are one
    // byte too many.
    EXPECT_THROW(encodeKey(QString(128, QChar(0x0639))), StoreError); // 256 bytes of UTF-8
}

} // namespace
} // namespace kestova::storage
