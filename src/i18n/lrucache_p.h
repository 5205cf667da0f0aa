// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_LRUCACHE_P_H
#define VEMO_UTILITY_I18N_LRUCACHE_P_H

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>

namespace vemo {
namespace utility {
namespace i18n {

// A map of at most `capacity` entries that forgets the least recently used one to make room.
// Not synchronised: its users keep it per thread or behind their own lock.
template <typename Key, typename Value, typename Hash = std::hash<Key>>
class LruCache
{
public:
    explicit LruCache(std::size_t capacity)
        : capacity(capacity)
    {
    }

    // The entry for key, now the most recently used one, or null.
    Value *find(const Key &key)
    {
        // Callers ask for the same entry many times in a row.
        if (!entries.empty() && entries.front().first == key)
            return &entries.front().second;
        const auto found = index.find(key);
        if (found == index.end())
            return nullptr;
        entries.splice(entries.begin(), entries, found->second);
        return &found->second->second;
    }

    // Keeps value under key, replacing an entry already there.
    void insert(const Key &key, Value value)
    {
        if (Value *existing = find(key)) {
            *existing = std::move(value);
            return;
        }
        entries.emplace_front(key, std::move(value));
        index.emplace(key, entries.begin());
        while (entries.size() > capacity) {
            index.erase(entries.back().first);
            entries.pop_back();
        }
    }

    std::size_t size() const { return entries.size(); }

private:
    using Entries = std::list<std::pair<Key, Value>>;

    std::size_t capacity;
    Entries entries;
    std::unordered_map<Key, typename Entries::iterator, Hash> index;
};

// Recent values of something cheap to make again, by 64-bit keys, for memos of texts: each key has
// one place of `Places` (a power of two), and a newer key for a taken place replaces the one there.
// Lookups and updates allocate nothing, and the memo never holds more than `Places` values, so a
// stream of keys never seen again costs a comparison each. Not synchronised.
template <typename Key, typename Value, std::size_t Places>
class RecentValues
{
    static_assert(Places > 1 && (Places & (Places - 1)) == 0, "the places are a power of two");

public:
    const Value *find(const Key &key) const
    {
        const Place &place = places[indexOf(key)];
        return place.used && place.key == key ? &place.value : nullptr;
    }

    void remember(const Key &key, const Value &value)
    {
        Place &place = places[indexOf(key)];
        place.key = key;
        place.value = value;
        place.used = true;
    }

    void clear()
    {
        for (Place &place : places)
            place = Place();
    }

private:
    struct Place
    {
        Key key{};
        Value value{};
        bool used = false;
    };

    static constexpr int bitsOf(std::size_t n) { return n > 1 ? 1 + bitsOf(n / 2) : 0; }

    // Fibonacci hashing: neighbouring keys (days, minutes) land far apart.
    static std::size_t indexOf(const Key &key)
    {
        return std::size_t((std::uint64_t(key) * UINT64_C(0x9E3779B97F4A7C15)) >> (64 - bitsOf(Places)));
    }

    Place places[Places];
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
