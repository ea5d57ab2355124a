// Record encoding and log replay. Replay validates every record in place without
// allocating (so opening a long log costs little more than checksumming it) and decodes
// only the values that survive.
#include "record.h"

#include "key_map.h"

#include <QtEndian>

#include <zlib.h>

#include <bit>
#include <cmath>
#include <cstring>

namespace kestova::storage {

namespace {

constexpr std::uint8_t integerKey = 0;
constexpr std::uint8_t textKey = 1;
// The length field and the checksum, 4 bytes each. Replay refuses anything shorter, which keeps
// length - 4 and length - 8 from going negative. A record of exactly 8 bytes passes this limit but
// has no room for a key, so keySize refuses it.
constexpr std::int64_t minRecordLength = 8;

std::uint32_t crcOf(const char *data, std::size_t size)
{
    return static_cast<std::uint32_t>(
        ::crc32(0L, reinterpret_cast<const Bytef *>(data), static_cast<uInt>(size)));
}

std::uint32_t readU32(const char *p)
{
    return qFromLittleEndian<std::uint32_t>(p);
}

// Bytes taken by the key at `p`, or -1 with `problem` set when it does not fit or is not
// a key type the format knows. Whether a text key is valid UTF-8 is checked apart, once
// per distinct key.
qsizetype keySize(const char *p, qsizetype available, const char **problem)
{
    if (available >= 2 && static_cast<std::uint8_t>(p[0]) == textKey) {
        // Type byte, size byte, then the text: "abc" is 01 03 61 62 63, so 5 bytes. The cast
        // matters because char may be signed, and a size of 200 would then count as negative.
        const qsizetype size = 2 + static_cast<std::uint8_t>(p[1]);
        if (size <= available)
            return size;
    } else if (available >= 5 && static_cast<std::uint8_t>(p[0]) == integerKey) {
        return 5;
    } else if (available >= 1 && static_cast<std::uint8_t>(p[0]) != textKey
               && static_cast<std::uint8_t>(p[0]) != integerKey) {
        *problem = "unknown key type";
        return -1;
    }
    *problem = "the key does not fit in the record";
    return -1;
}

bool keyIsValid(const char *p, qsizetype size, const char **problem)
{
    // An integer key has no content to check, as any four bytes form one. Reading p[0] relies on
    // keySize having accepted the key first.
    if (static_cast<std::uint8_t>(p[0]) == textKey
        && !isValidUtf8(QByteArrayView(p + 2, size - 2))) {
        *problem = "the key is not valid UTF-8";
        return false;
    }
    return true;
}

constexpr double twoTo63 = 0x1p63;

// The upper bound is strict because 2^63 is itself a double but one more than the largest 64-bit
// integer, while -2^63 is the smallest one and fits. Converting a double outside this range to an
// integer is undefined behaviour.
bool integerFits(double d)
{
    // Truncation toward zero must land inside the signed 64-bit range, [-2^63, 2^63).
    return std::isfinite(d) && d >= -twoTo63 && d < twoTo63;
}

double readDouble(const char *p)
{
    return std::bit_cast<double>(qFromLittleEndian<std::uint64_t>(p));
}

// Checks the value at `p` (type byte first). Bytes after the value are allowed and
// ignored. Returns false with `problem` set when it cannot be read.
bool checkValue(const char *p, qsizetype available, const char **problem)
{
    // Needs at least one byte at `p`. Replay calls this only when the key leaves part of the body
    // over, so the type byte exists.
    switch (static_cast<std::uint8_t>(p[0])) {
    case std::uint8_t(ValueType::Null):
        return true;
    case std::uint8_t(ValueType::Integer):
        if (available < 9) {
            *problem = "the value does not fit in the record";
            return false;
        }
        // recordValue converts this number without looking at it again, so the range has to be
        // settled here. A fraction is accepted: 2.7 later reads as 2.
        if (!integerFits(readDouble(p + 1))) {
            *problem = "the integer value is not a finite number in range";
            return false;
        }
        return true;
    case std::uint8_t(ValueType::Boolean):
        if (available < 2) {
            *problem = "the value does not fit in the record";
            return false;
        }
        return true;
    case std::uint8_t(ValueType::Text): {
        if (available < 5) {
            *problem = "the value does not fit in the record";
            return false;
        }
        const std::uint32_t m = readU32(p + 1);
        // Compared in 64 bits, with the 5 header bytes taken off the available side. Adding them
        // to `m` in 32 bits could wrap: 0xFFFFFFFF + 5 gives 4, which would seem to fit.
        if (std::uint64_t(available) - 5 < m) {
            *problem = "the value does not fit in the record";
            return false;
        }
        if (!isValidUtf8(QByteArrayView(p + 5, qsizetype(m)))) {
            *problem = "the text value is not valid UTF-8";
            return false;
        }
        return true;
    }
    default:
        *problem = "unknown value type";
        return false;
    }
}

} // namespace

bool isValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        // Keys and texts are mostly ASCII: skip eight such bytes at a time.
        if (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            // A byte is ASCII when its top bit is clear, so one mask tests all eight, whatever the
            // byte order. If any bit is set, the bytes are taken singly until the next eight are
            // all ASCII.
            if ((word & 0x8080808080808080ull) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        unsigned char lo = 0x80, hi = 0xBF; // allowed range of the first continuation byte
        // Leads left to the final else are 0x80 to 0xBF, which are continuation bytes with no
        // lead, 0xC0 and 0xC1, which could only begin overlong forms, and those from 0xF5 up, past
        // U+10FFFF.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0)
                lo = 0xA0; // overlong
            if (c == 0xED)
                hi = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0)
                lo = 0x90; // overlong
            if (c == 0xF4)
                hi = 0x8F; // above U+10FFFF
        } else {
            return false;
        }
        // The lead byte is counted in end - p, so the sequence needs extra + 1 bytes. E2 82 at the
        // very end has 2 left and extra 2, and is refused before p[2] is read.
        if (end - p <= extra)
            return false;
        if (p[1] < lo || p[1] > hi)
            return false;
        for (int i = 2; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
        }
        p += extra + 1;
    }
    return true;
}

