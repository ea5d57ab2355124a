// A map from encoded record keys to values, for the store's two hot paths: the replay of
// a log (one lookup per record) and the in-memory part of a write. Lookups take a view
// of the key bytes, so neither path allocates; only a new key is copied. Open addressing
// with linear probing over a power-of-two table, and a multiply-mix hash started from a
// random seed of the process: the log is a file anyone with access to the folder can
// craft, and without the seed keys chosen to share one slot turn every lookup into a
// walk over all of them (a quadratic replay). A general-purpose keyed hash cost more than
// the checksum of the record it was looking up.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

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

template <typename T> class KeyMap {
public:
    struct Entry {
        QByteArray key;
        std::uint32_t hash;
        T value;
    };

    qsizetype size() const { return qsizetype(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    void reserve(std::size_t count)
    {
        entries_.reserve(count);
        if (count * 2 > slots_.size())
            rehash(capacityFor(count));
    }

    // Pointers stay valid until the next insertion or erasure.
    T *find(QByteArrayView key) { return findWith(key, hashKey(key)); }
    const T *find(QByteArrayView key) const
    {
        return const_cast<KeyMap *>(this)->findWith(key, hashKey(key));
    }

    // The entry of `key`, inserted with a default value (and a copy of the key) when it
    // was missing; the flag tells whether it was.
    std::pair<Entry *, bool> tryInsert(QByteArrayView key)
    {
        const std::uint32_t hash = hashKey(key);
        const std::size_t slot = slotOf(key, hash);
        if (slot != npos)
            return {&entries_[std::uint32_t(slots_[slot]) - 1], false};
        if ((entries_.size() + 1) * 2 > slots_.size())
            rehash(capacityFor(entries_.size() + 1));
        entries_.push_back(Entry {key.toByteArray(), hash, T {}});
        place(hash, std::uint32_t(entries_.size()));
        return {&entries_.back(), true};
    }

    bool erase(QByteArrayView key)
    {
        const std::uint32_t hash = hashKey(key);
        std::size_t slot = slotOf(key, hash);
        if (slot == npos)
            return false;
        const std::uint32_t index = std::uint32_t(slots_[slot]) - 1;
        removeSlot(slot);
        // Keep the entries dense: the last one moves into the hole.
        const std::uint32_t last = std::uint32_t(entries_.size()) - 1;
        if (index != last) {
            const std::size_t moved = slotOf(entries_[last].key, entries_[last].hash);
            slots_[moved] = (std::uint64_t(entries_[last].hash) << 32) | (index + 1);
            entries_[index] = std::move(entries_[last]);
        }
        entries_.pop_back();
        return true;
    }

    // Entries in no particular order.
    typename std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    typename std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    static constexpr std::size_t npos = std::size_t(-1);

    static std::size_t capacityFor(std::size_t count)
    {
        std::size_t capacity = 8;
        while (capacity < count * 2)
            capacity *= 2;
        return capacity;
    }

    // A slot holds the key's hash (high half) and its entry index + 1 (0: empty).
    std::size_t slotOf(QByteArrayView key, std::uint32_t hash) const
    {
        if (slots_.empty())
            return npos;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const std::uint64_t slot = slots_[at];
            if (slot == 0)
                return npos;
            if (std::uint32_t(slot >> 32) == hash) {
                const QByteArray &candidate = entries_[std::uint32_t(slot) - 1].key;
                if (candidate.size() == key.size()
                    && std::memcmp(candidate.constData(), key.data(), std::size_t(key.size())) == 0)
                    return at;
            }
        }
    }

    T *findWith(QByteArrayView key, std::uint32_t hash)
    {
        const std::size_t slot = slotOf(key, hash);
        return slot == npos ? nullptr : &entries_[std::uint32_t(slots_[slot]) - 1].value;
    }

    void place(std::uint32_t hash, std::uint32_t indexPlusOne)
    {
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = hash & mask;
        while (slots_[at] != 0)
            at = (at + 1) & mask;
        slots_[at] = (std::uint64_t(hash) << 32) | indexPlusOne;
    }

    // Backward-shift deletion: later members of the probe run move up, so that no
    // lookup stops early at the freed slot.
    void removeSlot(std::size_t hole)
    {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = (hole + 1) & mask; slots_[at] != 0; at = (at + 1) & mask) {
            const std::size_t home = std::uint32_t(slots_[at] >> 32) & mask;
            // Whether `home` lies cyclically in (hole, at]: then the entry stays.
            const bool stays
                = hole <= at ? (hole < home && home <= at) : (hole < home || home <= at);
            if (!stays) {
                slots_[hole] = slots_[at];
                hole = at;
            }
        }
        slots_[hole] = 0;
    }

    void rehash(std::size_t capacity)
    {
        slots_.assign(capacity, 0);
        for (std::size_t i = 0; i < entries_.size(); ++i)
            place(entries_[i].hash, std::uint32_t(i + 1));
    }

    std::vector<Entry> entries_;
    std::vector<std::uint64_t> slots_;
};

} // namespace kestova::storage
