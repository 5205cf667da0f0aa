// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_LRUCACHE_P_H
#define VEMO_UTILITY_I18N_LRUCACHE_P_H

#include <cstddef>
#include <list>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace vemo {
namespace utility {
namespace i18n {

// A map of at most `capacity` entries that forgets the least recently used one to make room.
// Not synchronised; SharedLruCache below is the one for caches that threads share.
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

// Recent values of something cheap to make again, forgotten all at once when `capacity` of them
// are kept: less bookkeeping than an LruCache, for memos inside one cached object. Not
// synchronised.
template <typename Key, typename Value>
class RecentValues
{
public:
    explicit RecentValues(std::size_t capacity)
        : capacity(capacity)
    {
    }

    const Value *find(const Key &key) const
    {
        const auto found = values.find(key);
        return found == values.end() ? nullptr : &found->second;
    }

    void remember(const Key &key, const Value &value)
    {
        if (values.size() >= capacity)
            values.clear();
        values.emplace(key, value);
    }

    void clear() { values.clear(); }

private:
    std::size_t capacity;
    std::unordered_map<Key, Value> values;
};

// An LruCache for all threads of the process: every access takes the cache's mutex, and values
// are handed out as copies (shared pointers and implicitly shared strings are cheap to copy).
template <typename Key, typename Value, typename Hash = std::hash<Key>>
class SharedLruCache
{
public:
    explicit SharedLruCache(std::size_t capacity)
        : cache(capacity)
    {
    }

    bool find(const Key &key, Value *value)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const Value *found = cache.find(key);
        if (!found)
            return false;
        *value = *found;
        return true;
    }

    void insert(const Key &key, Value value)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        cache.insert(key, std::move(value));
    }

    // The value under key, or else the one create() makes, kept unless it is null (a failure,
    // which must fail again next time). create() runs outside the lock: it may take long, and
    // two threads that race here only both create.
    template <typename Create>
    Value findOrCreate(const Key &key, Create create)
    {
        Value value;
        if (find(key, &value))
            return value;
        value = create();
        if (value)
            insert(key, value);
        return value;
    }

private:
    std::mutex mutex;
    LruCache<Key, Value, Hash> cache;
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
