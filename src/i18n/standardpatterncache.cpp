/*
 * Keeps converted date and time patterns for the whole process in one bounded map. find() and
 * insert() build their keys through the same helper, so a pattern stored for a locale and pair of
 * styles is found again by the same three values.
 */
#include "standardpatterncache_p.h"

#include "cachekey_p.h"
#include "lrucache_p.h"

#include <string>

namespace vemo {
namespace utility {
namespace i18n {

namespace {

// Fifteen style pairs per locale.
SharedLruCache<std::string, QString> &patterns()
{
    static SharedLruCache<std::string, QString> instance(256);
    return instance;
}

// The order of the styles is part of the key: a short date alone appends 3 and then -1 (kNone), a
// short time alone -1 and then 3.
std::string key(const icu::Locale &locale, icu::DateFormat::EStyle dateStyle,
                icu::DateFormat::EStyle timeStyle)
{
    std::string text;
    CacheKey::appendLocale(text, locale);
    CacheKey::appendName(text, std::to_string(int(dateStyle)).c_str());
    CacheKey::appendName(text, std::to_string(int(timeStyle)).c_str());
    return text;
}

} // namespace

bool StandardPatternCache::find(const icu::Locale &locale, icu::DateFormat::EStyle dateStyle,
                                icu::DateFormat::EStyle timeStyle, QString *pattern)
{
    return patterns().find(key(locale, dateStyle, timeStyle), pattern);
}

void StandardPatternCache::insert(const icu::Locale &locale, icu::DateFormat::EStyle dateStyle,
                                  icu::DateFormat::EStyle timeStyle, const QString &pattern)
{
    patterns().insert(key(locale, dateStyle, timeStyle), pattern);
}

} // namespace i18n
} // namespace utility
} // namespace vemo
