#include "standardpatterncache_p.h"

#include "cachekey_p.h"
#include "lrucache_p.h"

#include <mutex>
#include <string>

namespace vemo {
namespace utility {
namespace i18n {

namespace {

// Fifteen style pairs per locale.
struct Store
{
    std::mutex mutex;
    LruCache<std::string, QString> patterns{256};
};

Store &store()
{
    static Store instance;
    return instance;
}

std::string key(const icu::Locale &locale, icu::DateFormat::EStyle dateStyle,
                icu::DateFormat::EStyle timeStyle)
{
    std::string text;
    CacheKey::appendName(text, locale.getName());
    CacheKey::appendName(text, std::to_string(int(dateStyle)).c_str());
    CacheKey::appendName(text, std::to_string(int(timeStyle)).c_str());
    return text;
}

} // namespace

bool StandardPatternCache::find(const icu::Locale &locale, icu::DateFormat::EStyle dateStyle,
                                icu::DateFormat::EStyle timeStyle, QString *pattern)
{
    Store &cache = store();
    const std::string entry = key(locale, dateStyle, timeStyle);
    const std::lock_guard<std::mutex> lock(cache.mutex);
    const QString *found = cache.patterns.find(entry);
    if (!found)
        return false;
    *pattern = *found;
    return true;
}

void StandardPatternCache::insert(const icu::Locale &locale, icu::DateFormat::EStyle dateStyle,
                                  icu::DateFormat::EStyle timeStyle, const QString &pattern)
{
    Store &cache = store();
    const std::string entry = key(locale, dateStyle, timeStyle);
    const std::lock_guard<std::mutex> lock(cache.mutex);
    cache.patterns.insert(entry, pattern);
}

} // namespace i18n
} // namespace utility
} // namespace vemo
