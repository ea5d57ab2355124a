// The replay of a log whose keys were crafted to collide in the key map's hash, against
// the same number of ordinary keys: with the process's random seed the crafted log costs
// what an ordinary one does; with the seed known (set to 0, the hash an attacker can
// invert) every lookup walks all earlier keys.
#include "providers/storage/key_map.h"
#include "providers/storage/record.h"

#include "ratio_main.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using namespace kestova::storage;

constexpr int keyCount = 8000;

// The hash's word step, as the attacker reads it in key_map.h.
std::uint64_t mixed(std::uint64_t h, std::uint64_t word)
{
    h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 31);
}

QByteArray logOf(const QList<QByteArray> &texts)
{
    QByteArray log;
    const Value value = true;
    for (const QByteArray &text : texts)
        appendRecord(log, encodeKey(QString::fromLatin1(text)), &value);
    return log;
}

// 14-byte text keys: with the key type and length bytes the hash reads exactly two words.
// The first word is chosen freely; the second is whatever makes the state after it the
// same for every key, kept when it is all ASCII (so the key is valid UTF-8).
QByteArray collidingLog()
{
    QList<QByteArray> texts;
    const std::uint64_t start = 0x9E3779B97F4A7C15ull ^ 16; // seed 0
    const std::uint64_t target = 0x2A2A2A2A2A2A2A2Aull;
    for (std::uint64_t n = 0; texts.size() < keyCount; ++n) {
        char bytes[16] = {1, 14};
        std::uint64_t rest = n;
        for (int i = 2; i < 8; ++i, rest /= 26)
            bytes[i] = char('a' + rest % 26);
        std::uint64_t first;
        std::memcpy(&first, bytes, 8);
        const std::uint64_t second = mixed(start, first) ^ target;
        std::memcpy(bytes + 8, &second, 8);
        bool ascii = true;
        for (int i = 8; i < 16; ++i)
            ascii = ascii && std::uint8_t(bytes[i]) < 0x80;
        if (ascii)
            texts.append(QByteArray(bytes + 2, 14));
    }
    return logOf(texts);
}

QByteArray ordinaryLog()
{
    QList<QByteArray> texts;
    for (int i = 0; i < keyCount; ++i)
        texts.append(QByteArray::number(i).rightJustified(14, 'k'));
    return logOf(texts);
}

void replayAll(benchmark::State &state, const QByteArray &log)
{
    for (auto _ : state) {
        const ReplayResult result = replay(log, QStringLiteral("bench.kvlog"));
        if (result.current.size() != keyCount)
            std::abort();
    }
}

void ReplayOrdinaryKeys(benchmark::State &state)
{
    static const QByteArray log = ordinaryLog();
    replayAll(state, log);
}
BENCHMARK(ReplayOrdinaryKeys)->Unit(benchmark::kMillisecond);

void ReplayCollidingKeys(benchmark::State &state)
{
    static const QByteArray log = collidingLog();
    replayAll(state, log);
}
BENCHMARK(ReplayCollidingKeys)->Unit(benchmark::kMillisecond);

void ReplayCollidingKeysKnownSeed(benchmark::State &state)
{
    static const QByteArray log = collidingLog();
    const std::uint64_t seed = keyHashSeed();
    keyHashSeed() = 0;
    replayAll(state, log);
    keyHashSeed() = seed;
}
BENCHMARK(ReplayCollidingKeysKnownSeed)->Unit(benchmark::kMillisecond);

const bool compared = kestova::bench::compare("ReplayCollidingKeys", "ReplayOrdinaryKeys")
    && kestova::bench::compare("ReplayCollidingKeysKnownSeed", "ReplayOrdinaryKeys");

} // namespace

KESTOVA_BENCHMARK_MAIN();
