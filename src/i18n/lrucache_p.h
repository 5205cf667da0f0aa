#ifndef VEMO_UTILITY_I18N_LRUCACHE_P_H
#define VEMO_UTILITY_I18N_LRUCACHE_P_H

#include <cstddef>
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

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
