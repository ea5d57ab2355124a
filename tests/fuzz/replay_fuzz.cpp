// Fuzz target: arbitrary bytes as a settings log. Replay must never crash, must stop
// inside the input, must only hand out records inside what it accepted, every value it
// reads must be one a write would accept, and writing such a value back and replaying
// it, or replaying the accepted part again, must accept all of it with the same result.
#include "providers/storage/record.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace kestova::storage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView log(reinterpret_cast<const char *>(data), qsizetype(size));
    ReplayResult replayed;
    try {
        replayed = replay(log, QStringLiteral("fuzz"));
    } catch (const StoreError &error) {
        // Only here may a record be refused: one with a right checksum that cannot be read.
        if (error.kind() != StoreError::Kind::BadRecord || error.offset() < 0
            || error.offset() >= log.size())
            std::abort();
        return 0;
    }
    // From here on nothing may throw: an exception leaves the target and fails the run.
    if (replayed.validLength < 0 || replayed.validLength > log.size())
        std::abort();
    for (auto it = replayed.current.cbegin(); it != replayed.current.cend(); ++it) {
        if (it->position < 0 || it->length < 8 || it->position + it->length > replayed.validLength)
            std::abort();
        const Value value = recordValue(log.sliced(it->position, it->length));
        if (!unstorableReason(value).isEmpty())
            std::abort();
        // A value written back and replayed reads the same.
        QByteArray rewritten;
        appendRecord(rewritten, it.key(), &value);
        const ReplayResult again = replay(rewritten, QStringLiteral("fuzz"));
        if (again.validLength != rewritten.size() || recordValue(rewritten) != value)
            std::abort();
    }
    const ReplayResult prefix = replay(log.first(replayed.validLength), QStringLiteral("fuzz"));
    if (prefix.validLength != replayed.validLength
        || prefix.current.size() != replayed.current.size()
        || prefix.superseded != replayed.superseded)
        std::abort();
    return 0;
}