EncodedKey encodeKey(QStringView key)
{
    const QByteArray utf8 = key.toUtf8();
    // The size has to fit in the single size byte, so the limit counts UTF-8 bytes, not
    // characters: 128 times "é" is 256 bytes and throws.
    if (utf8.size() > 255) {
        throw StoreError(
            StoreError::Kind::InvalidKey,
            QStringLiteral("key of %1 bytes is longer than 255 bytes of UTF-8").arg(utf8.size()));
    }
    EncodedKey encoded;
    encoded.reserve(2 + utf8.size());
    encoded.append(char(textKey));
    encoded.append(char(utf8.size()));
    encoded.append(utf8);
    return encoded;
}

std::optional<QString> decodeKey(QByteArrayView key)
{
    // Integer keys have no text form and give nullopt. The view must end where the key ends, since
    // everything after the first two bytes is taken as text and the size byte is not consulted.
    if (key.size() < 2 || static_cast<std::uint8_t>(key[0]) != textKey)
        return std::nullopt;
    return QString::fromUtf8(key.sliced(2));
}

// Builds the same bytes as encodeKey, but a short ASCII key goes into the object's own array
// without an allocation. The view then points into this object and is valid only as long as it
// lives.
KeyBytes::KeyBytes(QStringView key)
{
    const qsizetype n = key.size();
    if (n <= 255) {
        const char16_t *units = key.utf16();
        char16_t seen = 0;
        for (qsizetype i = 0; i < n; ++i) {
            // Collects the bits of all units, so one test after the loop tells whether any was
            // 0x80 or above. The narrowed bytes already written are simply left unused in that
            // case.
            seen |= units[i];
            ascii_[2 + i] = char(units[i]);
        }
        if (seen < 0x80) {
            ascii_[0] = char(textKey);
            ascii_[1] = char(n);
            view_ = QByteArrayView(ascii_, 2 + n);
            return;
        }
    }
    // Keys with non-ASCII characters or more than 255 units end here, so encodeKey's limit and its
    // InvalidKey exception apply to them too.
    other_ = encodeKey(key);
    view_ = other_;
}

