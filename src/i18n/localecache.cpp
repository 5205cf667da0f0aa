#include "localecache_p.h"

#include "lrucache_p.h"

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
SharedLruCache<std::u16string, icu::Locale> &locales()
{
    static SharedLruCache<std::u16string, icu::Locale> instance(512);
    return instance;
}

} // namespace

bool LocaleCache::find(const QString &bcp47Name, icu::Locale *locale)
{
    return locales().find(key(bcp47Name), locale);
}

void LocaleCache::insert(const QString &bcp47Name, const icu::Locale &locale)
{
    locales().insert(key(bcp47Name), locale);
}

} // namespace i18n
} // namespace utility
} // namespace vemo
