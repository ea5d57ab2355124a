// The record codec of the settings log: how one key and value become the bytes of one
// checksummed record, and how a whole log is replayed back into the current records.
// A record is: u32 length L (whole record), key (type 0: u32; type 1: u8 n + n bytes of
// UTF-8), then nothing (a deletion) or a value type byte and its payload, then the
// CRC-32 (zlib) of the L - 4 bytes before it. Integers are little-endian.
#pragma once

#include "store_error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <variant>

namespace kestova::storage {

// A stored value: null, an integer (travels as an IEEE double), a boolean or a text.
using Value = std::variant<std::monostate, std::int64_t, bool, QString>;

enum class ValueType : std::uint8_t { Null = 0, Integer = 1, Boolean = 3, Text = 4 };

// Where a record lies in the data file.
struct Span {
    std::int64_t position = 0;
    std::int64_t length = 0;
};

// A key as it stands in a record: its key type byte and the key bytes after it. The
// in-memory maps are keyed by this form, so integer keys found in a log survive too.
using EncodedKey = QByteArray;

// Throws StoreError(InvalidKey) for a key longer than 255 bytes of UTF-8.
EncodedKey encodeKey(QStringView key);

// The text of a key in its record form; nothing for an integer key, which no text names.
std::optional<QString> decodeKey(QByteArrayView key);

// A key in its record form for a lookup, built on the stack for an ASCII key (every key
// the program uses) and through encodeKey() otherwise. Throws as encodeKey() does.
class KeyBytes {
public:
    explicit KeyBytes(QStringView key);
    KeyBytes(const KeyBytes &) = delete;
    KeyBytes &operator=(const KeyBytes &) = delete;
    QByteArrayView view() const { return view_; }

private:
    char ascii_[2 + 255];
    EncodedKey other_;
    QByteArrayView view_;
};

// Appends one record to `buffer`; `value` null means a deletion record.
void appendRecord(QByteArray &buffer, QByteArrayView key, const Value *value);

// Empty when `value` reads back from a record as itself; otherwise why not. An integer
// travels as a double: one that a double does not hold exactly would read back as
// another number, and one that rounds to 2^63 or more would make the log unreadable.
// Doubles in [-2^63, 2^63) are what a replay accepts.
QString unstorableReason(const Value &value);

// What a replay of a whole log found.
struct ReplayResult {
    QHash<EncodedKey, Span> current; // each present key -> the record of its value
    std::int64_t superseded = 0; // records replaced or deleted by a later one
    std::int64_t validLength = 0; // offset at which the replay stopped
};

// Replays `log` from offset 0. It stops early (validLength < log.size()) at a partial
// record, a length below 8 or past the end, or a wrong checksum. A record with a right
// checksum that cannot be read throws StoreError(BadRecord) naming `path` and offset.
ReplayResult replay(QByteArrayView log, const QString &path);

// The value of a record that replay() accepted; `record` holds exactly its bytes.
Value recordValue(QByteArrayView record);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(QByteArrayView bytes);

} // namespace kestova::storage