// Adds to the end of `buffer`, so several records can be gathered in one. A deletion has no value
// bytes at all, whereas a stored null still has its type byte; replay tells them apart by that
// byte alone.
void appendRecord(QByteArray &buffer, QByteArrayView key, const Value *value)
{
    const qsizetype start = buffer.size();
    qsizetype valueSize = 0;
    QByteArray text;
    if (value != nullptr) {
        valueSize = 1;
        if (std::holds_alternative<std::int64_t>(*value))
            valueSize += 8;
        else if (std::holds_alternative<bool>(*value))
            valueSize += 1;
        else if (const auto *s = std::get_if<QString>(value)) {
            text = s->toUtf8();
            valueSize += 4 + text.size();
        }
    }
    // Length field, key, value, checksum. The key "ab" encodes to 4 bytes, so with the value true
    // the record is 4 + 4 + 2 + 4 = 14 bytes, and its deletion is 12.
    const qsizetype length = 4 + key.size() + valueSize + 4;
    // May move the buffer, so pointers into it are taken only afterwards, and `key` must not be a
    // view into this same buffer.
    buffer.resize(start + length);
    char *p = buffer.data() + start;
    qToLittleEndian<std::uint32_t>(std::uint32_t(length), p);
    std::memcpy(p + 4, key.data(), size_t(key.size()));
    char *v = p + 4 + key.size();
    if (value != nullptr) {
        if (const auto *i = std::get_if<std::int64_t>(value)) {
            *v = char(ValueType::Integer);
            // Integers are stored as doubles, so this loses digits unless unstorableReason has
            // accepted the value: 2^53 + 1 would be written as 2^53.
            qToLittleEndian<std::uint64_t>(std::bit_cast<std::uint64_t>(double(*i)), v + 1);
        } else if (const auto *b = std::get_if<bool>(value)) {
            v[0] = char(ValueType::Boolean);
            v[1] = *b ? 1 : 0;
        } else if (std::holds_alternative<QString>(*value)) {
            v[0] = char(ValueType::Text);
            qToLittleEndian<std::uint32_t>(std::uint32_t(text.size()), v + 1);
            std::memcpy(v + 5, text.constData(), size_t(text.size()));
        } else {
            v[0] = char(ValueType::Null);
        }
    }
    // Comes last because the checksum covers the length, key and value, everything except its own
    // four bytes.
    qToLittleEndian<std::uint32_t>(crcOf(p, size_t(length - 4)), p + length - 4);
}

QString unstorableReason(const Value &value)
{
    const auto *integer = std::get_if<std::int64_t>(&value);
    if (integer == nullptr)
        return {};
    const double travels = double(*integer); // round to nearest, as appendRecord does
    // Has to come before the conversion back below, which is undefined for 2^63. The largest
    // 64-bit integer, 2^63 - 1, rounds up to exactly that. The lower end needs no such test, as
    // -2^63 is exact.
    if (travels >= twoTo63) {
        return QStringLiteral("integer %1 cannot be stored: as a double-precision number it "
                              "rounds to 2^63, past the largest 64-bit integer")
            .arg(*integer);
    }
    // Catches integers that fall between two doubles: 9007199254740993 comes back as
    // 9007199254740992. An empty result means the value can be stored.
    if (std::int64_t(travels) != *integer) {
        return QStringLiteral("integer %1 cannot be stored: as a double-precision number it "
                              "would read back as %2")
            .arg(*integer)
            .arg(std::int64_t(travels));
    }
    return {};
}

