#include "localecache_p.h"

#include "lrucache_p.h"

#include <mutex>
#include <string>

namespace vemo {
namespace utility {
namespace i18n {

namespace {

std::u16string key(const QString &name)
{
    return std::u16string(reinterpret_cast<const char16_t *>(name.constData()),
                          static_cast<std::size_t>(name.size()));
}

// A process sees a handful of locales; this leaves room for a language picker that goes
// through all of them.
struct Store
{
    std::mutex mutex;
    LruCache<std::u16string, icu::Locale> locales{512};
};

Store &store()
{
    static Store instance;
    return instance;
}

} // namespace

bool LocaleCache::find(const QString &bcp47Name, icu::Locale *locale)
{
    Store &cache = store();
    const std::lock_guard<std::mutex> lock(cache.mutex);
    const icu::Locale *found = cache.locales.find(key(bcp47Name));
    if (!found)
        return false;
    *locale = *found;
    return true;
}

void LocaleCache::insert(const QString &bcp47Name, const icu::Locale &locale)
{
    Store &cache = store();
    const std::lock_guard<std::mutex> lock(cache.mutex);
    cache.locales.insert(key(bcp47Name), locale);
}

} // namespace i18n
} // namespace utility
} // namespace vemo
