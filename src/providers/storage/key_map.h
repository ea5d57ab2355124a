// The maps of the store's two hot paths, the replay of a log (one lookup per record) and
// the in-memory part of a write: std::unordered_map from encoded record keys, with a
// hash and an equality that take a view of the key bytes, so that neither path
// allocates; only a new key is copied. The hash is a multiply-mix started from a random
// seed of the process: the log is a file anyone with access to the folder can craft, and
// without the seed keys chosen to share one bucket turn every lookup into a walk over all
// of them (a quadratic replay). A general-purpose keyed hash cost more than the checksum
// of the record it was looking up.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <unordered_map>
#include <utility>

namespace kestova::storage {

// The seed every key map of the process hashes with: random, drawn once. Benchmarks set
// it to show what a known seed costs; nothing else writes it.
inline std::uint64_t &keyHashSeed()
{
    static std::uint64_t seed = [] {
        std::random_device device;
        return (std::uint64_t(device()) << 32) ^ device();
    }();
    return seed;
}

inline std::uint32_t hashKey(QByteArrayView key)
{
    const char *p = key.data();
    const auto n = std::size_t(key.size());
    std::uint64_t h = (0x9E3779B97F4A7C15ull ^ n) + keyHashSeed();
    const auto mix = [&h](std::uint64_t word) {
        h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    };
    std::uint64_t word = 0;
    if (n >= 8) {
        std::size_t at = 0;
        for (; at + 8 <= n; at += 8) {
            std::memcpy(&word, p + at, 8);
            mix(word);
        }
        if (at < n) { // the last, partial word: read the final 8 bytes, overlapping
            std::memcpy(&word, p + n - 8, 8);
            mix(word);
        }
    } else if (n >= 4) {
        std::uint32_t first, last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + n - 4, 4);
        mix((std::uint64_t(first) << 32) | last);
    } else if (n > 0) {
        mix(std::uint8_t(p[0]) | std::uint32_t(std::uint8_t(p[n / 2])) << 8
            | std::uint32_t(std::uint8_t(p[n - 1])) << 16);
    }
    mix(keyHashSeed()); // the seed once more, so no key's last word cancels it alone
    h *= 0x94D049BB133111EBull;
    return std::uint32_t(h ^ (h >> 32));
}

// Transparent: a map lookup takes a QByteArrayView (a record inside the log, a key built
// on the stack) as readily as a stored key.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(QByteArrayView key) const { return hashKey(key); }
};

struct KeyEqual {
    using is_transparent = void;
    bool operator()(QByteArrayView a, QByteArrayView b) const
    {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), std::size_t(a.size())) == 0;
    }
};

// References to keys and values stay valid until their entry is erased.
template <typename T> using KeyMap = std::unordered_map<QByteArray, T, KeyHash, KeyEqual>;

// The entry of `key`, inserted with a default value (and a copy of the key) when it was
// missing; the flag tells whether it was. (try_emplace takes no view of a key in C++20.)
template <typename T>
std::pair<typename KeyMap<T>::iterator, bool> tryInsert(KeyMap<T> &map, QByteArrayView key)
{
    if (const auto found = map.find(key); found != map.end())
        return {found, false};
    return map.try_emplace(key.toByteArray());
}

} // namespace kestova::storage