// Damage is handled in two ways. A record that is cut short or fails its checksum ends the replay
// quietly, and validLength says where. A record with a correct checksum but unreadable contents
// throws BadRecord with its offset.
ReplayResult replay(QByteArrayView log, const QString &path)
{
    ReplayResult result;
    // Keys are looked up as views into the log; only distinct keys are copied.
    KeyMap<Span> current;
    const char *const base = log.data();
    const std::int64_t size = log.size();
    std::int64_t offset = 0;
    while (offset < size) {
        const std::int64_t remaining = size - offset;
        if (remaining < 4)
            break;
        const char *record = base + offset;
        const std::int64_t length = readU32(record);
        // Refuses a record that runs past the end of the log, and a length too small to be one,
        // such as the 0 read from zeroed bytes. Every accepted length is at least 8, so the loop
        // always moves forward.
        if (length < minRecordLength || length > remaining)
            break;
        // Nothing after a mismatch is read, even if intact records follow, because the next offset
        // depends on a length that can no longer be relied on.
        if (crcOf(record, size_t(length - 4)) != readU32(record + length - 4))
            break;

        const char *problem = nullptr;
        const qsizetype body = qsizetype(length - 8);
        const qsizetype keyBytes = keySize(record + 4, body, &problem);
        // A key that fills the whole body leaves no value, which marks a deletion. A failed
        // keySize gives -1 and cannot match, since the body is never negative.
        const bool deletion = keyBytes == body;
        const QByteArrayView key(record + 4, keyBytes < 0 ? 0 : keyBytes);
        auto known = current.end();
        if (keyBytes >= 0) {
            known = current.find(key);
            // A key equal to one already accepted is valid too.
            if (known != current.end() || keyIsValid(record + 4, keyBytes, &problem)) {
                if (!deletion)
                    checkValue(record + 4 + keyBytes, body - keyBytes, &problem);
            }
        }
        if (problem != nullptr) {
            throw StoreError(StoreError::Kind::BadRecord,
                             QStringLiteral("%1: unreadable record at offset %2: %3")
                                 .arg(path)
                                 .arg(offset)
                                 .arg(QString::fromUtf8(problem)),
                             path, offset);
        }

        if (deletion) {
            // Deleting a key that is not current changes nothing. `superseded` counts the records
            // that lost their place, not the deletions: setting a key twice and then deleting it
            // gives 2.
            if (known != current.end()) {
                current.erase(known);
                ++result.superseded;
            }
        } else if (known != current.end()) {
            // Only the span changes, so each key points at its latest record and the stored copy
            // of the key is reused.
            known->second = Span {offset, length};
            ++result.superseded;
        } else {
            current.try_emplace(key.toByteArray(), Span {offset, length});
        }
        offset += length;
    }
    // Equals the log size when everything was read; otherwise it is the offset of the first record
    // that was not accepted, and the bytes from there on are not part of the result.
    result.validLength = offset;
    result.current.reserve(current.size());
    for (const auto &[key, span] : current)
        result.current.insert(key, span);
    return result;
}

// Takes a whole record, with length field and checksum, that replay has already accepted; value
// sizes are not checked again here. A deletion gives the same default Value as a stored null.
Value recordValue(QByteArrayView record)
{
    const char *problem = nullptr;
    const qsizetype body = record.size() - 8;
    const qsizetype keyBytes = keySize(record.data() + 4, body, &problem);
    if (keyBytes < 0 || keyBytes == body)
        return {};
    const char *v = record.data() + 4 + keyBytes;
    switch (static_cast<std::uint8_t>(v[0])) {
    case std::uint8_t(ValueType::Integer):
        return static_cast<std::int64_t>(readDouble(v + 1));
    case std::uint8_t(ValueType::Boolean):
        return v[1] != 0;
    case std::uint8_t(ValueType::Text):
        // fromUtf8 would replace malformed bytes, but checkValue has already refused such texts,
        // so the stored text comes back unchanged.
        return QString::fromUtf8(v + 5, qsizetype(readU32(v + 1)));
    default:
        return {};
    }
}

} // namespace kestova::storage
